// Level-complete screen tests: its generated pictures, money fonts, samples and empty particle effects on the recording device, and recorders for the field and the hint list.
#pragma once

#include <string>
#include <vector>

#include "MatchThreeEffectsFixture.h"
#include "MatchThreeStatisticPictures.h"
#include "support/ParsedXml.h"
#include "support/RecordingReceiver.h"

namespace match3test {

// Prepares each test of the level-complete screen on top of the effects fixture, whose folder,
// device and sound recorder it uses. SetUp writes the generated pictures into the test folder
// before it loads the list that names them. Clearing the recorded sound calls comes last, so that
// a test counts only the sounds of its own steps.
class StatisticTest : public MatchThreeEffectsTest {
 protected:
  void SetUp() override {
    MatchThreeEffectsTest::SetUp();
    for (const char* alias : {"money_middle", "money_big"}) {
      if (!Render::device.DoesFontExist(alias)) {
        Render::device.AddFontAlias(alias, "boom");
      }
    }
    std::string list = "<Resources><Textures upload=\"always\" storage=\"memory-keeping\">";
    for (const auto& picture : samples::MatchThreeStatisticPictures()) {
      std::string error;
      ASSERT_TRUE(fontmaker::WritePng(_folder.File("textures/" + picture.first), picture.second.width,
                                      picture.second.height, picture.second.pixels, error))
          << error;
      // Drops the 7 characters of the folder and the 4 of the extension: "match3/ab.png" has 13,
      // so 2 are taken from position 7, which gives "ab".
      std::string id = picture.first.substr(7, picture.first.size() - 11);  // "match3/<id>.png"
      list += "<texture id=\"" + id + "\" path=\"textures\\" + picture.first + "\"/>";
    }
    list += "</Textures></Resources>";
    _folder.Write("statistics.xml", list);
    Core::resourceManager.LoadFromFile("statistics.xml");
    Core::resourceManager._strings["MoneyPrefix"] = "$";
    Core::resourceManager._strings["MoneySuffix"] = "";
    for (const char* sample : {"counter", "popup", "fly_text", "total_money", "level_complite"}) {
      Sound::soundSystem.LoadSample(sample, std::string(sample) + ".wav", 1);
    }
    for (const char* effect : {"EffectWay", "FromHere", "BubblesColumn"}) {
      Core::particleLibrary.effects[effect] = ParticleEffect();
    }
    _bass.ClearCalls();
  }

  int Plays() const { return Calls("BASS_SamplePlayEx("); }

  // Measures in the font that both money aliases are given here, so one width serves all the
  // expected positions.
  static int Width(const std::string& text) { return Render::device.GetStringWidth(text, "boom"); }
};

}  // namespace match3test
