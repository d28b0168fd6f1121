// MessageServer: the receiver map, the posted queue and the routing by prefix.
#include "gui/MessageServer.h"

#include <deque>
#include <map>
#include <utility>

#include "app/ScriptMap.h"
#include "core/DataReports.h"
#include "core/FailureContext.h"

namespace {

const std::string POST_PREFIX = "post:";
const std::string LUA_PREFIX = "lua:";

// Weak pointers: each receiver is owned elsewhere and removes its own entry.
std::map<std::string, WeakObjectSmartPointer<MessageReceiver>>& Receivers() {
  static std::map<std::string, WeakObjectSmartPointer<MessageReceiver>> receivers;
  return receivers;
}

// A message posted and not yet delivered, with the receiver name that is left after "post:".
struct PostedMessage {
  std::string receiver;
  std::string message;
  MessageOrigin origin;
};

std::deque<PostedMessage>& Posted() {
  static std::deque<PostedMessage> posted;
  return posted;
}

// The message being delivered, named by the failure reports while it is.
struct Delivery {
  const std::string& receiver;
  const std::string& message;
  const MessageOrigin& origin;
};

std::string DescribeDelivery(const void* subject) {
  const Delivery& delivery = *static_cast<const Delivery*>(subject);
  return "While delivering \"" + delivery.message + "\" to \"" + delivery.receiver + "\"" +
         delivery.origin.Describe();
}

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// The same receiver object: weak pointers are otherwise compared with NULL only. A template, so that
// a comparison with NULL cannot convert NULL to a weak pointer and reach this operator as well.
template <class T>
bool operator==(const WeakObjectSmartPointer<T>& first, const WeakObjectSmartPointer<T>& second) {
  return first._object == second._object;
}

// The registered entry, or null after a reported (and caught) miss.
WeakObjectSmartPointer<MessageReceiver> Find(const std::string& receiver) {
  auto f = Receivers().find(receiver);
  if (f == Receivers().end()) {
    ReportNotFound("Message receiver", "'" + receiver + "'");
    return WeakObjectSmartPointer<MessageReceiver>();
  }
  AssertOrReturn(f->second != NULL, WeakObjectSmartPointer<MessageReceiver>());
  return f->second;
}

}  // namespace

namespace MessageServer {

void SendMessage(std::string receiver, std::string message, MessageOrigin origin) {
  const Delivery delivery{receiver, message, origin};
  const FailureContext context(&DescribeDelivery, &delivery);
  if (receiver == "null") {
    if (NullRefuses(receiver, message)) {
      ReportError("The receiver \"null\" takes only the message \"null\", not \"" + message + "\"");
    }
    return;
  }
  if (StartsWith(receiver, POST_PREFIX)) {
    Posted().push_back(PostedMessage{receiver.substr(POST_PREFIX.size()), message, origin});
    return;
  }
  if (StartsWith(receiver, LUA_PREFIX)) {
    std::string functionName = receiver.substr(LUA_PREFIX.size());
    if (functionName.empty()) {
      ReportError("The receiver \"lua:\" names no Lua function");
      return;
    }
    ScriptMap::CallFunctionWithString(functionName, message);
    return;
  }
  WeakObjectSmartPointer<MessageReceiver> found = Find(receiver);
  if (found != NULL) {
    found->AcceptMessage(message);
  }
}

std::string SendMessageReply(std::string receiver, std::string message, MessageOrigin origin) {
  const Delivery delivery{receiver, message, origin};
  const FailureContext context(&DescribeDelivery, &delivery);
  WeakObjectSmartPointer<MessageReceiver> found = Find(receiver);
  if (found == NULL) {
    return std::string();
  }
  return found->AcceptMessageWithReply(message);
}

bool NullRefuses(const std::string& receiver, const std::string& message) {
  return receiver == "null" && message != "null";
}

const MessageOrigin& DeliveryOrigin() {
  static const MessageOrigin ENGINE;
  const void* delivery = FailureContext::InnermostSubject(&DescribeDelivery);
  return delivery != nullptr ? static_cast<const Delivery*>(delivery)->origin : ENGINE;
}

bool IsReceiver(const std::string& name) {
  return Receivers().count(name) != 0;
}

WeakObjectSmartPointer<MessageReceiver> GetReceiver(const std::string& name) {
  return Find(name);
}

void AddReceiver(const std::string& receiverName, WeakObjectSmartPointer<MessageReceiver> newReceiver) {
  Assert(receiverName != "");
  Assert(receiverName != "null");
  Assert(newReceiver != NULL);
  if (Receivers().count(receiverName) != 0) {
    ReportError("Message receiver '" + receiverName + "' already registered");
    return;
  }
  Receivers().emplace(receiverName, newReceiver);
}

void RemoveReceiver(const std::string& receiverName, WeakObjectSmartPointer<MessageReceiver> receiver) {
  auto& _receivers = Receivers();
  auto i = _receivers.find(receiverName);
  AssertOrReturn(i != _receivers.end(), );
  Assert(i->first == receiverName);
  AssertOrReturn(i->second == receiver, );
  _receivers.erase(i);
}

void ProcessPostedMessages() {
  std::deque<PostedMessage>& posted = Posted();
  while (!posted.empty()) {
    PostedMessage next = std::move(posted.front());
    posted.pop_front();
    SendMessage(std::move(next.receiver), std::move(next.message), next.origin.Posted());
  }
}

void CheckNoReceivers() {
  auto& _receivers = Receivers();
  Assert(_receivers.empty());
}

}  // namespace MessageServer
