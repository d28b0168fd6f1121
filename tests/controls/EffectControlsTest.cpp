// Particle-effect controls: the paused effect that a message starts, effects at a control or its parent, and bursts.
#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "BitmapFontMaker.h"
#include "app/SoundSystem.h"
#include "controls/EffectShowingControl.h"
#include "controls/FireWorkControl.h"
#include "controls/ShowEffectControl.h"
#include "core/Random.h"
#include "graphics/ParticleEffect.h"
#include "gui/ControlFactory.h"
#include "gui/MessageServer.h"
#include "platform/BassRecorder.h"
#include "support/FailureCapture.h"
#include "support/ParsedXml.h"
#include "support/RenderDeviceFixture.h"
#include "support/RunFolder.h"

namespace {

// The effect "burst" of four long-lived sparks and the sample "bang" on the recording mixer.
class EffectControlsTest : public RenderDeviceFixture {
 protected:
  ~EffectControlsTest() noexcept override {}
  void SetUp() override {
    RenderDeviceFixture::SetUp();
    CreateDevice();
    // The picture goes into the run folder, while the two XML files go into the fixture's own
    // folder and are loaded by full path. The particle file names just "spark.png".
    const std::string picture = testsupport::RunFolder() + "textures/Particles/spark.png";
    std::filesystem::create_directories(std::filesystem::path(picture).parent_path());
    std::string error;
    ASSERT_TRUE(fontmaker::WritePng(picture, 4, 4, std::vector<uint32_t>(16, 0xFFFFFFFF), error)) << error;
    // A life of 5 seconds without variation far exceeds the tenths of a second that the tests give
    // an effect, so no effect ends by itself and an effect that vanishes was ended by a message.
    _folder.Write("particles.xml",
                  "<Particles><ParticleSystem name='sparks' texture='spark.png' lifeInitial='5' lifeVariation='0'"
                  " startTime='0' numOfParticles='4'><Param name='size' initial='4'/>"
                  "<Param name='alpha' initial='255'/></ParticleSystem></Particles>");
    _folder.Write("effects.xml", "<Effects><Effect name='burst'><ParticleSystem name='sparks'/></Effect></Effects>");
    Core::particleLibrary.LoadParticles(_folder.File("particles.xml"));
    Core::particleLibrary.LoadEffects(_folder.File("effects.xml"));
    // The recorder is put in place before Init, so that no call reaches a real mixer. The calls
    // made by Init and LoadSample are then cleared, and the tests count playbacks alone.
    _previousBass = platform::SetBassBackend(&_bass);
    Sound::soundSystem.Init(reinterpret_cast<HWND>(0x1234));
    Sound::soundSystem.LoadSample("bang", "bang.wav", 64);
    _bass.ClearCalls();
  }
  void TearDown() override {
    // The controls go first because their effects come from the particle library, which is cleared
    // below. The textures follow, while the device they were made on still exists.
    _controls.clear();
    Sound::soundSystem.Free();
    Sound::soundSystem.~SoundSystemImpl();
    // The sound system is a global shared by the tests, so it is destroyed and built again in the
    // same place. The next SetUp can then load "bang" into an empty one. Free runs before the
    // mixer is switched back, so its calls still go to the recorder.
    new (&Sound::soundSystem) Sound::SoundSystemImpl();
    platform::SetBassBackend(_previousBass);
    Core::particleLibrary.Clear();
    ClearParticleTextures();
    RenderDeviceFixture::TearDown();
  }

  // Builds a control of the element under the parent (none by default), as the factory does, and keeps it.
  template <class T>
  T& Build(const std::string& element, WeakObjectSmartPointer<Control> parent = WeakObjectSmartPointer<Control>()) {
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(element);
    _controls.push_back(ControlFactory::CreateControl(parent, xe));
    xe->CheckAllVisited();
    // The reference is to the control itself and not to the vector's element, so it survives later
    // calls that make the vector grow. It ends when _controls is cleared.
    return *_controls.back().DynamicCast<T>().operator->();
  }
  // A parent at (x, y) for the controls that draw relative to their parent.
  WeakObjectSmartPointer<Control> Parent(int x, int y) {
    Build<Control>("<PositionControl><position x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
                   "\"/><messageReceiver name=\"null\"/></PositionControl>");
    // The weak pointer does not keep the parent alive; its entry in _controls does.
    return WeakObjectSmartPointer<Control>(_controls.back());
  }

