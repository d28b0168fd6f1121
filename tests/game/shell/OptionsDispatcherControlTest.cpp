// The options dialog's logic: its open protocol, cancel, the window mode and the volumes that follow the options.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "ShellFixture.h"
#include "game/shell/OptionsDispatcherControl.h"
#include "gui/MessageServer.h"
#include "storage/PermanentStorage.h"
#include "support/RecordingReceiver.h"
#include "support/RenderDeviceFixture.h"
#include "support/SoundAndWindow.h"

namespace {

using ::testing::ElementsAre;
using testsupport::CaptureFailure;
using Lines = std::vector<std::string>;

// The receiver name here has to match the one Send uses.
const char* const DISPATCHER =
    "<OptionsDispatcherControl><position x=\"0\" y=\"0\"/><messageReceiver name=\"Options dispatcher\"/>"
    "</OptionsDispatcherControl>";

// A dispatcher whose window refuses to change its mode.
class StuckWindowDispatcher : public OptionsDispatcherControl {
 public:
  StuckWindowDispatcher(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
      : OptionsDispatcherControl(parent, xe) {}
  int switches = 0;

 protected:
  // Stays false even after a switch was asked for, so the dispatcher finds its window unchanged.
  bool IsWindowFullscreen() override { return false; }
  void SwitchWindow(bool) override { ++switches; }
};

class OptionsDispatcherTest : public RenderDeviceFixture {
 protected:
  void SetUp() override {
    RenderDeviceFixture::SetUp();
    PermanentStorage::SetGlobalBool("temp:ScreensaverMode", false);
    // The options are stored before the sound and window are opened and before any dispatcher is
    // built, so every test starts windowed with both volumes at 0.8.
    SetOption("isFullScreen", false);
    SetOption("isCursorCustom", true);
    SetOption("Sound Volume", 0.8f);
    SetOption("Music Volume", 0.8f);
    PermanentStorage::SetLocalBool("Show game field hints", true);
    PermanentStorage::SetLocalBool("Show shop tips", false);
    _sound.Open();
    Sound::soundSystem.LoadTrack("Menu1", "menu", "Menu1.wav");
    Sound::soundSystem.LoadSample("click", "click.wav", 1);
    // The fade of one second is completed by the update that follows, so that no fade is still
    // changing the music's volume during a test.
    Sound::soundSystem.FadeInTrack("Menu1", 1.0f, true);
    Sound::soundSystem.Update(1.0f);
    // A looping sample keeps its channel in use, which gives the tests a channel on which to read
    // the sound volume.
    Sound::soundSystem.PlaySampleEx("click", Sound::SoundSystemImpl::DEFAULT_PAN, true);
    _sound.recorder.ClearCalls();
    ASSERT_NO_FATAL_FAILURE(_window.Open());
  }
  void TearDown() override {
    // The dispatcher goes before the receivers it sends to and before the window and sound it
    // controls.
    _dispatcher.clear();
    _mover.reset();
    _menu.reset();
    _window.Close();
    _sound.Close();
    RenderDeviceFixture::TearDown();
  }

  // What a check box or a slider of the dialog writes: the player's value and the global one.
  static void SetOption(const std::string& name, bool value) {
    // Both copies are written because the dispatcher must put both back on a cancel, and the tests
    // read both.
    PermanentStorage::SetLocalBool(name, value);
    PermanentStorage::SetGlobalBool(name, value);
  }
  static void SetOption(const std::string& name, float value) {
    PermanentStorage::SetLocalFloat(name, value);
    PermanentStorage::SetGlobalFloat(name, value);
  }

  OptionsDispatcherControl* Build() {
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(DISPATCHER);
    // The new control is created before assign drops the old one. A test that builds again should
    // clear the vector first, or two dispatchers share one receiver name for a moment.
    _dispatcher.assign(1, ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), xe));
    xe->CheckAllVisited();
    return dynamic_cast<OptionsDispatcherControl*>(_dispatcher.back()._object);
  }

  static void Send(const std::string& message) { MessageServer::SendMessage("Options dispatcher", message); }
  // The receiver and the text of the finish message have to be set before the dialog is shown; the
  // dispatcher asserts that both are present.
  static void Open() {
    Send("report finish to Options menu");
    Send("set finish message Options closed");
    Send("Show dialog");
  }

  // The volume the recorder's channels were last given: the music stream, then the looping sample.
  int MusicChannelVolume() const { return _sound.recorder.Channel(MUSIC)->volume; }
  int SampleChannelVolume() const { return _sound.recorder.Channel(SAMPLE_PLAYBACK)->volume; }

