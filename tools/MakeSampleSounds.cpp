// MakeSampleSounds: writes the sample game's synthesized sounds as WAV files into a folder (data/sound/ in the checkout).
#include <cstdio>
#include <string>
#include <vector>

#include "EconomySounds.h"
#include "FieldFlowSounds.h"
#include "FishShopSounds.h"
#include "LogoSounds.h"
#include "MatchThreeHintSounds.h"
#include "MatchThreeSounds.h"
#include "MatchThreeStatisticSounds.h"
#include "MatchThreeInputSounds.h"
#include "SampleSounds.h"
#include "ShellSounds.h"
#include "ComfortFlowSounds.h"
#include "ShopSounds.h"
#include "TipsSounds.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  std::string folder = argv[1];
  if (folder.back() != '/') {
    folder += '/';
  }
  // The engine's own, then the areas of the sample game, each synthesized in its own file.
  std::vector<samples::NamedSounds> areas;
  areas.push_back(samples::EngineSounds());
  areas.push_back(samples::EconomySounds());
  areas.push_back(samples::ShellSounds());
  areas.push_back(samples::LogoSounds());
  areas.push_back(samples::MatchThreeSounds());
  areas.push_back(samples::TipsSounds());
  areas.push_back(samples::MatchThreeStatisticSounds());
  areas.push_back(samples::MatchThreeHintSounds());
  areas.push_back(samples::MatchThreeInputSounds());
  areas.push_back(samples::FieldFlowSounds());
  areas.push_back(samples::FishShopSounds());
  areas.push_back(samples::ShopSounds());
  areas.push_back(samples::ComfortFlowSounds());
  for (const samples::NamedSounds& area : areas) {
    for (const auto& sound : area) {
      if (!samples::WriteWav(folder + sound.first, sound.second)) {
        std::fprintf(stderr, "cannot write %s%s\n", folder.c_str(), sound.first.c_str());
        return 1;
      }
    }
  }
  return 0;
}