  // How many times a sample was played with its own pan, once, since the last question.
  int BangsPlayed() {
    int count = 0;
    for (const std::string& call : _bass.Calls()) {
      if (call.compare(0, 18, "BASS_SamplePlayEx(") == 0) {
        // Both comparisons depend on lengths: the call's name with its bracket has 18 characters
        // and the expected ending has 10. A change to either text needs its number changed too.
        EXPECT_EQ(call.substr(call.size() - 10), ", -101, 0)") << call;
        ++count;
      }
    }
    _bass.ClearCalls();
    return count;
  }

  // The translation the world matrix was moved by when the control drew its particles.
  std::vector<float> DrawnOffset(Control& control) {
    _log->Clear();
    control.Draw();
    const platform::D3DCall* moved = _log->Last("MultiplyTransform");
    EXPECT_GT(_log->Count("DrawPrimitiveUP") + _log->Count("DrawPrimitive"), 0u) << "particles drawn";
    // An empty result, when nothing moved the matrix, makes the caller's comparison fail instead
    // of reading through a null pointer.
    return moved == nullptr ? std::vector<float>() : std::vector<float>{moved->values.at(12), moved->values.at(13)};
  }

  platform::BassRecorder _bass;
  platform::BassBackend* _previousBass = nullptr;
  std::vector<ObjectSmartPointer<Control>> _controls;
};

const char* const SHOWING_CONTROL =
    "<EffectShowingControl soundId=\"bang\"><position x=\"400\" y=\"300\"/><messageReceiver name=\"fx\"/>"
    "<effect name=\"burst\"/></EffectShowingControl>";

TEST_F(EffectControlsTest, AShowingEffectWaitsPausedUntilStartAndThenRunsFromItsBeginningWithItsSound) {
  auto& showing = Build<EffectShowingControl>(SHOWING_CONTROL);
  ASSERT_EQ(showing.GetEffects().GetEffects().size(), 1u);
  // The control makes its effect when it is built, and "start" lets this same object run, so the
  // pointer stays good for the whole test. Time passes for effects through the observer and not
  // through the control's Update.
  ParticleEffect* effect = showing.GetEffects().GetEffects()[0];
  Core::effectObserver.Update(0.1f);
  EXPECT_EQ(effect->time, 0.0f) << "paused";
  EXPECT_EQ(BangsPlayed(), 0);
  MessageServer::SendMessage("fx", "start");
  EXPECT_EQ(BangsPlayed(), 1);
  Core::effectObserver.Update(0.1f);
  EXPECT_FLOAT_EQ(effect->time, 0.1f);
  EXPECT_EQ(testsupport::CaptureFailure([] { MessageServer::SendMessage("fx", "start"); }).Head(),
            "Assertion failed: !_isStarted");
}

TEST_F(EffectControlsTest, RestartEndsTheRunningCopyAndRunsAFreshOneAtAnyTime) {
  for (bool startFirst : {false, true}) {
    // The previous round's control is dropped first, so that the name "fx" belongs to the new
    // control alone.
    _controls.clear();
    auto& showing = Build<EffectShowingControl>(SHOWING_CONTROL);
    if (startFirst) {
      MessageServer::SendMessage("fx", "start");
      Core::effectObserver.Update(0.1f);
    }
    MessageServer::SendMessage("fx", "restart");
    // This is a reference to the control's live list, so the sizes below follow its changes. After
    // "restart" the ended copy is still at index 0 and the fresh one at 1; the next observer
    // update removes the former and moves the latter on by 0.1.
    const std::vector<ParticleEffect*>& effects = showing.GetEffects().GetEffects();
    ASSERT_EQ(effects.size(), 2u) << startFirst;
    EXPECT_TRUE(effects[0]->finished);
    EXPECT_FALSE(effects[1]->paused);
    EXPECT_EQ(effects[1]->time, 0.0f);
    // One sound for "restart" and one more when "start" came before it. BangsPlayed clears the
    // record, so the second round does not count the first one's sound.
    EXPECT_EQ(BangsPlayed(), startFirst ? 2 : 1);
    Core::effectObserver.Update(0.1f);
    ASSERT_EQ(effects.size(), 1u) << "the finished copy is gone";
    EXPECT_FLOAT_EQ(effects[0]->time, 0.1f);
  }
  EXPECT_TRUE(testsupport::CaptureFailure([] { MessageServer::SendMessage("fx", "start"); }).failed)
      << "restart counts as started";
}

TEST_F(EffectControlsTest, WithoutASoundIdNothingIsPlayed) {
  Build<EffectShowingControl>(
      "<EffectShowingControl><position x=\"0\" y=\"0\"/><messageReceiver name=\"fx\"/><effect name=\"burst\"/>"
      "</EffectShowingControl>");
  MessageServer::SendMessage("fx", "start");
  MessageServer::SendMessage("fx", "restart");
  EXPECT_EQ(BangsPlayed(), 0);
}

TEST_F(EffectControlsTest, EffectsAreDrawnRelativeToTheShowingControlAndToTheParentOfTheOthers) {
  auto& showing = Build<EffectShowingControl>(SHOWING_CONTROL, Parent(30, 40));
  MessageServer::SendMessage("fx", "start");
  WeakObjectSmartPointer<Control> parent = Parent(50, 60);
  auto& shown = Build<ShowEffectControl>("<ShowEffectControl effect=\"burst\"><position x=\"10\" y=\"20\"/>"
                                         "</ShowEffectControl>",
                                         parent);
  auto& fireworks = Build<FireWorkControl>(
      "<FireWorkControl effect=\"burst\" width=\"1\" heigth=\"1\" minPause=\"1.0\" maxPause=\"1.0\">"
      "<position x=\"70\" y=\"80\"/><sound soundId=\"bang\"/></FireWorkControl>",
      parent);
  // A firework has no effect until its first update, which fires at once. The observer then gives
  // all three effects a step before they are drawn.
  fireworks.Update(0.1f);
  Core::effectObserver.Update(0.1f);
  struct Row {
    Control* control;
    float x, y;  // where the effect's own (0, 0) lands
    float effectX, effectY;
  };
  // The showing control adds its own position to its parent's, 30 + 400 and 40 + 300, and its
  // effect stays at (0, 0). The other two draw from the parent's (50, 60) and hand their own
  // position to the effect, as the checks after the loop confirm.
  const Row rows[] = {{&showing, 430, 340, 0, 0}, {&shown, 50, 60, 10, 20}, {&fireworks, 50, 60, 70, 80}};
  for (const Row& row : rows) {
    EXPECT_EQ(DrawnOffset(*row.control), (std::vector<float>{row.x, row.y}));
  }
  EXPECT_EQ(shown.GetEffects().GetEffects().at(0)->positionX, 10.0f);
  EXPECT_EQ(shown.GetEffects().GetEffects().at(0)->positionY, 20.0f);
  EXPECT_EQ(fireworks.GetEffects().GetEffects().at(0)->positionX, 70.0f);
  EXPECT_EQ(fireworks.GetEffects().GetEffects().at(0)->positionY, 80.0f);
}

TEST_F(EffectControlsTest, FireworksBurstOnTheFirstUpdateThenAfterPausesInsideTheRectangle) {
  // A fixed seed repeats the same pauses and places on each run, which the check of the spread at
  // the end relies on.
  math::SeedRandom(12345);
  auto& fireworks = Build<FireWorkControl>(
      "<FireWorkControl effect=\"burst\" width=\"200\" heigth=\"100\" minPause=\"0.3\" maxPause=\"0.8\">"
      "<position x=\"100\" y=\"400\"/><sound soundId=\"bang\"/></FireWorkControl>");
  // The observer is not updated in this test, so no burst ages or leaves the list, and its size is
  // the number of bursts fired so far.
  const std::vector<ParticleEffect*>& bursts = fireworks.GetEffects().GetEffects();
  const float step = 0.01f;
  fireworks.Update(step);
  ASSERT_EQ(bursts.size(), 1u) << "the first update fires";
  EXPECT_EQ(BangsPlayed(), 1);
  std::vector<int> burstSteps{0};
  // With the first update these make 3000 steps of 0.01, or 30 seconds. Pauses of at most about
  // 0.8 leave room for some 37 bursts, comfortably above the 30 required below.
  for (int index = 1; index < 3000; ++index) {
    fireworks.Update(step);
    if (bursts.size() > burstSteps.size()) {
      burstSteps.push_back(index);
    }
  }
  ASSERT_GT(burstSteps.size(), 30u);
  // The first burst's sound was already counted and cleared above, hence one less.
  EXPECT_EQ(BangsPlayed(), static_cast<int>(burstSteps.size()) - 1);
  for (size_t index = 1; index < burstSteps.size(); ++index) {
    // A burst can only fall on an update, so a measured pause may differ from the drawn one by up
    // to a step either way.
    const float pause = static_cast<float>(burstSteps[index] - burstSteps[index - 1]) * step;
    EXPECT_GE(pause, 0.3f - step) << index;
    EXPECT_LE(pause, 0.8f + step) << index;
  }
  bool sawLeft = false, sawRight = false;
  for (const ParticleEffect* burst : bursts) {
    EXPECT_GE(burst->positionX, 100.0f);
    // The offset is a whole number from 0 to the width less one: 100 + 200 - 1 = 299, and likewise
    // 400 + 100 - 1 = 499 for the height.
    EXPECT_LE(burst->positionX, 299.0f);
    EXPECT_GE(burst->positionY, 400.0f);
    EXPECT_LE(burst->positionY, 499.0f);
    EXPECT_EQ(burst->positionX, static_cast<float>(static_cast<int>(burst->positionX))) << "whole pixels";
    sawLeft = sawLeft || burst->positionX < 150.0f;
    sawRight = sawRight || burst->positionX >= 250.0f;
  }
  EXPECT_TRUE(sawLeft && sawRight) << "the bursts spread over the rectangle";
}

TEST_F(EffectControlsTest, EqualPausesGiveThatPauseLessUpToAMillisecondAndWidthOneKeepsTheControlsX) {
  math::SeedRandom(99);
  auto& fireworks = Build<FireWorkControl>(
      "<FireWorkControl effect=\"burst\" width=\"1\" heigth=\"50\" minPause=\"0.5\" maxPause=\"0.5\">"
      "<position x=\"10\" y=\"0\"/><sound soundId=\"bang\"/></FireWorkControl>");
  for (int burst = 0; burst < 20; ++burst) {
    // A step of 0.6 outlasts the pause of 0.5, so each update fires once and sets a new countdown.
    // The 0.1 left over is not taken off it, or the countdown would read about 0.4. With a width
    // of 1 the only offset is 0, which keeps x at 10.
    fireworks.Update(0.6f);
    EXPECT_GE(fireworks.GetCountdown(), 0.499f) << burst;
    EXPECT_LE(fireworks.GetCountdown(), 0.5f) << burst;
    EXPECT_EQ(fireworks.GetEffects().GetEffects().back()->positionX, 10.0f) << burst;
  }
  EXPECT_EQ(fireworks.GetEffects().GetEffects().size(), 20u);
}

// The rectangle is a width and a height, and the pauses between bursts lie within a day, the most not
// below the least.
TEST_F(EffectControlsTest, AFireworkOutsideItsRulesIsRefused) {
  const auto fireworks = [](const std::string& attributes) {
    return "<FireWorkControl effect=\"burst\" " + attributes +
           "><position x=\"70\" y=\"80\"/><sound soundId=\"bang\"/></FireWorkControl>";
  };
  // The lower limit of "maxPause" is the other attribute, so 1.0 is refused only because
  // "minPause" is 2.0. Equal pauses are allowed, as the test above uses them.
  const struct {
    const char* attributes;
    const char* failure;
  } rows[] = {
      {"width=\"-1\" heigth=\"1\" minPause=\"1.0\" maxPause=\"1.0\"",
       "Error: The attribute \"width\" of <FireWorkControl> is \"-1\": it must be between 0 and 100000"},
      {"width=\"1\" heigth=\"1\" minPause=\"-1.0\" maxPause=\"1.0\"",
       "Error: The attribute \"minPause\" of <FireWorkControl> is \"-1.0\": it must be between 0 and 86400"},
      {"width=\"1\" heigth=\"1\" minPause=\"2.0\" maxPause=\"1.0\"",
       "Error: The attribute \"maxPause\" of <FireWorkControl> is \"1.0\": it must be between \"minPause\" and 86400"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(testsupport::CaptureFailure([&] { Build<FireWorkControl>(fireworks(row.attributes)); }).Head(), row.failure)
        << row.attributes;
  }
}

}  // namespace
