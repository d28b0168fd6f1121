// The window procedure with synthetic messages: positions, presses and double clicks, wheel steps, keys and
// characters, the screensaver keys, Alt+Enter, the guard while a message box is open, a bad activation.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RecordingInputReceiver.h"
#include "app/ScriptMap.h"
#include "app/Window.h"
#include "core/AssertionFailed.h"
#include "storage/PermanentStorage.h"
#include "support/DeviceTestSupport.h"

using apptest::RecordingInputReceiver;
using Lines = std::vector<std::string>;

namespace {

// The low word holds x and the high word y, the way mouse messages carry them: At(10, 20) is 20 *
// 65536 + 10.
LPARAM At(int x, int y) { return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y))); }

// The movement goes into the high word as a signed 16-bit value, so -120 is stored as 0xFF88. The
// low word takes the MK_ flags of the keys held down.
WPARAM Wheel(int delta, WORD flags = 0) { return MAKELONG(flags, static_cast<WORD>(static_cast<int16_t>(delta))); }

class WindowProcTest : public testsupport::StorageFolderTest {
 protected:
  void SetUp() override {
    StorageFolderTest::SetUp();
    // Both settings change what a key press does, so each test starts with them off.
    PermanentStorage::SetGlobalBool("temp:ScreensaverMode", false);
    PermanentStorage::SetLocalBool("isFullScreen", false);
    // The window procedure keeps the mouse position, the held buttons and the wheel remainder in
    // this global. A fresh value keeps one test's presses out of the next.
    windowInput = WindowInput{};
    _root.reset(new RecordingInputReceiver);
  }
  void TearDown() override {
    _root.reset();
    windowInput = WindowInput{};
    StorageFolderTest::TearDown();
  }

  // Calls the procedure directly, without a window or a message queue, and gives back its result
  // for the message.
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) { return WindowProc(nullptr, message, wParam, lParam); }

  // The events since the last call without the mouse moves that the root delivers around each press.
  static Lines Presses() {
    Lines presses;
    for (const std::string& event : RecordingInputReceiver::Take()) {
      // Compares only the first five characters, so a move is dropped whatever its position is.
      if (event.compare(0, 5, "move ") != 0) {
        presses.push_back(event);
      }
    }
    return presses;
  }

  std::unique_ptr<RecordingInputReceiver> _root;
};

// The row 400,100 shows the conversion away from the corners: 599 - 100 = 499, with x unchanged.
// windowInput holds the converted y as well.
TEST_F(WindowProcTest, TheClientCornersAreTheGameScreensUpperLeftAndLowerRightCorners) {
  struct Row {
    int clientX, clientY;
    std::string reached;
  };
  const Row rows[] = {{0, 0, "move 0,599"}, {799, 599, "move 799,0"}, {400, 100, "move 400,499"}};
  for (const Row& row : rows) {
    EXPECT_EQ(Send(WM_MOUSEMOVE, 0, At(row.clientX, row.clientY)), 0);
    EXPECT_EQ(RecordingInputReceiver::Take(), Lines{row.reached});
    EXPECT_EQ(windowInput.x, row.clientX);
    EXPECT_EQ(windowInput.y, 599 - row.clientY);
  }
}

