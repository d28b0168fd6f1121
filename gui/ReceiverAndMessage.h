// ReceiverAndMessage: a receiver name and a message written in XML, sent when something happens.
#pragma once

#include <string>

#include "core/ObjectSmartPointer.h"
#include "core/XmlElement.h"
#include "gui/MessageOrigin.h"

// A receiver and a message as the data gives them, with where it gives them, which a failed delivery
// names.
struct AddressedMessage {
  std::string receiver;
  std::string message;
  MessageOrigin origin;

  // Sends with the server's routing, prefixes included, and the origin.
  void Send() const;
};

// The readers of a receiver and its message from an element, which every control and definition that
// reads such a pair uses: each reads the two attributes (required) in the order of its name, keeps the
// element's place as the origin, and refuses at once, as a bad attribute at that place, a message that
// any delivery would refuse: one other than "null" to the receiver "null".
AddressedMessage ReadReceiverAndMessage(const WeakObjectSmartPointer<XmlElement>& xe,
                                        const char* receiverAttribute = "receiver",
                                        const char* messageAttribute = "message");
AddressedMessage ReadMessageAndReceiver(const WeakObjectSmartPointer<XmlElement>& xe,
                                        const char* messageAttribute = "value",
                                        const char* receiverAttribute = "receiver");

// The pair of an element's attributes "receiver" and "message", as an object that definitions and
// controls hold by pointer.
class ReceiverAndMessage : public virtual Interface {
 public:
  explicit ReceiverAndMessage(WeakObjectSmartPointer<XmlElement> xe);
  ~ReceiverAndMessage() noexcept(false) override = default;

  void Send() const { _sent.Send(); }

 private:
  AddressedMessage _sent;
};
