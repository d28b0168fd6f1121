// DelayedMessageQueue: the count-down walk. Pending records are dropped unsent with the queue.
#include "gui/DelayedMessageQueue.h"

void DelayedMessageQueue::Add(const std::string& receiver, const std::string& message, float delay) {
  Add(AddressedMessage{receiver, message, MessageOrigin()}, delay);
}

void DelayedMessageQueue::Add(const AddressedMessage& sent, float delay) {
  _messages.push_back(DelayedMessage{sent, delay});
}

void DelayedMessageQueue::Update(float dt) {
  for (auto record = _messages.begin(); record != _messages.end();) {
    record->delay -= dt;
    if (record->delay <= 0) {
      // Sent from its place in the list, which stays: the send may append to the list, never remove from it.
      record->sent.Send();
      record = _messages.erase(record);
    } else {
      ++record;
    }
  }
}
