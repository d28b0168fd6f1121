// The help panel: slid in once per player and never while the tutorial runs, and out no sooner than its least time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellFixture.h"
#include "game/shell/MouseHelpControl.h"
#include "gui/MessageServer.h"
#include "storage/PermanentStorage.h"
#include "support/FailureCapture.h"
#include "support/RecordingReceiver.h"

namespace {

using testsupport::RecordingReceiver;
using Texts = std::vector<std::string>;

// The tests compare whole lists, so the order and the number of these messages count as well as
// their text. Both arrival settings are set to null before the move is asked for.
const Texts MOVE_IN = {"set arrival message null", "report arrival to null", "move to in"};
const Texts MOVE_OUT = {"set arrival message null", "report arrival to null", "move to out"};

// A show whose time runs out: the move in, then the move out.
const Texts MOVE_IN_THEN_OUT = [] {
  // Copies lists defined above it in the same source file, which are therefore initialised first;
  // moving this definition above them would read lists not yet built.
  Texts texts = MOVE_IN;
  texts.insert(texts.end(), MOVE_OUT.begin(), MOVE_OUT.end());
  return texts;
}();

class MouseHelpControlTest : public shelltest::ShellFixture {
 protected:
  ~MouseHelpControlTest() noexcept override {}
  void SetUp() override {
    ShellFixture::SetUp();
    PermanentStorage::CreatePlayer("First");
    PermanentStorage::CreatePlayer("Second");
    PermanentStorage::SetActivePlayer("First");
    // Stored for the active player, here the first; a test that changes to the second has to set
    // it again.
    PermanentStorage::SetLocalBool("Want tutorial", false);
  }
  MouseHelpControl& Help(float time) {
    return *dynamic_cast<MouseHelpControl*>(Build("<MouseHelpControl time=\"" + std::to_string(time) +
                                                  "\"><position x=\"0\" y=\"0\"/><messageReceiver name=\"Buy help\"/>"
                                                  "<mover name=\"panel mover\"/></MouseHelpControl>"));
  }
  static void Send(const std::string& message) { MessageServer::SendMessage("Buy help", message); }
  // Its name must equal the mover name written in Help, or the panel's messages would not arrive
  // in this list.
  RecordingReceiver _mover{"panel mover"};
};

TEST_F(MouseHelpControlTest, AHelpIsShownOncePerPlayerEvenAfterItHasLeft) {
  // A least time of 0 lets the first update after the hide move the panel out.
  MouseHelpControl& help = Help(0.0f);
  Send("show help");
  EXPECT_EQ(_mover.messages, MOVE_IN);
  EXPECT_TRUE(PermanentStorage::GetLocalBool("Buy help shown"));
  Send("hide help");
  help.Update(0.1f);
  // The stored mark, not the panel's position, stops this second show: the panel is already out,
  // yet the list stays at six messages.
  Send("show help");
  help.Update(0.1f);
  EXPECT_EQ(_mover.messages, MOVE_IN_THEN_OUT);
  // Another player sees it once too.
  PermanentStorage::SetActivePlayer("Second");
  PermanentStorage::SetLocalBool("Want tutorial", false);
  _mover.messages.clear();
  Send("show help");
  EXPECT_EQ(_mover.messages, MOVE_IN);
}

TEST_F(MouseHelpControlTest, APlayerWhoWantsTheTutorialGetsNoHelp) {
  Help(1.0f);
  PermanentStorage::SetLocalBool("Want tutorial", true);
  Send("show help");
  EXPECT_TRUE(_mover.messages.empty());
  // A refused show must not set the mark, so that the player can still get the help later. The
  // default covers a value that was never stored.
  EXPECT_FALSE(PermanentStorage::GetLocalBoolOrDef("Buy help shown", false));
}

TEST_F(MouseHelpControlTest, AHideWaitsUntilThePanelHasBeenInForItsTime) {
  MouseHelpControl& help = Help(2.0f);
  Send("show help");
  Send("hide help");
  help.Update(1.0f);
  // 1.0 + 0.9 = 1.9 s is just short of the two seconds; the next 0.2 makes 2.1 and lets the
  // waiting hide through.
  help.Update(0.9f);
  EXPECT_EQ(_mover.messages, MOVE_IN) << "still within its time";
  help.Update(0.2f);
  EXPECT_EQ(_mover.messages, MOVE_IN_THEN_OUT);
  EXPECT_FALSE(help.IsHideRequested());
  help.Update(1.0f);
  EXPECT_EQ(_mover.messages.size(), 6u) << "one hide, one move out";
}

TEST_F(MouseHelpControlTest, AHideWithNoPanelInMovesItOutAtTheNextUpdate) {
  MouseHelpControl& help = Help(2.0f);
  // Nothing was shown, so there is no time to wait out, and an update of 0.01 s is enough in spite
  // of the two seconds. The hide itself only leaves a request.
  Send("hide help");
  EXPECT_TRUE(_mover.messages.empty());
  help.Update(0.01f);
  EXPECT_EQ(_mover.messages, MOVE_OUT);
}

// The least time in is counted down: none below 0, none beyond a day.
TEST_F(MouseHelpControlTest, ALeastTimeThatIsNoWaitIsToldWhileThePanelIsBuilt) {
  // One value just outside each end of the range: a negative time and the largest float. The
  // message repeats the attribute's text as it was written.
  for (const char* time : {"-1.0", "3.402823e+038/0x7F7FFFFF"}) {
    EXPECT_EQ(testsupport::CaptureFailure([&] {
                Build(std::string("<MouseHelpControl time=\"") + time +
                      "\"><position x=\"0\" y=\"0\"/><messageReceiver name=\"Buy help\"/><mover name=\"m\"/>"
                      "</MouseHelpControl>");
              }).Head(),
              std::string("Error: The attribute \"time\" of <MouseHelpControl> is \"") + time +
                  "\": it must be between 0 and 86400")
        << time;
  }
}

}  // namespace
