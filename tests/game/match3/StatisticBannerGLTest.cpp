// The level-complete screen of the sample template drawn through the OpenGL device: its banner, settled in place, matches the generated art.
#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <string>

#include "MatchThreeStatisticPictures.h"
#include "app/SoundSystem.h"
#include "game/match3/RifGameFieldStatistic.h"
#include "graphics/ParticleEffect.h"
#include "graphics/ResourceManager.h"
#include "gui/ControlFactory.h"
#include "platform/BassRecorder.h"
#include "storage/PermanentStorage.h"
#include "support/FontFolderFixture.h"
#include "support/GLPixelFixture.h"
#include "support/ParsedXml.h"

namespace {

// Draws the level-complete control from its XML template and compares single pixels read back from
// the GL device with the generated banner picture. The fixture first points the global sound
// system at a recording backend and fills the test folder with the project's data. The test then
// loads resources, builds the control, lets it settle, draws once and probes the result. Teardown
// empties the global libraries and rebuilds the sound system, because these outlive the fixture.
class StatisticBannerGLTest : public GLPixelFixture {
 protected:
  ~StatisticBannerGLTest() noexcept override {}
  void SetUp() override {
    GLPixelFixture::SetUp();
    std::filesystem::copy(std::string(QUENBOR_SOURCE_DIR) + "/data", _folder.Path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    // The recorder goes in before Init so that the sound system starts on it, and the old backend
    // is kept for TearDown.
    _previousBass = platform::SetBassBackend(&_bass);
    Sound::soundSystem.Init(reinterpret_cast<HWND>(0x1234));
    Begin();
  }
  void TearDown() override {
    Core::particleLibrary.Clear();
    Core::resourceManager.Clear();
    Core::resourceManager._strings.clear();
    Sound::soundSystem.Free();
    // The global is destroyed and built again at the same address, so references to it stay usable
    // and later tests get fresh state. The two lines belong together: without the second, program
    // exit would destroy the object twice.
    Sound::soundSystem.~SoundSystemImpl();
    new (&Sound::soundSystem) Sound::SoundSystemImpl();
    // This comes after Free, which still needs the recorder, and before the fixture and its _bass
    // member go away.
    platform::SetBassBackend(_previousBass);
    GLPixelFixture::TearDown();
  }

  platform::BassRecorder _bass;
  platform::BassBackend* _previousBass = nullptr;
};

TEST_F(StatisticBannerGLTest, TheSettledBannerShowsTheGeneratedArtCentredOnItsPlace) {
  testsupport::AddFontOnce("boom", 1);
  Core::resourceManager.LoadFromFile("resources\\match3_statistics.xml");
  Core::resourceManager._strings["MoneyPrefix"] = "$";
  Core::resourceManager._strings["MoneySuffix"] = "";
  PermanentStorage::SetLocalInt("goldenCountInt", 0);
  PermanentStorage::SetLocalInt("TimeCountInt", 50);
  PermanentStorage::SetLocalInt("LevelScoreBonusInt", 1000);
  PermanentStorage::SetLocalString("Level score", "");

  ObjectSmartPointer<XmlElement> file =
      testsupport::ParseElement(testsupport::ReadWholeFile("screens/parts/statistics.xml"));
  WeakObjectSmartPointer<XmlElement> element = file->GetFirstChildElement("children")
                                                   ->GetFirstChildElement("Template")
                                                   ->GetFirstChildElement()
                                                   ->GetFirstChildElement("children")
                                                   ->GetFirstChildElement("RifGameFieldStatistic");
  ASSERT_TRUE(element != NULL);
  {
    // The inner block releases the control before the file's elements are marked as visited below.
    ObjectSmartPointer<Control> screen = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), element);
    // Still blocked: only the banner shows, and after its time it stands at its place at full size.
    for (int frame = 0; frame < 150; ++frame) {
      // 150 steps of 0.02 s make 3 seconds.
      screen->Update(0.02f);
    }
    Render::device._d3dDevice->Clear(0, nullptr, D3DCLEAR_TARGET, GREY, 1.0f, 0);
    screen->Draw();
    ReadBack();
  }
  file->MarkAllVisited();

  // The sample template places the banner's centre at (400, 500).
  const int left = 400 - samples::STATISTIC_BANNER_WIDTH / 2;
  const int bottom = 500 - samples::STATISTIC_BANNER_HEIGHT / 2;
  struct Probe {
    const char* what;
    int x;
    int y;  // in the picture, from its lower left
  };
  const Probe probes[] = {{"the stripe", 180, 48},   {"the plate", 100, 20},        {"the top rim", 180, 93},
                          {"the bottom rim", 60, 2}, {"the left tail's notch", 2, 48}, {"a left corner", 2, 2},
                          {"a right corner", 357, 93}};
  for (const Probe& probe : probes) {
    const uint32_t art = samples::BannerColorAt(probe.x, probe.y);
    // Where the art is fully transparent the cleared background shows through. A half-transparent
    // pixel would blend and equal neither value, so probes belong on fully opaque or fully clear
    // spots.
    const D3DCOLOR expected = (art >> 24) == 0 ? GREY : art;
    EXPECT_EQ(At(left + probe.x, bottom + probe.y) & 0xFFFFFF, expected & 0xFFFFFF) << probe.what;
  }
  // Nothing around it.
  EXPECT_EQ(At(left - 3, 500), GREY);
  // Unlike the probes, these checks compare the whole colour, alpha included.
  EXPECT_EQ(At(400, bottom - 3), GREY);
  EXPECT_EQ(At(400, bottom + samples::STATISTIC_BANNER_HEIGHT + 3), GREY);
}

}  // namespace
