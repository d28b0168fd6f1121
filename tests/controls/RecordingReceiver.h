// Control tests: a named message receiver that records what it is sent and may answer from its handler.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gui/MessageReceiver.h"
#include "support/ParsedXml.h"

namespace controlstest {

class RecordingReceiver : public MessageReceiver {
 public:
  explicit RecordingReceiver(const std::string& name)
      : MessageReceiver(testsupport::ParseElement("<r><messageReceiver name=\"" + name + "\"/></r>")) {}
  void AcceptMessage(const std::string& message) override {
    messages.push_back(message);
    if (onMessage) {
      onMessage();
    }
  }
  // The messages since the last call.
  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    taken.swap(messages);
    return taken;
  }
  std::vector<std::string> messages;
  std::function<void()> onMessage;  // runs after the message is recorded
};

}  // namespace controlstest
