// The level timer drawn through the OpenGL device from the sample data's resource lists and particle files: the bar cut by the time left, the marker on its way.
#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <string>

#include "MatchThreeTimerPictures.h"
#include "app/SoundSystem.h"
#include "game/match3/GameTimeCounter.h"
#include "graphics/ParticleEffect.h"
#include "graphics/ResourceManager.h"
#include "gui/ControlFactory.h"
#include "platform/BassRecorder.h"
#include "support/GLPixelFixture.h"
#include "support/ParsedXml.h"

namespace {

class GameTimeCounterGLTest : public GLPixelFixture {
 protected:
  ~GameTimeCounterGLTest() noexcept override {}
  void SetUp() override {
    GLPixelFixture::SetUp();
    std::filesystem::copy(std::string(QUENBOR_SOURCE_DIR) + "/data", _folder.Path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    // The lists' samples load on the recording sound layer.
    _previousBass = platform::SetBassBackend(&_bass);
    Sound::soundSystem.Init(reinterpret_cast<HWND>(0x1234));
  }
  void TearDown() override {
    _timer = ObjectSmartPointer<Control>();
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

  // The sample lists and particle files as the main script loads them, then the timer of the element.
  GameTimeCounter& LoadTimer(const std::string& element) {
    Core::resourceManager.LoadFromFile("resources\\resources.xml");
    Core::resourceManager.LoadFromFile("resources\\match3_timer.xml");
    Core::particleLibrary.LoadParticles("particles.xml");
    Core::particleLibrary.LoadEffects("effects.xml");
    Core::particleLibrary.LoadParticles("timerParticles.xml");
    Core::particleLibrary.LoadEffects("timerEffects.xml");
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(element);
    _timer = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), xe);
    return *_timer.DynamicCast<GameTimeCounter>().operator->();
  }
  void DrawFrame(GameTimeCounter& timer, float progress) {
    Render::device._d3dDevice->Clear(0, nullptr, D3DCLEAR_TARGET, GREY, 1.0f, 0);
    timer.SetProgress(progress);
    timer.Draw();
    ReadBack();
  }

  ObjectSmartPointer<Control> _timer;
  platform::BassRecorder _bass;
  platform::BassBackend* _previousBass = nullptr;
};

// At (300, 100): the frame, the bar at (8, 10) and the marker from (10, 200) to (10, 10), reddish to greenish.
const char* const FRAMED_TIMER =
    "<GameTimeCounter hideProcess=\"0.25\" minScale=\"0.5\"><position x=\"300\" y=\"100\"/>"
    "<layer textureId=\"timer_frame\" y=\"0\" x=\"0\"/>"
    "<layer textureId=\"timer_bar\" progress=\"true\" y=\"10\" x=\"8\"/>"
    "<layer textureId=\"timer_marker\"><point x=\"10\" y=\"200\" color=\"#FF4040\"/>"
    "<point x=\"10\" y=\"10\" color=\"#40FF40\"/></layer>"
    "</GameTimeCounter>";

TEST_F(GameTimeCounterGLTest, TheBarShowsTheTimeLeftAndTheMarkerStandsHalfWayInTheMixedColour) {
  Begin();
  GameTimeCounter& timer = LoadTimer(FRAMED_TIMER);
  // Half the time above the threshold left: 7 + trunc(203 × 0.5) = 108 rows of the bar (y 110 to 217),
  // the marker half way down at (310, 105 + 100) in the colours' middle, (159, 159, 64).
  DrawFrame(timer, 0.625f);
  struct Probe {
    const char* what;
    int x, y;
    D3DCOLOR expected;
  };
  const Probe shown[] = {
      {"frame rim", 301, 200, samples::TIMER_FRAME_COLOR},
      {"bar bottom", 312, 110, samples::TIMER_BAR_COLOR},
      {"bar stripe", 319, 180, samples::TIMER_BAR_STRIPE_COLOR},
      {"bar top", 330, 217, samples::TIMER_BAR_COLOR},
      {"above the bar", 330, 218, GREY},
      {"marker", 320, 215, 0xFF9F9F40},
      {"beside the marker", 331, 215, samples::TIMER_BAR_COLOR},
  };
  for (const Probe& p : shown) {
    EXPECT_EQ(At(p.x, p.y), p.expected) << p.what;
  }

  // No time left: the bar and the marker have faded out; the frame stays.
  DrawFrame(timer, 0.0f);
  const Probe gone[] = {
      {"frame rim", 301, 200, samples::TIMER_FRAME_COLOR},
      {"bar bottom", 312, 112, GREY},
      {"marker's last point", 320, 120, GREY},
  };
  for (const Probe& p : gone) {
    EXPECT_EQ(At(p.x, p.y), p.expected) << p.what;
  }
}

}  // namespace
