// Test helper: a named message receiver that keeps what it is sent and asked, and answers as the test says.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gui/MessageReceiver.h"
#include "support/ParsedXml.h"

namespace testsupport {

// Reachable through the message server under its name while it lives. A message is kept in messages,
// noted in the journal when one is given, then handed to onMessage; a query is kept in queries and
// answered from answers, else by answer; a query that neither answers is reported as unserved, as the
// engine's own receivers report it.
class RecordingReceiver : public MessageReceiver {
 public:
  explicit RecordingReceiver(const std::string& name)
      : MessageReceiver(ParseElement("<r><messageReceiver name=\"" + name + "\"/></r>")) {}

  // Also notes every message in the journal, as "<name><separator><message>", in the order in which
  // the messages reach this and the other receivers that note in it; the journal outlives the receiver.
  void JournalInto(std::vector<std::string>& journal, const std::string& separator) {
    _journal = &journal;
    _separator = separator;
  }

  void AcceptMessage(const std::string& message) override {
    messages.push_back(message);
    if (_journal != nullptr) {
      _journal->push_back(GetReceiverName() + _separator + message);
    }
    if (onMessage) {
      onMessage(message);
    }
  }

  std::string AcceptMessageWithReply(const std::string& message) override {
    queries.push_back(message);
    const auto fixed = answers.find(message);
    if (fixed != answers.end()) {
      return fixed->second;
    }
    if (answer) {
      return answer(message);
    }
    return MessageReceiver::AcceptMessageWithReply(message);
  }

  // The messages since the last call.
  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    taken.swap(messages);
    return taken;
  }

  std::vector<std::string> messages;                      // in the order they came
  std::vector<std::string> queries;                       // in the order they came, answered or not
  std::map<std::string, std::string> answers;             // fixed answers, by the whole query
  std::function<void(const std::string&)> onMessage;      // runs after the message is kept and noted
  std::function<std::string(const std::string&)> answer;  // answers the queries that answers does not hold

 private:
  std::vector<std::string>* _journal = nullptr;  // not owned; none = messages are only kept
  std::string _separator;
};

}  // namespace testsupport
