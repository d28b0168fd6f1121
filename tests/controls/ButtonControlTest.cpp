// Buttons: hover, press and click through the root container, their looks and sounds, the disabled state and the checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ButtonFixture.h"
#include "controls/MessageButtonControl.h"
#include "SamplePictures.h"
#include "support/FailureCapture.h"

namespace {

using buttontest::ButtonElement;
using buttontest::CLICK_MESSAGE;
using buttontest::DisablingButton;
using texturetest::Probe;
using Played = std::vector<std::string>;

// The button's plate at (200, 200) on the floor: a plain pixel of it, a pixel of its transparent
// lower-left corner, and a place off it.
constexpr int IN_X = 220, IN_Y = 210;
// Local pixel (1, 1) of the 120 x 40 plate. It lies inside the button's rectangle but in a cut
// corner, so tests with it tell a check of the pixel from a check of the rectangle.
constexpr int CORNER_X = 201, CORNER_Y = 201;
// The plate covers x 200 to 319 and y 200 to 239, so this point is outside the rectangle itself
// and not just on a transparent pixel.
constexpr int OFF_X = 400, OFF_Y = 400;

// Starts each test with a message button at (200, 200) on the floor. Tests that need another
// button call LoadOnFloor again, or Build one without a parent and send events straight to it
// through Move, Press and Release, which bypass the root container and its capture bookkeeping.
class ButtonControlTest : public buttontest::ButtonTest {
 protected:
  // The base destructor is virtual and noexcept, and an override may not have a looser
  // specification. Spelling it out keeps that true whatever the members' destructors declare.
  ~ButtonControlTest() noexcept override {}
  void SetUp() override {
    // The base must run first: it loads the four looks and the samples that the button element
    // depends on.
    buttontest::ButtonTest::SetUp();
    LoadOnFloor(ButtonElement("MessageButtonControl", 200, 200, CLICK_MESSAGE));
  }
  // Looks the button up on each call instead of keeping a reference, because a later LoadOnFloor
  // or LoadTree replaces the tree it belongs to.
  MessageButtonControl& Button() { return ChildOf<MessageButtonControl>("floor"); }

