// ReminderControl: the countdown from "set delay ", one send, re-arming from the handler, the order checks.
#include "controls/ReminderControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/XmlDocumentRead.h"
#include "gui/ControlFactory.h"
#include "gui/MessageServer.h"
#include "support/FailureCapture.h"
#include "support/ParsedXml.h"
#include "support/RecordingReceiver.h"

namespace {

using testsupport::RecordingReceiver;

// Drives a reminder through the message server and through direct updates, and checks what reaches
// a recording receiver named "GameField". SetUp builds the control from XML under the name
// "fieldReminder". A reminder is armed by three messages in a fixed order, the delay, the message
// and the receiver, and Update then counts down and sends once. A time to send of 0 means idle,
// the state in which a new delay is accepted. Wrong orders end the process and are run in death
// tests, while failures whose full text matters are captured in place.
class ReminderControlTest : public testsupport::LogInTempFolder {
 protected:
  void SetUp() override {
    LogInTempFolder::SetUp();
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(
        "<ReminderControl><position x=\"0\" y=\"0\"/><messageReceiver name=\"fieldReminder\"/></ReminderControl>");
    _controls.push_back(ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), xe));
    xe->CheckAllVisited();
    // A plain pointer without ownership: it is valid as long as _controls holds the control, that
    // is, until TearDown.
    _reminder = _controls.back().DynamicCast<ReminderControl>()._object;
  }

  // The delay has to come first, because the other two messages are refused while no countdown
  // runs. The reminder must be idle when this is called.
  static void Arm(const std::string& delay) {
    MessageServer::SendMessage("fieldReminder", "set delay " + delay);
    MessageServer::SendMessage("fieldReminder", "set message Reshufle");
    MessageServer::SendMessage("fieldReminder", "report to GameField");
  }

  void TearDown() override {
    // The reminder goes while the fixture below it is still set up; after this _reminder must not
    // be used.
    _controls.clear();
    LogInTempFolder::TearDown();
  }

  // Held through the standard containers, whose destructors do not throw.
  std::unique_ptr<RecordingReceiver> _receiver = std::make_unique<RecordingReceiver>("GameField");
  // Bound through _receiver, so it has to be declared after it.
  RecordingReceiver& _field = *_receiver;
  std::vector<ObjectSmartPointer<Control>> _controls;
  ReminderControl* _reminder = nullptr;
};

TEST_F(ReminderControlTest, SendsOnceWhenTheDelayFromSetDelayHasPassed) {
  MessageServer::SendMessage("fieldReminder", "set delay 2.2");
  _reminder->Update(1.0f);  // the countdown runs while the rest is being set
  MessageServer::SendMessage("fieldReminder", "set message Reshufle");
  MessageServer::SendMessage("fieldReminder", "report to GameField");
  // 2.2 less two updates of 1.0 leaves about 0.2, so nothing may have been sent yet.
  _reminder->Update(1.0f);
  EXPECT_TRUE(_field.messages.empty());
  _reminder->Update(0.25f);  // overshoots by 0.05 s, which is dropped
  EXPECT_EQ(_field.messages, std::vector<std::string>{"Reshufle"});
  EXPECT_EQ(_reminder->GetTimeToSend(), 0.0f);
  // An idle reminder lets time pass without sending again and without complaining that it has no
  // receiver.
  _reminder->Update(5.0f);
  EXPECT_EQ(_field.messages.size(), 1u);
  // Idle again: a new reminder may be armed.
  Arm("0.5");
  // An update exactly as long as the delay is enough to send.
  _reminder->Update(0.5f);
  EXPECT_EQ(_field.messages.size(), 2u);
}

TEST_F(ReminderControlTest, TheReceiverMayArmTheReminderAgainFromItsHandler) {
  // Lets the handler arm the reminder for the first message only. Without the limit each delivery
  // would arm the next one and the reminder would not become idle.
  int rearms = 1;
  _field.onMessage = [&rearms](const std::string&) {
    if (rearms-- > 0) {
      Arm("1.0");
    }
  };
  Arm("1.0");
  // The handler runs inside this update. The reminder must have cleared its delay, message and
  // receiver before it sends: otherwise Arm would fail the order checks, or a later clearing would
  // wipe out the new countdown.
  _reminder->Update(1.0f);
  EXPECT_EQ(_field.messages.size(), 1u);
  // The full second is left, so the update that is still running takes nothing off the new delay.
  EXPECT_EQ(_reminder->GetTimeToSend(), 1.0f);
  _reminder->Update(1.0f);
  EXPECT_EQ(_field.messages.size(), 2u);
  EXPECT_EQ(_reminder->GetTimeToSend(), 0.0f);
}

TEST_F(ReminderControlTest, QueriesAndOtherMessagesAreNotServed) {
  EXPECT_TRUE(testsupport::CaptureFailure([] { MessageServer::SendMessage("fieldReminder", "cancel"); }).failed);
  // The text is a valid command, but it is sent as a query, which the reminder refuses; the check
  // below shows that it armed nothing.
  EXPECT_TRUE(testsupport::CaptureFailure([] { MessageServer::SendMessageReply("fieldReminder", "set delay 1.0"); }).failed);
  EXPECT_EQ(_reminder->GetTimeToSend(), 0.0f);
}