  // The handles follow the order of SetUp, where the track is loaded first and the sample is
  // played after both loads. Changing that order changes these numbers.
  static constexpr DWORD MUSIC = 1;
  static constexpr DWORD SAMPLE_PLAYBACK = 3;

  shelltest::RecordedSound _sound;
  shelltest::ApplicationWindow _window;
  std::unique_ptr<testsupport::RecordingReceiver> _mover{new testsupport::RecordingReceiver("Options mover")};
  std::unique_ptr<testsupport::RecordingReceiver> _menu{new testsupport::RecordingReceiver("Options menu")};
  std::vector<ObjectSmartPointer<Control>> _dispatcher;  // the one dispatcher, once built
};

TEST_F(OptionsDispatcherTest, CancelRestoresTheSixOptionsAndTheWindowFollowsWithinAFrame) {
  OptionsDispatcherControl* dispatcher = Build();
  dispatcher->Update(0.02f);
  Open();
  EXPECT_TRUE(dispatcher->IsShowing());
  EXPECT_THAT(_mover->messages, ElementsAre("report arrival to null", "set arrival message null", "move to in"));
  // The first four options are changed in both stores and the two hint settings only for the
  // player, so the cancel has to restore ten values in all.
  SetOption("isFullScreen", true);
  SetOption("isCursorCustom", false);
  SetOption("Sound Volume", 0.3f);
  SetOption("Music Volume", 0.555f);
  PermanentStorage::SetLocalBool("Show game field hints", false);
  PermanentStorage::SetLocalBool("Show shop tips", true);
  dispatcher->Update(0.02f);
  EXPECT_TRUE(_window.Get().IsFullscreen());
  EXPECT_EQ(SampleChannelVolume(), 30);
  EXPECT_EQ(MusicChannelVolume(), 56) << "0.555 rounds half away from zero";
  _mover->messages.clear();
  Send("Options cancel");
  EXPECT_FALSE(dispatcher->IsShowing());
  EXPECT_THAT(_mover->messages, ElementsAre("report arrival to null", "set arrival message null", "move to out"));
  EXPECT_THAT(_menu->messages, ElementsAre("Options closed"));
  // The comparison with the name gives the expected value: false for the full screen option and
  // true for the custom cursor, as SetUp stored them.
  for (const char* name : {"isFullScreen", "isCursorCustom"}) {
    EXPECT_EQ(PermanentStorage::GetLocalBool(name), name == std::string("isCursorCustom")) << name;
    EXPECT_EQ(PermanentStorage::GetGlobalBool(name), name == std::string("isCursorCustom")) << name;
  }
  EXPECT_FLOAT_EQ(PermanentStorage::GetLocalFloat("Sound Volume"), 0.8f);
  EXPECT_FLOAT_EQ(PermanentStorage::GetGlobalFloat("Music Volume"), 0.8f);
  EXPECT_TRUE(PermanentStorage::GetLocalBool("Show game field hints"));
  EXPECT_FALSE(PermanentStorage::GetLocalBool("Show shop tips"));
  // The cancel only writes the stored options back. The window and the volumes change when the
  // next Update compares them with the options.
  EXPECT_TRUE(_window.Get().IsFullscreen()) << "not before the next frame";
  dispatcher->Update(0.02f);
  EXPECT_FALSE(_window.Get().IsFullscreen());
  EXPECT_EQ(SampleChannelVolume(), 80);
  EXPECT_EQ(MusicChannelVolume(), 80);
}

TEST_F(OptionsDispatcherTest, OkKeepsTheOptionsAndTheDialogOpensAgain) {
  OptionsDispatcherControl* dispatcher = Build();
  Open();
  SetOption("Music Volume", 0.25f);
  Send("Options ok");
  EXPECT_THAT(_menu->messages, ElementsAre("Options closed"));
  EXPECT_FLOAT_EQ(PermanentStorage::GetLocalFloat("Music Volume"), 0.25f);
  // Opening again works only if the first closing emptied the finish receiver and message, since
  // setting either one while it is still filled fails an assertion.
  Open();
  EXPECT_TRUE(dispatcher->IsShowing());
  Send("Options cancel");
  // The second opening saved the options afresh, so its cancel returns to the accepted 0.25 and
  // not to the 0.8 from before the first opening.
  EXPECT_FLOAT_EQ(PermanentStorage::GetLocalFloat("Music Volume"), 0.25f);
}

