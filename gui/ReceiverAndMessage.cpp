// ReceiverAndMessage: reading the pair with its place, the check that needs no receiver, and sending it.
#include "gui/ReceiverAndMessage.h"

#include "core/DataChecks.h"
#include "gui/MessageServer.h"

namespace {

// Which of the two attributes is read first, so that of two missing ones the first is told.
enum class ReadFirst { RECEIVER, MESSAGE };

// The pair read in that order, with xe's place; a pair the receiver "null" refuses is reported against
// messageAttribute. The pair is built where it is returned, so that each text is moved once, and the
// rule is tested before the report's words are made: every wrapped definition reads two pairs.
AddressedMessage ReadPair(const WeakObjectSmartPointer<XmlElement>& xe, const char* receiverAttribute,
                          const char* messageAttribute, ReadFirst first) {
  Assert(xe != NULL);
  AddressedMessage pair;
  if (first == ReadFirst::RECEIVER) {
    pair.receiver = xe->GetStringAttribute(receiverAttribute);
  }
  pair.message = xe->GetStringAttribute(messageAttribute);
  if (first == ReadFirst::MESSAGE) {
    pair.receiver = xe->GetStringAttribute(receiverAttribute);
  }
  pair.origin = MessageOrigin::Of(xe);
  RequireAttribute(xe, messageAttribute, !MessageServer::NullRefuses(pair.receiver, pair.message),
                   "\"null\" when the receiver is \"null\"");
  return pair;
}

}  // namespace

void AddressedMessage::Send() const {
  MessageServer::SendMessage(receiver, message, origin);
}

AddressedMessage ReadReceiverAndMessage(const WeakObjectSmartPointer<XmlElement>& xe, const char* receiverAttribute,
                                        const char* messageAttribute) {
  return ReadPair(xe, receiverAttribute, messageAttribute, ReadFirst::RECEIVER);
}

AddressedMessage ReadMessageAndReceiver(const WeakObjectSmartPointer<XmlElement>& xe, const char* messageAttribute,
                                        const char* receiverAttribute) {
  return ReadPair(xe, receiverAttribute, messageAttribute, ReadFirst::MESSAGE);
}

ReceiverAndMessage::ReceiverAndMessage(WeakObjectSmartPointer<XmlElement> xe) : _sent(ReadReceiverAndMessage(xe)) {}
