// MessageReceiver: an object reachable by name through the message server while it lives.
#pragma once

#include <string>

#include "core/ObjectSmartPointer.h"
#include "core/XmlElement.h"

class MessageReceiver : public virtual Interface {
 public:
  // Reads "messageReceiver"/"name" from the element and registers under it, unless it is "null".
  explicit MessageReceiver(WeakObjectSmartPointer<XmlElement> xe);
  // Unregisters, unless the name is "null".
  ~MessageReceiver() noexcept(false) override;

  // Both report a message the receiver does not serve; overrides hand unknown texts to these.
  virtual void AcceptMessage(const std::string& message);
  virtual std::string AcceptMessageWithReply(const std::string& message);

  const std::string& GetReceiverName() const { return _receiverName; }

 protected:
  std::string _receiverName;  // never empty; "null" = reachable only directly
};