TEST_F(OptionsDispatcherTest, AnotherScreenChangingTheOptionMovesTheWindowToo) {
  OptionsDispatcherControl* dispatcher = Build();
  // No dialog is open in this test: Update follows the stored option by itself, whoever wrote it.
  SetOption("isFullScreen", true);
  dispatcher->Update(0.02f);
  EXPECT_TRUE(_window.Get().IsFullscreen());
  SetOption("isFullScreen", false);
  dispatcher->Update(0.02f);
  EXPECT_FALSE(_window.Get().IsFullscreen());
}

TEST_F(OptionsDispatcherTest, InScreensaverModeTheWindowStaysButTheVolumesFollow) {
  OptionsDispatcherControl* dispatcher = Build();
  PermanentStorage::SetGlobalBool("temp:ScreensaverMode", true);
  Open();
  SetOption("isFullScreen", true);
  SetOption("Sound Volume", 0.5f);
  dispatcher->Update(0.02f);
  // The mode holds back only the window. The same update still carries the sound volume of 0.5 to
  // the channel as 50.
  EXPECT_FALSE(_window.Get().IsFullscreen());
  EXPECT_EQ(SampleChannelVolume(), 50);
  Send("Options cancel");
  EXPECT_TRUE(PermanentStorage::GetGlobalBool("temp:ScreensaverMode")) << "not one of the options";
}

TEST_F(OptionsDispatcherTest, AWindowThatDoesNotSwitchIsLoggedAndTheOptionFollowsTheWindow) {
  ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(DISPATCHER);
  // Built directly, because the factory would create the plain dispatcher that can switch its
  // window.
  ObjectSmartPointer<StuckWindowDispatcher> stuck(new StuckWindowDispatcher(WeakObjectSmartPointer<Control>(), xe));
  SetOption("isFullScreen", true);
  stuck->Update(0.02f);
  // The option says full screen and the window does not, so one switch is asked for. As the window
  // still reports false, the option is set back to false in both stores.
  EXPECT_EQ(stuck->switches, 1);
  EXPECT_FALSE(PermanentStorage::GetLocalBool("isFullScreen"));
  EXPECT_FALSE(PermanentStorage::GetGlobalBool("isFullScreen"));
  EXPECT_NE(LogText().find("The window could not switch to full screen"), std::string::npos);
  stuck->Update(0.02f);
  // Option and window agree again after the first update, so the second has nothing to switch.
  EXPECT_EQ(stuck->switches, 1) << "asked once, not every frame";
}

TEST_F(OptionsDispatcherTest, TheOpenProtocolIsChecked) {
  struct Row {
    Lines messages;
    const char* failure;
  };
  // In each row the last message is the one that must fail, and those before it only bring the
  // dispatcher into the state needed. The second row ends in a space, which leaves an empty
  // parameter.
  const Row rows[] = {
      {{"report finish to a", "report finish to b"}, "Assertion failed: _reportFinishTo == \"\""},
      {{"report finish to "}, "Assertion failed: parameter != \"\""},
      {{"set finish message a", "set finish message b"}, "Assertion failed: _finishMessage == \"\""},
      {{"set finish message a", "Show dialog"}, "Assertion failed: _reportFinishTo != \"\""},
      {{"report finish to Options menu", "Show dialog"}, "Assertion failed: _finishMessage != \"\""},
      {{"Options ok"}, "Assertion failed: _isShowing"},
      {{"Options cancel"}, "Assertion failed: _isShowing"},
      {{"report finish to Options menu", "set finish message m", "Show dialog", "report finish to x"},
       "Assertion failed: !_isShowing"},
      {{"report finish to Options menu", "set finish message m", "Show dialog", "Show dialog"},
       "Assertion failed: !_isShowing"},
  };
  for (const Row& row : rows) {
    // Every row needs a new dispatcher, because what the messages set stays in it: the first row
    // would leave a receiver behind that fails the second for the wrong reason.
    Build();
    testsupport::ReportedFailure failure = CaptureFailure([&] {
      for (const std::string& message : row.messages) {
        Send(message);
      }
    });
    EXPECT_EQ(failure.Head(), row.failure) << row.messages.back();
    EXPECT_EQ(failure.File(), "game/shell/OptionsDispatcherControl.cpp");
    // Removes this row's dispatcher before the next is built, so that only one ever answers to the
    // name.
    _dispatcher.clear();
  }
}

}  // namespace
