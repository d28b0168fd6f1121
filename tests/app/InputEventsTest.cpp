// Input events: flags, push and pop pairs of handled, capture and position state, and every misuse check.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/InputEvents.h"

namespace {

TEST(InputEventsTest, MoveStartsWithPositionAndCaptureAndNothingHandled) {
  MouseMoveEvent event(120, 45, true);
  EXPECT_EQ(Point(120, 45), event.GetMousePos());
  EXPECT_EQ(FPoint(120.0f, 45.0f), event.GetFMousePos());
  EXPECT_TRUE(event.IsMouseCaptured());
  EXPECT_FALSE(event.IsCaptureConfirmed());
  EXPECT_FALSE(event.IsMouseHandled());
  EXPECT_FALSE(event.IsCursorSet());
  // Confirming needs a captured mouse, which the constructor's last argument gives here, and each
  // of these three calls may be made just once on an event.
  event.ConfirmCapture();
  event.SetMouseHandled();
  event.SetPressedCursor();
  EXPECT_TRUE(event.IsCaptureConfirmed());
  EXPECT_TRUE(event.IsMouseHandled());
  EXPECT_TRUE(event.IsCursorSet());
}

TEST(InputEventsTest, PushedPositionIsReadExactAndRoundedThenRestored) {
  MouseMoveEvent event(300, 200, false);
  event.PushMousePos(FPoint(10.5f, 20.25f));
  EXPECT_EQ(FPoint(10.5f, 20.25f), event.GetFMousePos());
  // Halves round away from zero: 10.5 gives 11 and, below, -2.5 gives -3. Cutting off the fraction
  // would give 10 and -2, and adding a half before rounding down would also give -2.
  EXPECT_EQ(Point(11, 20), event.GetMousePos());
  event.PushMousePos(FPoint(-2.5f, 0.49f));
  EXPECT_EQ(Point(-3, 0), event.GetMousePos());
  // A pop brings back the position from before the latest push, so the two pops give (10.5, 20.25)
  // and then the constructor's (300, 200). Both are needed: an event destroyed with a push left
  // fails a check.
  event.PopMousePos();
  EXPECT_EQ(FPoint(10.5f, 20.25f), event.GetFMousePos());
  EXPECT_EQ(Point(11, 20), event.GetMousePos());
  event.PopMousePos();
  EXPECT_EQ(FPoint(300.0f, 200.0f), event.GetFMousePos());
  EXPECT_EQ(Point(300, 200), event.GetMousePos());
}

TEST(InputEventsTest, PushHandledHidesTheMoveAndPopRestoresTheFormerValue) {
  for (bool handledBefore : {false, true}) {
    MouseMoveEvent event(0, 0, false);
    // This has to come before the push: a pushed event already reads as handled, and
    // SetMouseHandled fails on that.
    if (handledBefore) {
      event.SetMouseHandled();
    }
    event.PushMouseHandled();
    EXPECT_TRUE(event.IsMouseHandled());
    event.PushMouseHandled();
    event.PopMouseHandled();
    // The inner pop restores what the inner push saved, which was the true set by the outer push.
    // It takes the outer pop to reach the former value.
    EXPECT_TRUE(event.IsMouseHandled());
    event.PopMouseHandled();
    EXPECT_EQ(handledBefore, event.IsMouseHandled());
  }
}

TEST(InputEventsTest, KeyCharAndWheelCarryTheMouseStateAndTheirOwnField) {
  KeyDownEvent key(5, 6, true, 13);
  // 0xE9 is 233, beyond the 7-bit range; passed through a signed 8-bit char it would come back as
  // -23.
  CharEvent character(7, 8, false, 0xE9);
  MouseWheelEvent wheel(9, 10, true, false);
  EXPECT_EQ(13, key.GetKey());
  EXPECT_EQ(0xE9, character.GetChar());
  EXPECT_FALSE(wheel.IsUp());
  EXPECT_EQ(Point(5, 6), key.GetMousePos());
  EXPECT_EQ(Point(7, 8), character.GetMousePos());
  EXPECT_EQ(Point(9, 10), wheel.GetMousePos());
  EXPECT_TRUE(key.IsMouseCaptured());
  EXPECT_FALSE(character.IsMouseCaptured());
  EXPECT_TRUE(wheel.IsMouseCaptured());
  EXPECT_FALSE(key.IsHandled());
  EXPECT_FALSE(character.IsHandled());
  EXPECT_FALSE(wheel.IsHandled());
  key.SetHandled();
  character.SetHandled();
  wheel.SetHandled();
  EXPECT_TRUE(key.IsHandled());
  EXPECT_TRUE(character.IsHandled());
  EXPECT_TRUE(wheel.IsHandled());
  EXPECT_TRUE(MouseWheelEvent(0, 0, false, true).IsUp());
}

// Controls tell the kinds apart by their dynamic type.
TEST(InputEventsTest, RightButtonKindsAreToldApartByType) {
  RightButtonDownEvent down(1, 2, false);
  RightButtonDoubleEvent twice(1, 2, false);
  RightButtonUpEvent up(1, 2, true);
  MouseMoveEvent* events[] = {&down, &twice, &up};
  for (MouseMoveEvent* event : events) {
    EXPECT_NE(nullptr, dynamic_cast<RightMouseButtonEvent*>(event));
    EXPECT_EQ(nullptr, dynamic_cast<KeyDownEvent*>(event));
    EXPECT_EQ(Point(1, 2), event->GetMousePos());
  }
  // A double event is also a down event, so code that treats the two differently must test for the
  // double kind first.
  EXPECT_NE(nullptr, dynamic_cast<RightButtonDownEvent*>(events[1]));
  EXPECT_EQ(nullptr, dynamic_cast<RightButtonDownEvent*>(events[2]));
  EXPECT_TRUE(up.IsMouseCaptured());
  MouseDoubleClickEvent doubleClick(false);
  // Starting from Interface makes this a check at run time; a cast from the class itself to its
  // base would be settled by the compiler. It must succeed, so that a double click is taken as a
  // press too.
  EXPECT_NE(nullptr, dynamic_cast<MouseDownEvent*>(static_cast<Interface*>(&doubleClick)));
}

TEST(InputEventsTest, FirstControlTakesThePressAndTheSecondSeesItTaken) {
  MouseDownEvent press(false);
  int taken = 0;
  for (int control = 0; control < 2; ++control) {
    // A control has to look before it takes, because CaptureMouse on a captured press is a failed
    // check. The second pass finds the press taken, so the count stays at 1.
    if (!press.IsMouseCaptured()) {
      press.CaptureMouse();
      ++taken;
    }
  }
  EXPECT_EQ(1, taken);
  EXPECT_TRUE(press.IsMouseCaptured());
}

TEST(InputEventsTest, PushCapturedHidesThePressAndPopRestoresIt) {
  MouseDownEvent press(false);
  press.PushMouseCaptured();
  EXPECT_TRUE(press.IsMouseCaptured());
  press.PopMouseCaptured();
  EXPECT_FALSE(press.IsMouseCaptured());
  // With the press really captured, the pop must give back true; a pop that merely cleared the
  // flag would pass the first half and fail here.
  press.CaptureMouse();
  press.PushMouseCaptured();
  press.PopMouseCaptured();
  EXPECT_TRUE(press.IsMouseCaptured());
}

TEST(InputEventsTest, ReleaseClearsTheCapture) {
  MouseUpEvent release(true);
  release.ReleaseMouse();
  EXPECT_FALSE(release.IsMouseCaptured());
}

// One wrong use of an event. The act makes its own event, so that the destructor, where a push
// without its pop is caught, also runs within the call.
struct Misuse {
  const char* what;
  std::function<void()> act;
  // The text is searched for in the output, not matched whole; the colon and space before the name
  // keep a check on _isMouseCaptured apart from one on !_isMouseCaptured.
  const char* text;  // a regular expression on the reported check
};

TEST(InputEventsDeathTest, EveryMisuseIsAFailedCheck) {
  const Misuse cases[] = {
      {"capture twice", [] { MouseDownEvent e(false); e.CaptureMouse(); e.CaptureMouse(); },
       "Assertion failed: !_isMouseCaptured"},
      {"release uncaptured", [] { MouseUpEvent e(false); e.ReleaseMouse(); }, "Assertion failed: _isMouseCaptured"},
      {"confirm uncaptured", [] { MouseMoveEvent e(0, 0, false); e.ConfirmCapture(); },
       "Assertion failed: _isMouseCaptured"},
      {"confirm twice", [] { MouseMoveEvent e(0, 0, true); e.ConfirmCapture(); e.ConfirmCapture(); },
       "Assertion failed: !_isCaptureConfirmed"},
      {"handled twice", [] { MouseMoveEvent e(0, 0, false); e.SetMouseHandled(); e.SetMouseHandled(); },
       "Assertion failed: !_isMouseHandled"},
      {"cursor twice", [] { MouseMoveEvent e(0, 0, false); e.SetActiveCursor(); e.SetPressedCursor(); },
       "Assertion failed: !_isCursorSet"},
      {"pressed cursor twice", [] { MouseMoveEvent e(0, 0, false); e.SetPressedCursor(); e.SetPressedCursor(); },
       "Assertion failed: !_isCursorSet"},
      {"key twice", [] { KeyDownEvent e(0, 0, false, 27); e.SetHandled(); e.SetHandled(); },
       "Assertion failed: !_isKeyHandled"},
      {"char twice", [] { CharEvent e(0, 0, false, 'a'); e.SetHandled(); e.SetHandled(); },
       "Assertion failed: !_isCharHandled"},
      {"wheel twice", [] { MouseWheelEvent e(0, 0, false, true); e.SetHandled(); e.SetHandled(); },
       "Assertion failed: !_isWheelHandled"},
      {"pop handled empty", [] { MouseMoveEvent e(0, 0, false); e.PopMouseHandled(); },
       "Assertion failed: !_isHandledStack.empty\\(\\)"},
      {"pop position empty", [] { MouseMoveEvent e(0, 0, false); e.PopMousePos(); },
       "Assertion failed: !_mousePosStack.empty\\(\\)"},
      {"pop captured empty", [] { MouseDownEvent e(false); e.PopMouseCaptured(); },
       "Assertion failed: !_isCapturedStack.empty\\(\\)"},
      {"handled push left", [] { MouseMoveEvent e(0, 0, false); e.PushMouseHandled(); },
       "Assertion failed: _isHandledStack.empty\\(\\)"},
      {"position push left", [] { KeyDownEvent e(0, 0, false, 13); e.PushMousePos(FPoint(1.0f, 1.0f)); },
       "Assertion failed: _mousePosStack.empty\\(\\)"},
      {"captured push left", [] { MouseDoubleClickEvent e(false); e.PushMouseCaptured(); },
       "Assertion failed: _isCapturedStack.empty\\(\\)"},
  };
  for (const Misuse& c : cases) {
    // Each act runs in a child process, since a failed check ends the program with code 1. An act
    // that returns normally makes the case fail.
    EXPECT_EXIT(c.act(), ::testing::ExitedWithCode(1), c.text) << c.what;
  }
}

}  // namespace
