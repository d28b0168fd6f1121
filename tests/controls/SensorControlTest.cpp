// DragSensorControl and MouseHandledSensorControl: which moves count, the messages they send and their checks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/DragSensorControl.h"
#include "controls/MouseHandledSensorControl.h"
#include "gui/ControlFactory.h"
#include "gui/MessageServer.h"
#include "support/FailureCapture.h"
#include "support/ParsedXml.h"
#include "support/RecordingReceiver.h"

namespace {

using Messages = std::vector<std::string>;
using testsupport::RecordingReceiver;

// What a move does before the control under test sees it.
enum Before { UNTOUCHED, HANDLED, CONFIRMED };

// Builds a move at (10, 10) and marks it as a control in front of the sensor would have. HANDLED
// sets the handled flag alone; CONFIRMED also confirms the capture, and the tests here pass it
// with captured set to true.
ObjectSmartPointer<MouseMoveEvent> Move(bool captured, Before before = UNTOUCHED) {
  ObjectSmartPointer<MouseMoveEvent> event(new MouseMoveEvent(10, 10, captured));
  if (before == HANDLED) {
    event->SetMouseHandled();
  } else if (before == CONFIRMED) {
    event->ConfirmCapture();
    event->SetMouseHandled();
  }
  return event;
}

// Builds a sensor from text under the receiver name "sensor". The tests arm and disarm it by
// messages and hand it moves directly, so no parent or container takes part in the delivery.
class DragSensorTest : public testsupport::LogInTempFolder {
 protected:
  ~DragSensorTest() noexcept override {}
  void SetUp() override {
    LogInTempFolder::SetUp();
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(
        "<DragSensorControl><position x=\"5\" y=\"5\"/><messageReceiver name=\"sensor\"/></DragSensorControl>");
    _control = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), xe);
    xe->CheckAllVisited();
    // Borrowed from _control, so it is valid until TearDown releases the control.
    _sensor = _control.DynamicCast<DragSensorControl>()._object;
  }
  void TearDown() override {
    // The control goes while the log folder of the base fixture still stands. The receiver is a
    // member of the fixture, so it outlives the sensor.
    _control = ObjectSmartPointer<Control>();
    LogInTempFolder::TearDown();
  }

  // Goes through the message server by name, as a message from another control would. It is
  // static, so lambdas can call it without capturing the fixture.
  static void Send(const std::string& message) { MessageServer::SendMessage("sensor", message); }
  void Deliver(ObjectSmartPointer<MouseMoveEvent> event) { _sensor->MouseMove(event); }

  // Declared before _field, because the reference is bound to the object this pointer owns.
  std::unique_ptr<RecordingReceiver> _receiver = std::make_unique<RecordingReceiver>("field");
  RecordingReceiver& _field = *_receiver;
  ObjectSmartPointer<Control> _control;
  DragSensorControl* _sensor = nullptr;
};

// The text is split at the first slash after "on ": "field" is the receiver, and "drag started /
// over a/b" arrives with its later slashes intact. Sending disarms the sensor, so the second move
// under the same press adds nothing.
TEST_F(DragSensorTest, TheFirstMoveUnderAHeldPressSendsTheWholeMessageOnce) {
  Send("on field/drag started / over a/b");
  Deliver(Move(true));
  EXPECT_EQ(_field.messages, Messages{"drag started / over a/b"});
  EXPECT_FALSE(_sensor->IsArmed());
  Deliver(Move(true));
  EXPECT_EQ(_field.messages.size(), 1u);
}

