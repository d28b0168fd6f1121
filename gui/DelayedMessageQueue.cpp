// DelayedMessageQueue: the count-down walk. Pending records are dropped unsent with the queue.
#include "gui/DelayedMessageQueue.h"

#include "gui/MessageServer.h"

void DelayedMessageQueue::Add(const std::string& receiver, const std::string& message, float delay) {
  _messages.push_back(DelayedMessage{receiver, message, delay});
}

void DelayedMessageQueue::Update(float dt) {
  for (auto record = _messages.begin(); record != _messages.end();) {
    record->delay -= dt;
    if (record->delay <= 0) {
      // Copies: the send may append to the list, never remove from it.
      std::string receiver = record->receiver;
      std::string message = record->message;
      MessageServer::SendMessage(receiver, message);
      record = _messages.erase(record);
    } else {
      ++record;
    }
  }
}
