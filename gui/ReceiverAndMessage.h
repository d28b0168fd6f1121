// ReceiverAndMessage: a receiver name and a message written in XML, sent when something happens.
#pragma once

#include <string>

#include "core/ObjectSmartPointer.h"
#include "core/XmlElement.h"

class ReceiverAndMessage : public virtual Interface {
 public:
  // Reads the required attributes "receiver" and "message", in that order, as written.
  explicit ReceiverAndMessage(WeakObjectSmartPointer<XmlElement> xe);
  ~ReceiverAndMessage() noexcept(false) override = default;

  // Sends the message with the server's routing, prefixes included.
  void Send();

  std::string _receiver;
  std::string _message;
};