// Key, character, wheel and right button events derive from the move event and reach the sensor
// through MouseMove, so under a held press each of them sets it off as a plain move does.
TEST_F(DragSensorTest, EveryEventOfTheMoveSlotCounts) {
  std::vector<ObjectSmartPointer<MouseMoveEvent>> events = {
      ObjectSmartPointer<MouseMoveEvent>(new KeyDownEvent(1, 1, true, 65)),
      ObjectSmartPointer<MouseMoveEvent>(new CharEvent(1, 1, true, 'a')),
      ObjectSmartPointer<MouseMoveEvent>(new MouseWheelEvent(1, 1, true, true)),
      ObjectSmartPointer<MouseMoveEvent>(new RightButtonDownEvent(1, 1, true)),
  };
  for (ObjectSmartPointer<MouseMoveEvent>& event : events) {
    // Armed anew for each event, since one sending uses the arming up. Four events therefore give
    // four messages.
    Send("on field/m");
    Deliver(event);
  }
  EXPECT_EQ(_field.messages, Messages(4, "m"));
}

// Three moves that must not count: one without a press, one already handled, and one handled with
// its capture confirmed.
TEST_F(DragSensorTest, MovesWithoutAPressOrAlreadyHandledLeaveItArmed) {
  Send("on field/m");
  Deliver(Move(false));
  Deliver(Move(true, HANDLED));
  Deliver(Move(true, CONFIRMED));
  EXPECT_TRUE(_field.messages.empty());
  EXPECT_TRUE(_sensor->IsArmed());
  // An ordinary move under a press still sends the message, which shows that the ignored moves
  // left the stored receiver and text as they were.
  Deliver(Move(true));
  EXPECT_EQ(_field.messages, Messages{"m"});
}

// "off" carries the name of the receiver the sensor was armed for, and after it a move that would
// have counted sends nothing.
TEST_F(DragSensorTest, OffDisarmsAndNothingIsSent) {
  Send("on field/m");
  Send("off field");
  Deliver(Move(true));
  EXPECT_TRUE(_field.messages.empty());
  EXPECT_FALSE(_sensor->IsArmed());
}

// The sensor has to clear its state before it sends. Otherwise the "on" from within the handler
// would meet the check that no receiver is set, or the new arming would be wiped once the handler
// returned.
TEST_F(DragSensorTest, TheReceiverMayArmTheSensorAgainFromItsHandler) {
  int rearms = 1;
  _field.onMessage = [&rearms](const std::string&) {
    // Arms again just once: rearms is 1 at "first" and 0 at "again", so the second message leaves
    // the sensor disarmed.
    if (rearms-- > 0) {
      Send("on field/again");
    }
  };
  Send("on field/first");
  Deliver(Move(true));
  EXPECT_TRUE(_sensor->IsArmed());
  Deliver(Move(true));
  EXPECT_EQ(_field.messages, (Messages{"first", "again"}));
  EXPECT_FALSE(_sensor->IsArmed());
}

// With the prefix "post:" the move puts the message in the posted queue, so the receiver has
// nothing until ProcessPostedMessages runs.
TEST_F(DragSensorTest, APostedReceiverGetsTheMessageWhenThePostedQueueRuns) {
  Send("on post:field/later");
  Deliver(Move(true));
  EXPECT_TRUE(_field.messages.empty());
  MessageServer::ProcessPostedMessages();
  EXPECT_EQ(_field.messages, Messages{"later"});
}

// In each case the last message is the one expected to fail; a message before it sets up the state
// the check needs. "on field/a" followed by "off other", for example, fails because the names
// differ.
TEST_F(DragSensorTest, BadMessagesFailTheirChecks) {
  struct Case {
    std::vector<std::string> messages;
    const char* failure;  // null: any report
  };
  const Case cases[] = {
      {{"on field/a", "on field/b"}, "Assertion failed: _receiverName.empty()"},
      {{"on field"}, "Assertion failed: slashPos != std::string::npos"},
      {{"on /m"}, "Assertion failed: !_receiverName.empty()"},
      {{"on field/"}, "Assertion failed: !_message.empty()"},
      {{"off field"}, "Assertion failed: !_receiverName.empty()"},
      {{"on field/a", "off other"}, "Assertion failed: message == _receiverName"},
      {{"start"}, nullptr},  // not served: reported by the base receiver
  };
  for (const Case& c : cases) {
    testsupport::ReportedFailure failure = testsupport::CaptureFailure([&c] {
      for (const std::string& message : c.messages) {
        Send(message);
      }
    });
    EXPECT_TRUE(failure.failed) << c.messages.back();
    if (c.failure != nullptr) {
      EXPECT_EQ(failure.Head(), c.failure) << c.messages.back();
    }
    // A case may leave the sensor armed, as the accepted "on field/a" does, and the next "on"
    // would then fail for the wrong reason. The valid messages of the table all name "field", so
    // "off field" matches.
    if (_sensor->IsArmed()) {
      Send("off field");
    }
  }
}