  // The name must equal the receiver attribute in CLICK_MESSAGE, or the click fails as in
  // AnUnknownReceiverIsReportedAtTheClick. As a member it exists before SetUp and outlives
  // TearDown.
  testsupport::RecordingReceiver _clicks{"clicks"};
};

TEST_F(ButtonControlTest, HoverPressAndReleaseSoundActivePressedActiveAndSendOneMessage) {
  Root().MouseMove(IN_X, IN_Y);
  EXPECT_EQ(Button().GetState(), ButtonControl::ACTIVE_STATE);
  // The floor beneath gets the move as well, but already marked as handled. That mark is how a
  // control below learns that it must not react to the hover.
  EXPECT_TRUE(Probe("floor")._sawHandled);
  EXPECT_EQ(LookAt(IN_X, IN_Y), samples::BUTTON_ACTIVE_COLOR);
  Root().MouseDown(IN_X, IN_Y);
  EXPECT_EQ(Button().GetState(), ButtonControl::PRESSED_STATE);
  EXPECT_TRUE(Root().IsMouseCaptured());
  EXPECT_EQ(LookAt(IN_X, IN_Y), samples::BUTTON_PRESSED_COLOR);
  EXPECT_TRUE(_clicks.messages.empty()) << "nothing before the release";
  Root().MouseUp(IN_X, IN_Y);
  // Comparing the whole list checks the count too: a second message for the same click would fail
  // here.
  EXPECT_EQ(_clicks.messages, std::vector<std::string>{"clicked"});
  EXPECT_FALSE(Root().IsMouseCaptured());
  EXPECT_FALSE(Button().IsMouseCapturedByThis());
  // The move after the release makes it active again at once.
  EXPECT_EQ(Button().GetState(), ButtonControl::ACTIVE_STATE);
  // Three samples for one click: the hover, the press, and the return to the active state after
  // the release. Sounds() also empties the log, so a later call sees just what was played since.
  EXPECT_EQ(Sounds(), (Played{"button_active", "button_pressed", "button_active"}));
  EXPECT_EQ(Probe("floor")._presses, 0);
}

TEST_F(ButtonControlTest, APressThatSlidesOffAndIsReleasedOutsideSendsNothing) {
  Root().MouseMove(IN_X, IN_Y);
  Root().MouseDown(IN_X, IN_Y);
  Root().MouseMove(OFF_X, OFF_Y);
  EXPECT_EQ(Button().GetState(), ButtonControl::NORMAL_STATE);
  EXPECT_TRUE(Root().IsMouseCaptured()) << "the press stays held off the button";
  EXPECT_EQ(LookAt(IN_X, IN_Y), samples::BUTTON_NORMAL_COLOR);
  EXPECT_TRUE(Root().IsMouseCaptured()) << "and across frames";
  Root().MouseUp(OFF_X, OFF_Y);
  EXPECT_FALSE(Root().IsMouseCaptured());
  EXPECT_TRUE(_clicks.messages.empty());
  EXPECT_EQ(Button().GetState(), ButtonControl::NORMAL_STATE);
  // Neither sliding off nor the release outside adds a sample. This call clears the log, which is
  // why the next hover is expected to show a single "button_active".
  EXPECT_EQ(Sounds(), (Played{"button_active", "button_pressed"}));
  Root().MouseMove(IN_X, IN_Y);
  EXPECT_EQ(Button().GetState(), ButtonControl::ACTIVE_STATE);
  EXPECT_EQ(Sounds(), Played{"button_active"});
  EXPECT_EQ(Probe("floor")._presses, 0);
}

TEST_F(ButtonControlTest, APressThatSlidesOffAndBackSoundsPressedTwiceAndClicksOnce) {
  Root().MouseMove(IN_X, IN_Y);
  Root().MouseDown(IN_X, IN_Y);
  Root().MouseMove(OFF_X, OFF_Y);
  Root().MouseMove(CORNER_X, CORNER_Y);
  EXPECT_EQ(Button().GetState(), ButtonControl::NORMAL_STATE) << "the transparent corner is off the button";
  // Local pixel (70, 20), well inside the plate and different from the pixel first pressed: coming
  // back anywhere on the picture resumes the held press.
  Root().MouseMove(IN_X + 50, IN_Y + 10);
  EXPECT_EQ(Button().GetState(), ButtonControl::PRESSED_STATE);
  Root().MouseUp(IN_X + 50, IN_Y + 10);
  EXPECT_EQ(_clicks.messages, std::vector<std::string>{"clicked"});
  // The second "button_pressed" comes from sliding back on with the press held, and the last
  // "button_active" from the hover that follows the release. Leaving the button is silent.
  EXPECT_EQ(Sounds(), (Played{"button_active", "button_pressed", "button_pressed", "button_active"}));
}

TEST_F(ButtonControlTest, TheTransparentCornersLetHoverAndPressesThroughToTheControlBeneath) {
  Root().MouseMove(CORNER_X, CORNER_Y);
  EXPECT_EQ(Button().GetState(), ButtonControl::NORMAL_STATE);
  // The opposite of the hover on the plate: the move reaches the floor unhandled, so the floor may
  // react to it as if the button were not there.
  EXPECT_FALSE(Probe("floor")._sawHandled);
  Click(CORNER_X, CORNER_Y);
  EXPECT_EQ(Probe("floor")._presses, 1);
  EXPECT_TRUE(_clicks.messages.empty());
  EXPECT_TRUE(Sounds().empty());
}

TEST_F(ButtonControlTest, ALeavingMouseTurnsTheActiveButtonNormalWithoutASound) {
  Root().MouseMove(IN_X, IN_Y);
  Root().MouseMove(OFF_X, OFF_Y);
  EXPECT_EQ(Button().GetState(), ButtonControl::NORMAL_STATE);
  EXPECT_EQ(LookAt(IN_X, IN_Y), samples::BUTTON_NORMAL_COLOR);
  EXPECT_EQ(Sounds(), Played{"button_active"});
}

TEST_F(ButtonControlTest, AnUnknownReceiverIsReportedAtTheClick) {
  LoadOnFloor(ButtonElement("MessageButtonControl", 200, 200, "<message value=\"v\" receiver=\"nobody\"/>"));
  Root().MouseMove(IN_X, IN_Y);
  Root().MouseDown(IN_X, IN_Y);
  // Loading, hover and press stay outside the capture, so a failure in one of them cannot pass for
  // the expected one. The receiver's name is resolved when the message is sent, not when the
  // element is read.
  testsupport::ReportedFailure failure = testsupport::CaptureFailure([] { Root().MouseUp(IN_X, IN_Y); });
  EXPECT_NE(failure.Head().find("Message receiver 'nobody' not found"), std::string::npos) << failure.Head();
}

// Keys, characters, wheel steps and right-button events travel as moves: each hovers like one.
TEST_F(ButtonControlTest, EveryEventThatTravelsAsAMoveHoversPressesAndLeavesLikeOne) {
  using MakeEvent = std::function<ObjectSmartPointer<MouseMoveEvent>(int, int, bool)>;
  struct Row {
    const char* kind;
    // Returns the event under its base type, because the button's MouseMove takes a MouseMoveEvent
    // whatever the concrete class is. The bool is the captured flag.
    MakeEvent make;
  };
  const Row rows[] = {
      {"move", [](int x, int y, bool c) { return ObjectSmartPointer<MouseMoveEvent>(new MouseMoveEvent(x, y, c)); }},
      {"key", [](int x, int y, bool c) { return ObjectSmartPointer<MouseMoveEvent>(new KeyDownEvent(x, y, c, 65)); }},
      {"char", [](int x, int y, bool c) { return ObjectSmartPointer<MouseMoveEvent>(new CharEvent(x, y, c, 'a')); }},
      {"wheel",
       [](int x, int y, bool c) { return ObjectSmartPointer<MouseMoveEvent>(new MouseWheelEvent(x, y, c, true)); }},
      {"right down",
       [](int x, int y, bool c) { return ObjectSmartPointer<MouseMoveEvent>(new RightButtonDownEvent(x, y, c)); }},
      {"right up",
       [](int x, int y, bool c) { return ObjectSmartPointer<MouseMoveEvent>(new RightButtonUpEvent(x, y, c)); }},
  };
  for (const Row& row : rows) {
    // Build replaces the kept control, so each row starts from a fresh button in the normal state.
    // At (0, 0) event coordinates equal picture coordinates: (20, 10) is the plate and (1, 1) a
    // cut corner.
    auto& button = Build(ButtonElement("MessageButtonControl", 0, 0, CLICK_MESSAGE));
    // Does the work of the fixture's Move for an event made by the row. The strong pointer stays
    // here during the call and is returned, so that the flags set by the button can be read
    // afterwards.
    auto deliver = [&](int x, int y, bool captured) {
      ObjectSmartPointer<MouseMoveEvent> event = row.make(x, y, captured);
      button.MouseMove(WeakObjectSmartPointer<MouseMoveEvent>(event));
      return event;
    };
    ObjectSmartPointer<MouseMoveEvent> event = deliver(20, 10, false);
    EXPECT_TRUE(event->IsMouseHandled()) << row.kind;
    EXPECT_TRUE(event->IsCursorSet()) << row.kind;
    EXPECT_EQ(button.GetState(), ButtonControl::ACTIVE_STATE) << row.kind;
    ASSERT_TRUE(Press(false)) << row.kind;
    // From the press to the release the captured flag must be true, as the root container would
    // pass it. A move without it while the button holds the press fails an assertion, as the death
    // tests below show.
    event = deliver(300, 300, true);
    EXPECT_TRUE(event->IsCaptureConfirmed()) << row.kind;
    EXPECT_EQ(button.GetState(), ButtonControl::NORMAL_STATE) << row.kind;
    event = deliver(20, 10, true);
    EXPECT_TRUE(event->IsCaptureConfirmed()) << row.kind;
    EXPECT_TRUE(event->IsCursorSet()) << row.kind;
    EXPECT_EQ(button.GetState(), ButtonControl::PRESSED_STATE) << row.kind;
    // False means that the button cleared the capture flag the event arrived with, which ends its
    // hold on the mouse.
    EXPECT_FALSE(Release(true)) << row.kind;
    EXPECT_EQ(_clicks.messages.size(), 1u) << row.kind;
    // The receiver outlives the row. Without this the second row would find two messages where it
    // expects one.
    _clicks.messages.clear();
    event = deliver(1, 1, false);
    EXPECT_FALSE(event->IsMouseHandled()) << row.kind;
    EXPECT_EQ(button.GetState(), ButtonControl::NORMAL_STATE) << row.kind;
  }
}

// One move to a built button with the flags given, from the state a press or hover left.
TEST_F(ButtonControlTest, AMoveIsClaimedOnlyOverTheCurrentLookAndOnlyWhenNothingAboveClaimedIt) {
  struct Row {
    bool hoverFirst;
    int x, y;
    // No row presses this button, so a captured move here stands for a press held by some other
    // control. handledAbove marks the event before it is delivered.
    bool captured, handledAbove;
    int state;
    // The flags after delivery. A move claimed above stays handled although the button ignored it,
    // so the cursor flag is what shows whether the button took the move for itself.
    bool handled, cursor;
    const char* what;
  };
  // The same point gives different results by flag: (20, 10) unclaimed turns the button active,
  // claimed above it leaves it normal, and during another's press it is marked handled with
  // neither hover nor cursor. (119, 39) is the last pixel of the 120 x 40 picture and lies in the
  // opposite cut corner.
  const Row rows[] = {
      {false, 20, 10, false, false, ButtonControl::ACTIVE_STATE, true, true, "normal, over"},
      {false, 20, 10, false, true, ButtonControl::NORMAL_STATE, true, false, "normal, claimed above"},
      {false, 1, 1, false, false, ButtonControl::NORMAL_STATE, false, false, "normal, corner"},
      {false, 20, 10, true, false, ButtonControl::NORMAL_STATE, true, false, "normal, another's press"},
      {false, 1, 1, true, false, ButtonControl::NORMAL_STATE, false, false, "normal, another's press, corner"},
      {true, 30, 20, false, false, ButtonControl::ACTIVE_STATE, true, true, "active, over"},
      {true, 30, 20, false, true, ButtonControl::NORMAL_STATE, true, false, "active, claimed above"},
      {true, 119, 39, false, false, ButtonControl::NORMAL_STATE, false, false, "active, corner"},
  };
  for (const Row& row : rows) {
    auto& button = Build(ButtonElement("MessageButtonControl", 0, 0, CLICK_MESSAGE));
    if (row.hoverFirst) {
      Move(20, 10, false, false);
    }
    ObjectSmartPointer<MouseMoveEvent> event = Move(row.x, row.y, row.captured, row.handledAbove);
    EXPECT_EQ(button.GetState(), row.state) << row.what;
    EXPECT_EQ(event->IsMouseHandled(), row.handled) << row.what;
    EXPECT_EQ(event->IsCursorSet(), row.cursor) << row.what;
    // Confirming a capture is for the control that holds the press, and this button holds none in
    // these rows, not even in those that arrive captured.
    EXPECT_FALSE(event->IsCaptureConfirmed()) << row.what;
  }
}

TEST_F(ButtonControlTest, APressThatAnotherControlCapturedChangesNothing) {
  auto& button = Build(ButtonElement("MessageButtonControl", 0, 0, CLICK_MESSAGE));
  Move(20, 10, false, false);
  // The event comes in captured and must go out captured. The button neither clears the flag nor
  // counts the press as its own, which the next checks tell apart.
  EXPECT_TRUE(Press(true));
  EXPECT_EQ(button.GetState(), ButtonControl::ACTIVE_STATE);
  EXPECT_FALSE(button.IsMouseCapturedByThis());
  EXPECT_TRUE(Release(true)) << "its release is not this button's";
  EXPECT_TRUE(_clicks.messages.empty());
  EXPECT_EQ(Sounds(), Played{"button_active"});
}

TEST_F(ButtonControlTest, ADisabledButtonSwallowsPressesOnItsPictureSilentlyAndComesBackNormal) {
  LoadOnFloor(ButtonElement("DisablingButton", 200, 200));
  // The reference stays usable because the tree is not loaded again in this test.
  auto& button = ChildOf<DisablingButton>("floor");
  button.Disable();
  EXPECT_EQ(LookAt(IN_X, IN_Y), samples::BUTTON_DISABLED_COLOR);
  Root().MouseMove(IN_X, IN_Y);
  EXPECT_EQ(button.GetState(), ButtonControl::DISABLED_STATE);
  EXPECT_TRUE(Probe("floor")._sawHandled);
  Root().MouseDown(IN_X, IN_Y);
  // A disabled button still takes the press, so that it does not fall through to the floor, and it
  // holds it until the release like an enabled one.
  EXPECT_TRUE(button.IsMouseCapturedByThis());
  Root().MouseMove(OFF_X, OFF_Y);
  EXPECT_TRUE(Root().IsMouseCaptured()) << "the held press is confirmed";
  Root().MouseUp(OFF_X, OFF_Y);
  EXPECT_FALSE(Root().IsMouseCaptured());
  EXPECT_EQ(button.GetState(), ButtonControl::DISABLED_STATE);
  Click(CORNER_X, CORNER_Y);
  // The count covers the whole test, so 1 also proves that the earlier press on the picture did
  // not reach the floor.
  EXPECT_EQ(Probe("floor")._presses, 1) << "a transparent pixel lets the press through";
  EXPECT_TRUE(Sounds().empty());
  button.Enable();
  EXPECT_EQ(button.GetState(), ButtonControl::NORMAL_STATE);
  EXPECT_TRUE(Sounds().empty());
  Root().MouseMove(IN_X, IN_Y);
  EXPECT_EQ(button.GetState(), ButtonControl::ACTIVE_STATE);
  EXPECT_EQ(LookAt(IN_X, IN_Y), samples::BUTTON_ACTIVE_COLOR);
}

TEST_F(ButtonControlTest, AButtonWithoutADisabledLookWorksUntilItIsDisabled) {
  // Leaving out disabledId gives a null _disabledTexture. That is accepted at loading, and the
  // lack of it matters first in Disable, which asserts before it changes the state.
  LoadOnFloor(ButtonElement("DisablingButton", 200, 200, "",
                            "normalId=\"normal\" activeId=\"active\" pressedId=\"pressed\""));
  auto& button = ChildOf<DisablingButton>("floor");
  Root().MouseMove(IN_X, IN_Y);
  Click(IN_X, IN_Y);
  Root().MouseMove(OFF_X, OFF_Y);
  EXPECT_EQ(Sounds(), (Played{"button_active", "button_pressed", "button_active"}));
  EXPECT_EQ(testsupport::CaptureFailure([&] { button.Disable(); }).Head(),
            "Assertion failed: _disabledTexture != NULL");
}

TEST_F(ButtonControlTest, ASoundsElementNamesBothSamples) {
  // The std::string is needed because two character pointers cannot be added.
  LoadOnFloor(ButtonElement("MessageButtonControl", 200, 200,
                            "<sounds activeId=\"hover\" pressedId=\"push\"/>" + std::string(CLICK_MESSAGE)));
  Root().MouseMove(IN_X, IN_Y);
  Click(IN_X, IN_Y);
  EXPECT_EQ(Sounds(), (Played{"hover", "push", "hover"}));
  // The sounds element may be left out, which gives "button_active" and "button_pressed", but once
  // present it must name both samples.
  EXPECT_TRUE(testsupport::CaptureFailure([this] {
                Build(ButtonElement("ButtonControl", 0, 0, "<sounds activeId=\"hover\"/>"));
              }).failed);
}

TEST_F(ButtonControlTest, AFlashingButtonPulsesTheActiveLookOverTheNormalOneWhileItRests) {
  LoadOnFloor(ButtonElement("ButtonControl", 200, 200, "<flashing period=\"1.0\" maxAlpha=\"0.5\"/>"));
  // Half a period after the first pulse began, the active look is at its peak alpha.
  Root().Update(1.0f);
  // The frame is drawn by hand from here on. LookAt would first advance the clock by 8 x 0.25 = 2
  // seconds and show a later moment than the chosen one.
  Root().Update(0.5f);
  Root().Draw();
  ReadBack();
  D3DCOLOR seen = At(IN_X, IN_Y);
  EXPECT_NE(seen, samples::BUTTON_NORMAL_COLOR);
  EXPECT_NE(seen, samples::BUTTON_ACTIVE_COLOR);
}

TEST_F(ButtonControlTest, AReceiverThatDestroysTheButtonLeavesTheReleaseClean) {
  auto& button = Build<MessageButtonControl>(ButtonElement("MessageButtonControl", 0, 0, CLICK_MESSAGE));
  // Empties the fixture's pointer while the button is still inside its own MouseUp, so the button
  // may not touch its members once the message is sent.
  _clicks.onMessage = [this](const std::string&) { _control = ObjectSmartPointer<Control>(); };
  Move(20, 10, false, false);
  ASSERT_TRUE(Press(false));
  ObjectSmartPointer<MouseUpEvent> event(new MouseUpEvent(true));
  // Called through the reference, as the receiver empties _control on the way. After this line the
  // reference is dangling, so the checks read the event and the fixture alone.
  button.MouseUp(WeakObjectSmartPointer<MouseUpEvent>(event));
  EXPECT_EQ(_clicks.messages.size(), 1u);
  EXPECT_TRUE(_control == NULL);
  EXPECT_FALSE(event->IsMouseCaptured());
}

TEST_F(ButtonControlTest, AReceiverThatReplacesTheScreenLeavesTheReleaseClean) {
  _clicks.onMessage = [this](const std::string&) { LoadTree(texturetest::ProbeElement("next", 0, 0, 800, 600)); };
  Root().MouseMove(IN_X, IN_Y);
  Click(IN_X, IN_Y);
  EXPECT_EQ(_clicks.messages.size(), 1u);
  EXPECT_FALSE(Root().IsMouseCaptured());
  Click(IN_X, IN_Y);
  // "next" did not exist when the first press was made, so the one press counted is that of the
  // second click.
  EXPECT_EQ(Probe("next")._presses, 1) << "the new screen takes the input";
}

using ButtonDeathTest = buttontest::ButtonTest;

TEST_F(ButtonDeathTest, FlashingWithBadValuesOrOneLookForBothEndsTheProcess) {
  struct Row {
    const char* flashing;
    const char* textures;
    const char* failure;
  };
  const char* const LOOKS = "normalId=\"normal\" activeId=\"active\" pressedId=\"pressed\"";
  // The failures are regular expressions, hence the escaped dots. Both ends of the maxAlpha range
  // are refused, and the tiny period is above zero yet below 0.001, so it tests the lower limit
  // itself. The last row uses one texture for the normal and the active look, leaving nothing to
  // pulse between.
  const Row rows[] = {
      {"period=\"1.0\" maxAlpha=\"1.0\"", LOOKS,
       "Error: The attribute \"maxAlpha\" of <flashing> is \"1\\.0\": it must be above 0 and below 1"},
      {"period=\"1.0\" maxAlpha=\"0.0\"", LOOKS,
       "Error: The attribute \"maxAlpha\" of <flashing> is \"0\\.0\": it must be above 0 and below 1"},
      {"period=\"0.0\" maxAlpha=\"0.5\"", LOOKS,
       "Error: The attribute \"period\" of <flashing> is \"0\\.0\": it must be between 0\\.001 and 86400"},
      {"period=\"1.401298e-045/0x00000001\" maxAlpha=\"0.5\"", LOOKS,
       "Error: The attribute \"period\" of <flashing> is \"1\\.401298e-045/0x00000001\": it must be between "
       "0\\.001 and 86400"},
      {"period=\"1.0\" maxAlpha=\"0.5\"", "normalId=\"normal\" activeId=\"normal\" pressedId=\"pressed\"",
       "base != extra"},
  };
  for (const Row& row : rows) {
    const std::string element =
        ButtonElement("ButtonControl", 0, 0, "<flashing " + std::string(row.flashing) + "/>", row.textures);
    // The statement runs in a child process, so its exit does not stop the loop. The expression is
    // matched against what the child writes to stderr.
    EXPECT_EXIT(Build(element), ::testing::ExitedWithCode(1), row.failure) << row.flashing;
  }
}

// Event sequences that the capture bookkeeping excludes; the state is forced where the delivery
// cannot reach it.
TEST_F(ButtonDeathTest, EventsThatTheStateTablesExcludeEndTheProcess) {
  struct Row {
    const char* what;
    std::function<void(DisablingButton&)> events;
    const char* failure;
  };
  using B = ButtonControl;
  // Brings the button to a press it holds itself: the hover makes it active, and the uncaptured
  // press is then taken. Move and Press work on the kept control, so the parameter is unused.
  auto held = [this](DisablingButton&) {
    Move(20, 10, false, false);
    Press(false);
  };
  // SetStateForTest changes _state alone and leaves the capture flag and the last mouse position
  // as they were, which is how the contradictory pairs arise. In the last row the move claimed
  // above leaves the button normal with the mouse over its picture, so an unclaimed press there
  // contradicts that move.
  const Row rows[] = {
      {"held, move in the active state",
       [&](DisablingButton& b) { held(b), b.SetStateForTest(B::ACTIVE_STATE), Move(20, 10, true, false); },
       "Assertion failed: false"},
      {"held, release in the active state",
       [&](DisablingButton& b) { held(b), b.SetStateForTest(B::ACTIVE_STATE), Release(true); },
       "Assertion failed: false"},
      {"active, another's press", [this](DisablingButton&) { Move(20, 10, false, false), Move(20, 10, true, false); },
       "Assertion failed: false"},
      {"pressed, another's press",
       [this](DisablingButton& b) { b.SetStateForTest(B::PRESSED_STATE), Move(20, 10, true, false); },
       "Assertion failed: false"},
      {"pressed, no press held",
       [this](DisablingButton& b) { b.SetStateForTest(B::PRESSED_STATE), Move(20, 10, false, false); },
       "Assertion failed: false"},
      {"pressed, press",
       [this](DisablingButton& b) { Move(300, 300, false, false), b.SetStateForTest(B::PRESSED_STATE), Press(false); },
       "Assertion failed: false"},
      {"no such state", [this](DisablingButton& b) { b.SetStateForTest(7), Move(20, 10, false, false); },
       "Assertion failed: false"},
      {"held, another press", [&](DisablingButton& b) { held(b), Press(true); },
       "Assertion failed: !_isMouseCapturedByThis"},
      {"held, uncaptured release", [&](DisablingButton& b) { held(b), Release(false); },
       "Assertion failed: !_isMouseCapturedByThis"},
      {"held, uncaptured move", [&](DisablingButton& b) { held(b), Move(20, 10, false, false); },
       "Assertion failed: !_isMouseCapturedByThis"},
      {"normal under the mouse, press",
       [this](DisablingButton&) { Move(20, 10, false, true), Press(false); },
       "Assertion failed: !IsMouseInNormalTexture()"},
  };
  for (const Row& row : rows) {
    // Build is part of the statement, so the child process makes the button and breaks it, and no
    // row inherits a forced state.
    EXPECT_EXIT(row.events(Build<DisablingButton>(ButtonElement("DisablingButton", 0, 0))),
                ::testing::ExitedWithCode(1), row.failure)
        << row.what;
  }
}

}  // namespace
