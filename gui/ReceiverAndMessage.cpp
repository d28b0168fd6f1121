// ReceiverAndMessage: reading the pair with its place, the check that needs no receiver, and sending it.
#include "gui/ReceiverAndMessage.h"

#include <utility>

#include "core/DataChecks.h"
#include "gui/MessageServer.h"

namespace {

// The pair read, with xe's place; a pair the receiver "null" refuses is reported against messageAttribute.
AddressedMessage Checked(WeakObjectSmartPointer<XmlElement> xe, std::string receiver, std::string message,
                         const char* messageAttribute) {
  RequireAttribute(xe, messageAttribute, !MessageServer::NullRefuses(receiver, message),
                   "\"null\" when the receiver is \"null\"");
  return AddressedMessage{std::move(receiver), std::move(message), MessageOrigin::Of(xe)};
}

}  // namespace

void AddressedMessage::Send() const {
  MessageServer::SendMessage(receiver, message, origin);
}

AddressedMessage ReadReceiverAndMessage(WeakObjectSmartPointer<XmlElement> xe, const char* receiverAttribute,
                                        const char* messageAttribute) {
  Assert(xe != NULL);
  std::string receiver = xe->GetStringAttribute(receiverAttribute);
  std::string message = xe->GetStringAttribute(messageAttribute);
  return Checked(xe, std::move(receiver), std::move(message), messageAttribute);
}

AddressedMessage ReadMessageAndReceiver(WeakObjectSmartPointer<XmlElement> xe, const char* messageAttribute,
                                        const char* receiverAttribute) {
  Assert(xe != NULL);
  std::string message = xe->GetStringAttribute(messageAttribute);
  std::string receiver = xe->GetStringAttribute(receiverAttribute);
  return Checked(xe, std::move(receiver), std::move(message), messageAttribute);
}

ReceiverAndMessage::ReceiverAndMessage(WeakObjectSmartPointer<XmlElement> xe) : _sent(ReadReceiverAndMessage(xe)) {}