// A child of the sensor that takes the moves the test tells it to take.
class Taker : public Control {
 public:
  Taker(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe) : Control(parent, xe) {}
  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override { IgnoreMouse(event); }
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) override { IgnoreMouse(event); }
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override {
    // Confirms a capture just when there is one and no control has confirmed it yet, so an event
    // made with CONFIRMED passes through unchanged.
    if (Confirms() && event->IsMouseCaptured() && !event->IsCaptureConfirmed()) {
      event->ConfirmCapture();
    }
    if (Handles() && !event->IsMouseHandled()) {
      event->SetMouseHandled();
    }
  }
  void Draw() override {}
  void Update(float) override {}
  // Static, because the factory builds the child from text and the test holds no pointer to it.
  // The flags outlive a test, so SetUp resets them.
  static bool& Handles() {
    static bool handles;
    return handles;
  }
  static bool& Confirms() {
    static bool confirms;
    return confirms;
  }
};

// Builds a sensor with one Taker inside and records what it sends to "hover": "light" when a child
// becomes active, "dim" when that ends.
class MouseHandledSensorTest : public testsupport::LogInTempFolder {
 protected:
  ~MouseHandledSensorTest() noexcept override {}
  void SetUp() override {
    LogInTempFolder::SetUp();
    // Registered before Build, whose text names the class, and unregistered in TearDown after the
    // control is gone.
    ControlFactory::RegisterControl("Taker", &ControlFactory::Construct<Taker>);
    Taker::Handles() = false;
    Taker::Confirms() = false;
    Build("hover");
  }
  void TearDown() override {
    _control = ObjectSmartPointer<Control>();
    ControlFactory::UnregisterControl("Taker");
    LogInTempFolder::TearDown();
  }

  // The new control is created before the assignment releases the one it replaces. The receiver
  // name is a parameter so that a test can name one that does not exist.
  void Build(const std::string& receiver) {
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(
        "<MouseHandledSensorControl><position x=\"0\" y=\"0\"/><children><Taker><position x=\"0\" y=\"0\"/></Taker>"
        "</children><message receiver=\"" +
        receiver + "\" active=\"light\" normal=\"dim\"/></MouseHandledSensorControl>");
    _control = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), xe);
    xe->CheckAllVisited();
    _sensor = _control.DynamicCast<MouseHandledSensorControl>()._object;
  }
  void Deliver(ObjectSmartPointer<MouseMoveEvent> event) { _sensor->MouseMove(event); }

  // Owned by pointer so that a test can destroy the receiver before the sensor. _hover must not be
  // used after that.
  std::unique_ptr<RecordingReceiver> _receiver = std::make_unique<RecordingReceiver>("hover");
  RecordingReceiver& _hover = *_receiver;
  ObjectSmartPointer<Control> _control;
  MouseHandledSensorControl* _sensor = nullptr;
};

