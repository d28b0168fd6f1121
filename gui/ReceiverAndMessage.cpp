// ReceiverAndMessage: reading the pair with its place, the check that needs no receiver, and sending it.
#include "gui/ReceiverAndMessage.h"

#include "core/DataChecks.h"
#include "gui/MessageServer.h"

namespace {

// Refuses, at xe's place and against messageAttribute, a pair that the receiver "null" would refuse.
// The rule is tested before the report's words are made: every wrapped definition reads two pairs.
void CheckNullTakesIt(const WeakObjectSmartPointer<XmlElement>& xe, const AddressedMessage& pair,
                      const char* messageAttribute) {
  if (MessageServer::NullRefuses(pair.receiver, pair.message)) {
    ReportBadAttribute(xe, messageAttribute, "\"null\" when the receiver is \"null\"");
  }
}

}  // namespace

void AddressedMessage::Send() const {
  MessageServer::SendMessage(receiver, message, origin);
}

// Each reader builds the pair where it is returned, so that each text is moved once.
AddressedMessage ReadReceiverAndMessage(const WeakObjectSmartPointer<XmlElement>& xe, const char* receiverAttribute,
                                        const char* messageAttribute) {
  Assert(xe != NULL);
  AddressedMessage pair{xe->GetStringAttribute(receiverAttribute), xe->GetStringAttribute(messageAttribute),
                        MessageOrigin::Of(xe)};
  CheckNullTakesIt(xe, pair, messageAttribute);
  return pair;
}

AddressedMessage ReadMessageAndReceiver(const WeakObjectSmartPointer<XmlElement>& xe, const char* messageAttribute,
                                        const char* receiverAttribute) {
  Assert(xe != NULL);
  AddressedMessage pair;
  pair.message = xe->GetStringAttribute(messageAttribute);
  pair.receiver = xe->GetStringAttribute(receiverAttribute);
  pair.origin = MessageOrigin::Of(xe);
  CheckNullTakesIt(xe, pair, messageAttribute);
  return pair;
}

ReceiverAndMessage::ReceiverAndMessage(WeakObjectSmartPointer<XmlElement> xe) : _sent(ReadReceiverAndMessage(xe)) {}
