// FieldStatisticStandIn: "continue" sends the answer; anything else is the base receiver's.
#include "game/match3/FieldStatisticStandIn.h"

#include "core/AssertionFailed.h"

// Turns the message "continue" into the one answer configured in the required "answer" child,
// which is read once at construction. Each "continue" sends that answer again; nothing is
// remembered between messages, and other messages go to MessageReceiver.
FieldStatisticStandIn::FieldStatisticStandIn(WeakObjectSmartPointer<Control> parent,
                                             WeakObjectSmartPointer<XmlElement> xe)
    : MouseTransparentControl(parent, xe), MessageReceiver(xe) {
  WeakObjectSmartPointer<XmlElement> answer = xe->GetFirstChildElement("answer");
  Assert(answer != NULL);
  _answer = ObjectSmartPointer<ReceiverAndMessage>(new ReceiverAndMessage(answer));
}

void FieldStatisticStandIn::AcceptMessage(const std::string& message) {
  if (message == "continue") {
    _answer->Send();
  } else {
    MessageReceiver::AcceptMessage(message);
  }
}