TEST_F(WindowProcTest, ADoubleClickReachesTheTreeAsDownUpDoubleUpAndPressesAlternatePerButton) {
  // Fixes the position that the right button's events report further down: 599 - 20 = 579. The
  // move itself is then discarded.
  Send(WM_MOUSEMOVE, 0, At(10, 20));
  RecordingInputReceiver::Take();
  for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}) {
    EXPECT_EQ(Send(message), 0);
  }
  EXPECT_EQ(Presses(), (Lines{"down", "up", "double", "up"}));
  // Nothing is held here, so the release is dropped. The first press counts, and the second press
  // and the double click are dropped because the button is already down.
  Send(WM_LBUTTONUP);
  Send(WM_LBUTTONDOWN);
  Send(WM_LBUTTONDOWN);
  Send(WM_LBUTTONDBLCLK);
  EXPECT_EQ(Presses(), Lines{"down"}) << "one press only";
  // Lets go of the left button before the right one is tried.
  Send(WM_LBUTTONUP);
  RecordingInputReceiver::Take();
  // The same rule for the right button: the repeated press and the repeated release leave no
  // event, so six messages give four.
  for (UINT message : {WM_RBUTTONDOWN, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, WM_RBUTTONUP, WM_RBUTTONUP}) {
    EXPECT_EQ(Send(message), 0);
  }
  EXPECT_EQ(RecordingInputReceiver::Take(), (Lines{"rdown 10,579", "rup 10,579", "rdouble 10,579", "rup 10,579"}));
}

// A step is 120 units and the remainder is carried on, so the rows depend on their order. 60 + 60
// makes one step up and -360 three down; then -100 leaves a remainder, and 340 brings it to 240,
// two steps up with nothing left. With Shift or Control the result is 1 and nothing reaches the
// tree.
TEST_F(WindowProcTest, WheelMovementIsHandedOnInWholeStepsAndNotAtAllWithShiftOrControl) {
  struct Row {
    WPARAM wParam;
    LRESULT result;
    Lines reached;
  };
  const Row rows[] = {
      {Wheel(60), 0, {}},
      {Wheel(60), 0, {"wheel up"}},
      {Wheel(-360), 0, {"wheel down", "wheel down", "wheel down"}},
      {Wheel(120, MK_CONTROL), 1, {}},
      {Wheel(-120, MK_SHIFT), 1, {}},
      {Wheel(-100), 0, {}},
      {Wheel(340), 0, {"wheel up", "wheel up"}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Send(WM_MOUSEWHEEL, row.wParam), row.result);
    EXPECT_EQ(RecordingInputReceiver::Take(), row.reached) << static_cast<int16_t>(HIWORD(row.wParam));
  }
  EXPECT_EQ(windowInput.wheelRest, 0);
}

// Key codes 0 and 256 and the character 0x416 lie outside what the tree takes and are dropped
// without an error. Key releases, F10 and the middle button do not reach it either. The result is
// 0 in every row.
TEST_F(WindowProcTest, KeysAndCharactersReachTheTreeAndWhatItCannotTakeIsDropped) {
  struct Row {
    UINT message;
    WPARAM wParam;
    LRESULT result;
    Lines reached;
  };
  const Row rows[] = {
      {WM_KEYDOWN, 'A', 0, {"key 65"}},
      {WM_KEYDOWN, VK_ESCAPE, 0, {"key 27"}},
      {WM_CHAR, 0xC6, 0, {"char 198"}},  // a Cyrillic capital Zhe in windows-1251
      {WM_CHAR, 13, 0, {"char 13"}},
      {WM_KEYDOWN, 0, 0, {}},
      {WM_KEYDOWN, 256, 0, {}},
      {WM_CHAR, 0x416, 0, {}},  // the same letter as Unicode: no code page byte
      {WM_KEYUP, 'A', 0, {}},
      {WM_SYSKEYDOWN, VK_F10, 0, {}},
      {WM_MBUTTONDOWN, 0, 0, {}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Send(row.message, row.wParam), row.result);
    EXPECT_EQ(RecordingInputReceiver::Take(), row.reached) << row.message << " " << row.wParam;
  }
  EXPECT_FALSE(PermanentStorage::GetLocalBool("isFullScreen")) << "F10 is no Alt+Enter";
}

