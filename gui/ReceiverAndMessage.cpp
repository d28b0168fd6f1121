// ReceiverAndMessage: reading the pair and sending it.
#include "gui/ReceiverAndMessage.h"

#include "gui/MessageServer.h"

ReceiverAndMessage::ReceiverAndMessage(WeakObjectSmartPointer<XmlElement> xe) {
  Assert(xe != NULL);
  _receiver = xe->GetStringAttribute("receiver");
  _message = xe->GetStringAttribute("message");
}

void ReceiverAndMessage::Send() {
  MessageServer::SendMessage(_receiver, _message);
}
