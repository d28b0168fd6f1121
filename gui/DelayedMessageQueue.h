// DelayedMessageQueue: a control's messages sent after a delay, counted down by the control's Update.
#pragma once

#include <list>
#include <string>

#include "gui/ReceiverAndMessage.h"

class DelayedMessageQueue {
 public:
  struct DelayedMessage {
    AddressedMessage sent;
    float delay;  // seconds still to wait
  };

  // A message of the engine's own code.
  void Add(const std::string& receiver, const std::string& message, float delay);
  // A message that data gives, sent with its origin.
  void Add(const AddressedMessage& sent, float delay);
  // Sends what is due, in the order added; a record added by a receiver meanwhile is counted down
  // by the same walk. A receiver must not destroy the queue's owner while the walk runs.
  void Update(float dt);
  bool IsEmpty() const { return _messages.empty(); }
  // What waits, in the order added, for an owner that saves it.
  const std::list<DelayedMessage>& GetMessages() const { return _messages; }

 private:
  // A list, so that appending during the walk leaves the walk's position valid.
  std::list<DelayedMessage> _messages;
};