// 0 marks an idle reminder, and a countdown longer than a day is none a screen means.
TEST_F(ReminderControlTest, ADelayOutsideAMillisecondToADayIsToldInWordsUnderItsDelivery) {
  // The first text is what is sent, the second is the number as the failure prints it: "0.0" is
  // read and told as 0.
  const std::pair<const char*, const char*> delays[] = {
      {"0.0", "0"}, {"-1.0", "-1"}, {"0.0005", "0.0005"}, {"86400.5", "86400.5"}};
  for (const auto& delay : delays) {
    const testsupport::ReportedFailure failure = testsupport::CaptureFailure(
        [&] { MessageServer::SendMessage("fieldReminder", std::string("set delay ") + delay.first); });
    EXPECT_EQ(failure.Head(),
              std::string("Error: The value \"set delay\" is ") + delay.second + ": it must be between 0.001 and 86400");
    // The delivery line repeats the text as it was sent, so it is compared with the first form.
    EXPECT_NE(failure.message.find(std::string("\nWhile delivering \"set delay ") + delay.first +
                                   "\" to \"fieldReminder\""),
              std::string::npos)
        << failure.message;
  }
  // Arming works only from idle, so this also shows that the refused delays left nothing behind.
  // Both ends of the range are accepted.
  Arm("0.001");
  _reminder->Update(0.001f);
  Arm("86400.0");
  _reminder->Update(86400.0f);
  EXPECT_EQ(_field.messages.size(), 2u) << "a millisecond and a day are delays";
}

// Where "set delay " came from is where the reminder was armed: its message names it when it fails.
TEST_F(ReminderControlTest, ItsMessageIsNamedAsArmedFromWhereItsDelayCameFrom) {
  _folder.Write("arm.xml", "<pairs>\n\n  <pair receiver=\"fieldReminder\" message=\"set delay 1.0\"/>\n</pairs>\n");
  ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(_folder.File("arm.xml")));
  WeakObjectSmartPointer<XmlElement> pair = document->GetRoot()->GetFirstChildElement();
  pair->MarkAllVisited();
  // The second case has an empty origin, and nothing may then be added after the receiver's name.
  const std::pair<MessageOrigin, std::string> cases[] = {
      {MessageOrigin::Of(pair), ", armed from \"" + _folder.File("arm.xml") + "\", line 3"},
      {MessageOrigin(), ""},
  };
  for (const auto& c : cases) {
    // The origin goes along with the delay alone; the two messages after it are sent without one.
    // An unknown receiver is accepted here and fails at delivery.
    MessageServer::SendMessage("fieldReminder", "set delay 1.0", c.first);
    MessageServer::SendMessage("fieldReminder", "set message Reshufle");
    MessageServer::SendMessage("fieldReminder", "report to Nobody");
    // The second case can arm again after this failure, so the state is cleared even when the
    // delivery fails.
    const testsupport::ReportedFailure failure = testsupport::CaptureFailure([&] { _reminder->Update(1.0f); });
    EXPECT_EQ(failure.Head(), "Error: Message receiver 'Nobody' not found");
    const std::string delivery = "\nWhile delivering \"Reshufle\" to \"Nobody\"" + c.second;
    // Compares the end of the message, so that extra text after the receiver's name would show up.
    // The minimum keeps the unsigned subtraction from wrapping around when the message is shorter
    // than expected; the whole message is then compared.
    EXPECT_EQ(failure.message.substr(failure.message.size() - std::min(failure.message.size(), delivery.size())),
              delivery);
  }
}

TEST_F(ReminderControlTest, MessagesOutOfOrderEndTheProcess) {
  struct Case {
    std::vector<std::string> messages;
    float update;  // an update after the messages, when positive
    const char* failure;
  };
  // Each row stops at its last step. An empty text after "set message " or "report to " is refused
  // like a missing one, and the rows with an update let the countdown end with no receiver or an
  // unknown one.
  const Case cases[] = {
      {{"set message Reshufle"}, 0, "_timeToSend > 0"},
      {{"report to GameField"}, 0, "_timeToSend > 0"},
      {{"set delay 0.0"}, 0, "The value \"set delay\" is 0: it must be between 0.001 and 86400"},
      {{"set delay 1.0", "set delay 1.0"}, 0, "_timeToSend == 0"},
      {{"set delay 1.0", "set message "}, 0, "_message != \"\""},
      {{"set delay 1.0", "set message a", "set message b"}, 0, "_message == \"\""},
      {{"set delay 1.0", "report to GameField"}, 0, "_message != \"\""},
      {{"set delay 1.0", "set message a", "report to "}, 0, "_receiver != \"\""},
      {{"set delay 1.0", "set message a", "report to GameField", "report to GameField"}, 0, "_receiver == \"\""},
      {{"set delay 1.0", "set message a"}, 1.0f, "_receiver != \"\""},
      {{"set delay 1.0", "set message a", "report to Nobody"}, 1.0f, "Message receiver 'Nobody' not found"},
  };
  for (const Case& c : cases) {
    // Every case runs in a child process, so the reminder of this process stays idle and each row
    // starts from the same state.
    EXPECT_EXIT(
        {
          for (const std::string& message : c.messages) {
            MessageServer::SendMessage("fieldReminder", message);
          }
          if (c.update > 0) {
            _reminder->Update(c.update);
          }
        },
        ::testing::ExitedWithCode(1), c.failure)
        << c.messages.back();
  }
  EXPECT_EXIT(
      {
        Arm("1.0");
        _reminder->Update(0.0f);
      },
      ::testing::ExitedWithCode(1), "dt > 0");
}

}  // namespace
