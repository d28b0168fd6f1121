// The match-three effects drawn through the OpenGL device from the sample data: the lightning's bolt of the generated art, and the bonus and explosion particle effects.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "MatchThreeEffectPictures.h"
#include "app/SoundSystem.h"
#include "core/Random.h"
#include "game/match3/SplashEffect.h"
#include "graphics/ParticleEffect.h"
#include "graphics/ResourceManager.h"
#include "platform/BassRecorder.h"
#include "support/FontFolderFixture.h"
#include "support/GLPixelFixture.h"

namespace {

class MatchThreeEffectsGLTest : public GLPixelFixture {
 protected:
  ~MatchThreeEffectsGLTest() noexcept override {}
  void SetUp() override {
    GLPixelFixture::SetUp();
    std::filesystem::copy(std::string(QUENBOR_SOURCE_DIR) + "/data", _folder.Path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    // The lists' samples load on the recording sound layer.
    _previousBass = platform::SetBassBackend(&_bass);
    Sound::soundSystem.Init(reinterpret_cast<HWND>(0x1234));
    Begin();
  }
  void TearDown() override {
    Core::particleLibrary.Clear();
    Core::resourceManager.Clear();
    Core::resourceManager._frameAnimations.Clear();
    Core::resourceManager._oldAnimations.Clear();
    Core::resourceManager._strings.clear();
    Sound::soundSystem.Free();
    Sound::soundSystem.~SoundSystemImpl();
    new (&Sound::soundSystem) Sound::SoundSystemImpl();
    platform::SetBassBackend(_previousBass);
    GLPixelFixture::TearDown();
  }

  void Clear() { Render::device._d3dDevice->Clear(0, nullptr, D3DCLEAR_TARGET, GREY, 1.0f, 0); }

  static int Red(D3DCOLOR color) { return static_cast<int>(color >> 16 & 0xFF); }

  // The pixels of the column from y0 to y1, bottom first.
  std::vector<D3DCOLOR> Column(int x, int y0, int y1) const {
    std::vector<D3DCOLOR> column;
    for (int y = y0; y <= y1; ++y) {
      column.push_back(At(x, y));
    }
    return column;
  }

  platform::BassRecorder _bass;
  platform::BassBackend* _previousBass = nullptr;
};

TEST_F(MatchThreeEffectsGLTest, TheBoltLightsTheStruckRowWithItsRepeatedPictureAndLeavesTheRestAlone) {
  // The effects' list names its fonts after the fonts of the main list.
  testsupport::AddFontOnce("boom", 1);
  testsupport::AddFontOnce("money23", 1);
  Core::resourceManager.LoadFromFile("resources\\match3_effects.xml");
  math::SeedRandom(1);
  std::vector<FPoint> targets = {FPoint(100, 300), FPoint(700, 300)};
  std::vector<float> arrivals;
  SplashEffect bolt(0.4f, targets, arrivals);
  // The front is taken at the start of a step: after 0.1 s of 0.24 s it has passed the far end.
  bolt.Update(0.1f);
  bolt.Update(0.0f);
  ASSERT_GT(bolt.GetFront(), 600.0f);
  Clear();
  bolt.Draw();
  ReadBack();

  // The bolt picture's BOLT_HEIGHT rows are centred on the row: 292 to 307.
  for (int x = 120; x <= 680; ++x) {
    int brightest = 0;
    for (D3DCOLOR pixel : Column(x, 292, 307)) {
      brightest = std::max(brightest, Red(pixel));
    }
    ASSERT_GT(brightest, Red(GREY) + 100) << x;
    ASSERT_EQ(At(x, 290), GREY) << x;
    ASSERT_EQ(At(x, 309), GREY) << x;
  }
  // Beyond the band's ends the sparks fade out within half their size.
  EXPECT_EQ(At(100 - samples::DOT_SIZE / 2 - 2, 300), GREY);
  EXPECT_EQ(At(700 + samples::DOT_SIZE / 2 + 2, 300), GREY);
  // The picture repeats every BOLT_WIDTH pixels along the band.
  for (int x = 120; x + samples::BOLT_WIDTH <= 680; x += 7) {
    std::vector<D3DCOLOR> here = Column(x, 292, 307);
    std::vector<D3DCOLOR> there = Column(x + samples::BOLT_WIDTH, 292, 307);
    for (size_t row = 0; row < here.size(); ++row) {
      ASSERT_LE(std::abs(Red(here[row]) - Red(there[row])), 2) << x << "," << row;
    }
  }
  // Finished, it draws nothing.
  bolt.Update(0.2f);
  ASSERT_TRUE(bolt.IsFinished());
  Clear();
  bolt.Draw();
  ReadBack();
  EXPECT_EQ(At(400, 300), GREY);
}

TEST_F(MatchThreeEffectsGLTest, TheBonusAndExplosionEffectsOfTheSampleFilesShowAndDieOutByThemselves) {
  Core::particleLibrary.LoadParticles("match3Particles.xml");
  Core::particleLibrary.LoadEffects("match3Effects.xml");
  const char* const names[] = {"CreateBonusEffect", "FireCrackerEffect", "BlackBombEffect", "DynamitEffect",
                               "NukeEffect", "TerrificFallEffect", "SpectacularFallEffect", "ChipRemoverBomb"};
  for (const char* name : names) {
    ASSERT_EQ(Core::particleLibrary.effects.count(name), 1u) << name;
    ParticleEffectList list;
    ParticleEffect* effect = list.StartEffect(name);
    effect->positionX = 400.0f;
    effect->positionY = 300.0f;
    effect->Reset();
    Core::effectObserver.Update(0.1f);
    Clear();
    list.DrawAll();
    ReadBack();
    bool shown = false;
    for (int y = 100; y < 500 && !shown; y += 2) {
      for (int x = 200; x < 600 && !shown; x += 2) {
        shown = At(x, y) != GREY;
      }
    }
    EXPECT_TRUE(shown) << name;
    int steps = 0;
    while (!list.GetEffects().empty() && steps < 50) {
      Core::effectObserver.Update(0.1f);
      ++steps;
    }
    EXPECT_TRUE(list.GetEffects().empty()) << name;
  }
}

}  // namespace