// The sensor compares the event before and after its children have seen it. A handled flag that
// was already set does not count, and under a press the capture must also be confirmed during the
// call.
TEST_F(MouseHandledSensorTest, AMoveCountsWhenAChildHandledItDuringThisCall) {
  struct Case {
    bool captured;
    Before before;
    bool handles, confirms;
    bool active;
    const char* what;
  };
  const Case cases[] = {
      {false, UNTOUCHED, true, false, true, "a child takes the hover"},
      {false, UNTOUCHED, false, false, false, "no child takes it"},
      {false, HANDLED, true, false, false, "a control in front took it first"},
      {true, UNTOUCHED, true, true, true, "a child holds the press and confirms it"},
      {true, UNTOUCHED, true, false, false, "handled under a press nobody here confirmed"},
      {true, CONFIRMED, true, true, false, "the press is held outside the sensor"},
  };
  for (const Case& c : cases) {
    Taker::Handles() = c.handles;
    Taker::Confirms() = c.confirms;
    _hover.messages.clear();
    Deliver(Move(c.captured, c.before));
    EXPECT_EQ(_sensor->IsChildActive(), c.active) << c.what;
    EXPECT_EQ(_hover.messages, c.active ? Messages{"light"} : Messages{}) << c.what;
    // A free move that no child takes ends the active state, adding "dim" where "light" was sent
    // and nothing elsewhere. It also leaves the sensor idle for the next row.
    Taker::Handles() = false;
    Deliver(Move(false));
    EXPECT_EQ(_hover.messages, c.active ? (Messages{"light", "dim"}) : Messages{}) << c.what;
  }
}

// Messages mark changes of state, not moves: five moves with the child on, on, off, off, on give
// three messages.
TEST_F(MouseHandledSensorTest, MessagesAlternateAndRepeatedHoverSendsOnce) {
  Taker::Handles() = true;
  Deliver(Move(false));
  Deliver(Move(false));
  Taker::Handles() = false;
  Deliver(Move(false));
  Deliver(Move(false));
  Taker::Handles() = true;
  Deliver(Move(false));
  EXPECT_EQ(_hover.messages, (Messages{"light", "dim", "light"}));
}

// The sensor sends its normal message as it is destroyed, so the receiver is not left showing the
// active state.
TEST_F(MouseHandledSensorTest, DestroyingItWhileAChildIsActiveSendsNormal) {
  Taker::Handles() = true;
  Deliver(Move(false));
  _control = ObjectSmartPointer<Control>();
  EXPECT_EQ(_hover.messages, (Messages{"light", "dim"}));
}

TEST_F(MouseHandledSensorTest, DestroyingItWithoutAnActiveChildSendsNothing) {
  _control = ObjectSmartPointer<Control>();
  EXPECT_TRUE(_hover.messages.empty());
}

// A screen that goes as a whole may take the receiver with it before the sensor.
TEST_F(MouseHandledSensorTest, AReceiverGoneBeforeTheSensorIsSkippedWithALogLine) {
  Taker::Handles() = true;
  Deliver(Move(false));
  // The sensor is active at this point, so its destruction has a "dim" to send and finds no
  // receiver for it. That must end in a log line and not in a failure.
  _receiver.reset();
  testsupport::ReportedFailure failure = testsupport::CaptureFailure([this] { _control = ObjectSmartPointer<Control>(); });
  EXPECT_FALSE(failure.failed) << failure.message;
  EXPECT_NE(_folder.Read("log.htm").find("Message 'dim' to 'hover' dropped"), std::string::npos);
}

TEST_F(MouseHandledSensorTest, AnUnknownReceiverWhileRunningIsStillADataError) {
  // Building succeeds, since the receiver is looked up when a message is sent. The first active
  // move is what reports the missing name.
  Build("nobody");
  Taker::Handles() = true;
  testsupport::ReportedFailure failure = testsupport::CaptureFailure([this] { Deliver(Move(false)); });
  EXPECT_EQ(failure.Head(), "Error: Message receiver 'nobody' not found");
}

TEST_F(MouseHandledSensorTest, TheMessageElementIsRequired) {
  testsupport::ReportedFailure failure = testsupport::CaptureFailure([] {
    ObjectSmartPointer<XmlElement> xe =
        testsupport::ParseElement("<MouseHandledSensorControl><position x=\"0\" y=\"0\"/></MouseHandledSensorControl>");
    ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), xe);
  });
  EXPECT_EQ(failure.Head(),
            "Error: <MouseHandledSensorControl> holds no <message> (an element made in "
            "memory, read from no file)");
}

}  // namespace