// Windows sends WM_SYSKEYDOWN for a key pressed while Alt is held, so this message with Return is
// Alt+Enter. Return without Alt leaves the setting alone and goes to the tree. The single recorded
// event shows that the two Alt+Enters did not.
TEST_F(WindowProcTest, AltEnterFlipsTheActivePlayersFullScreenSetting) {
  EXPECT_EQ(Send(WM_SYSKEYDOWN, VK_RETURN), 0);
  EXPECT_TRUE(PermanentStorage::GetLocalBool("isFullScreen"));
  Send(WM_SYSKEYDOWN, VK_RETURN);
  EXPECT_FALSE(PermanentStorage::GetLocalBool("isFullScreen"));
  Send(WM_KEYDOWN, VK_RETURN);
  EXPECT_FALSE(PermanentStorage::GetLocalBool("isFullScreen"));
  EXPECT_EQ(RecordingInputReceiver::Take(), Lines{"key 13"});
}

// The screensaver check comes before the handling of Alt+Enter, so the third key also gives the
// done message and the full screen setting stays off. The move arrives as usual, at 599 - 2 = 597.
TEST_F(WindowProcTest, InScreensaverModeEveryKeySendsScreenSaverDoneToTheGameFunctionAndMovesDoNot) {
  PermanentStorage::SetGlobalBool("temp:ScreensaverMode", true);
  Send(WM_KEYDOWN, 'A');
  Send(WM_SYSKEYDOWN, 'X');
  Send(WM_SYSKEYDOWN, VK_RETURN);
  Send(WM_MOUSEMOVE, 0, At(1, 2));
  const std::string done = "send post:lua:GameFunc Screen saver done";
  EXPECT_EQ(RecordingInputReceiver::Take(), (Lines{done, done, done, "move 1,597"}));
  EXPECT_FALSE(PermanentStorage::GetLocalBool("isFullScreen"));
}

TEST_F(WindowProcTest, WhileAMessageBoxIsOpenNoMessageReachesTheGame) {
  openMessageBoxCount = 1;
  for (UINT message : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_KEYDOWN, WM_CHAR, WM_SYSKEYDOWN, WM_CLOSE}) {
    EXPECT_EQ(Send(message, VK_RETURN, At(5, 5)), 0);
  }
  // Outside a message box a wheel message with Control returns 1, so the 0 here shows that the
  // guard comes first.
  EXPECT_EQ(Send(WM_MOUSEWHEEL, Wheel(120, MK_CONTROL)), 0);
  EXPECT_EQ(Send(WM_ACTIVATE, 7), 0) << "not even a bad activation is looked at";
  // The count is a global, so it is put back to 0 before the next test.
  openMessageBoxCount = 0;
  EXPECT_TRUE(RecordingInputReceiver::Take().empty());
  // Had the press been remembered, the first real press after the box would be dropped as a
  // repeat.
  EXPECT_FALSE(windowInput.isLeftDown);
  EXPECT_FALSE(PermanentStorage::GetLocalBool("isFullScreen"));
}

// Activation, painting and closing are the messages that act on the application. Without one they
// must still return 0 and send nothing to the tree.
TEST_F(WindowProcTest, ActivationWithoutAnApplicationChangesNothing) {
  for (WPARAM wParam : {MAKELONG(WA_ACTIVE, 0), MAKELONG(WA_CLICKACTIVE, 1), MAKELONG(WA_INACTIVE, 0)}) {
    EXPECT_EQ(Send(WM_ACTIVATE, wParam), 0);
  }
  EXPECT_EQ(Send(WM_PAINT), 0);
  EXPECT_EQ(Send(WM_CLOSE), 0);
  EXPECT_TRUE(RecordingInputReceiver::Take().empty());
}

using WindowProcDeathTest = WindowProcTest;

// The low word is the activation state, and only 0, 1 and 2 are defined. The call ends the process
// with code 1, so it runs in a child.
TEST_F(WindowProcDeathTest, AnActivationStateOtherThanTheThreeIsAFatalError) {
  EXPECT_EXIT(Send(WM_ACTIVATE, MAKELONG(3, 0)), testing::ExitedWithCode(1), "Error: Invalid WM_ACTIVATE parameter 3");
}

}  // namespace
