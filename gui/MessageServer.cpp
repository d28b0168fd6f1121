// MessageServer: the receiver map, the posted queue and the routing by prefix.
#include "gui/MessageServer.h"

#include <deque>
#include <map>
#include <memory>
#include <string_view>
#include <utility>

#include "app/ScriptMap.h"
#include "core/DataReports.h"
#include "core/FailureContext.h"

namespace {

// Compared inline, without a call into the library: the routing looks at every delivery's receiver.
constexpr std::string_view NULL_NAME = "null";
constexpr std::string_view POST_PREFIX = "post:";
constexpr std::string_view LUA_PREFIX = "lua:";

// Weak pointers: each receiver is owned elsewhere and removes its own entry.
std::map<std::string, WeakObjectSmartPointer<MessageReceiver>>& Receivers() {
  static std::map<std::string, WeakObjectSmartPointer<MessageReceiver>> receivers;
  return receivers;
}

// A message posted and not yet delivered, with the receiver name that is left after "post:", and its
// place in the order of every message ever posted.
struct PostedMessage {
  std::string receiver;
  std::string message;
  MessageOrigin origin;
  unsigned long long serial;
};

std::deque<PostedMessage>& Posted() {
  static std::deque<PostedMessage> posted;
  return posted;
}

// The serial of the next message posted.
unsigned long long& NextSerial() {
  static unsigned long long next = 0;
  return next;
}

// What a delivery names once it has kept copies (KeepDelivery).
struct KeptDelivery {
  std::string receiver;
  std::string message;
  MessageOrigin origin;
};

// The message being delivered, named by the failure reports while it is: the caller's texts and origin,
// or the copies of them kept when an engine object died during the delivery.
struct Delivery {
  const std::string* receiver;
  const std::string* message;
  const MessageOrigin* origin;
  std::unique_ptr<const KeptDelivery> kept;  // null until kept: a delivery that destroys nothing copies nothing
};

std::string DescribeDelivery(const void* subject) {
  const Delivery& delivery = *static_cast<const Delivery*>(subject);
  return "While delivering " + Quoted(*delivery.message) + " to " + Quoted(*delivery.receiver) +
         delivery.origin->Describe();
}

// The failure context's keeper: the caller's texts may belong to the object about to die.
void KeepDelivery(void* subject) {
  Delivery& delivery = *static_cast<Delivery*>(subject);
  delivery.kept.reset(new KeptDelivery{*delivery.receiver, *delivery.message, *delivery.origin});
  delivery.receiver = &delivery.kept->receiver;
  delivery.message = &delivery.kept->message;
  delivery.origin = &delivery.kept->origin;
}

bool IsNullName(const std::string& text) {
  return std::string_view(text) == NULL_NAME;
}

bool StartsWith(const std::string& text, std::string_view prefix) {
  return std::string_view(text).substr(0, prefix.size()) == prefix;
}

// The same receiver object: weak pointers are otherwise compared with NULL only. A template, so that
// a comparison with NULL cannot convert NULL to a weak pointer and reach this operator as well.
template <class T>
bool operator==(const WeakObjectSmartPointer<T>& first, const WeakObjectSmartPointer<T>& second) {
  return first._object == second._object;
}

// "Message receiver 'x' not found": the engine's long-standing words, which scripts and data meet alike,
// kept as they read; the helper puts the name in apostrophes.
[[gnu::cold, gnu::noinline]] void ReportNoSuchReceiver(const std::string& receiver) {
  ReportNotFound("Message receiver", receiver, NameShown::IN_APOSTROPHES);
}

// What "null" refuses, told within the delivery's context.
[[gnu::cold, gnu::noinline]] void ReportRefusedByNull(const std::string& receiver, const std::string& message,
                                                     const MessageOrigin& origin) {
  Delivery delivery{&receiver, &message, &origin, nullptr};
  const FailureContext context(&DescribeDelivery, &KeepDelivery, &delivery);
  ReportBadValue("message", Quoted(message), "\"null\" when the receiver is \"null\"");
}

// The registered receiver, checked alive, or null after a reported (and caught) miss. A plain pointer,
// used for the one call to it: the entry's weak pointer is what tells whether it lives. Inlined into
// each delivery: the call alone was about a tenth of a reply.
[[gnu::always_inline]] inline MessageReceiver* Find(const std::string& receiver) {
  auto f = Receivers().find(receiver);
  if (f == Receivers().end()) {
    ReportNoSuchReceiver(receiver);
    return nullptr;
  }
  AssertOrReturn(f->second != NULL, nullptr);
  return f->second.operator->();
}

}  // namespace

namespace MessageServer {

void SendMessage(const std::string& receiver, const std::string& message, const MessageOrigin& origin) {
  // Before the context, which neither needs: the common "null" costs what a comparison costs, and a
  // posted message is only queued.
  if (IsNullName(receiver)) {
    if (!IsNullName(message)) {
      ReportRefusedByNull(receiver, message, origin);
    }
    return;
  }
  if (StartsWith(receiver, POST_PREFIX)) {
    Posted().push_back(PostedMessage{receiver.substr(POST_PREFIX.size()), message, origin, NextSerial()++});
    return;
  }
  Delivery delivery{&receiver, &message, &origin, nullptr};
  const FailureContext context(&DescribeDelivery, &KeepDelivery, &delivery);
  if (StartsWith(receiver, LUA_PREFIX)) {
    std::string functionName = receiver.substr(LUA_PREFIX.size());
    if (functionName.empty()) {
      ReportBadValue("receiver", Quoted(receiver), "\"lua:\" and the name of a function of the scripts");
      return;
    }
    ScriptMap::CallFunctionWithString(functionName, message);
    return;
  }
  if (MessageReceiver* found = Find(receiver)) {
    found->AcceptMessage(message);
  }
}

std::string SendMessageReply(const std::string& receiver, const std::string& message, const MessageOrigin& origin) {
  Delivery delivery{&receiver, &message, &origin, nullptr};
  const FailureContext context(&DescribeDelivery, &KeepDelivery, &delivery);
  MessageReceiver* found = Find(receiver);
  return found != nullptr ? found->AcceptMessageWithReply(message) : std::string();
}

bool NullRefuses(const std::string& receiver, const std::string& message) {
  return IsNullName(receiver) && !IsNullName(message);
}

const MessageOrigin& DeliveryOrigin() {
  static const MessageOrigin ENGINE;
  const void* delivery = FailureContext::InnermostSubject(&DescribeDelivery);
  return delivery != nullptr ? *static_cast<const Delivery*>(delivery)->origin : ENGINE;
}

bool IsReceiver(const std::string& name) {
  return Receivers().count(name) != 0;
}

WeakObjectSmartPointer<MessageReceiver> GetReceiver(const std::string& name) {
  return WeakObjectSmartPointer<MessageReceiver>(Find(name));
}

void AddReceiver(const std::string& receiverName, WeakObjectSmartPointer<MessageReceiver> newReceiver) {
  Assert(receiverName != "");
  Assert(receiverName != "null");
  Assert(newReceiver != NULL);
  if (Receivers().count(receiverName) != 0) {
    // The engine's long-standing words, not "used twice": a name is taken by a receiver alive now,
    // wherever it was given, not given twice in one file.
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
  // The pass ends at the last message queued when it began: what its deliveries post waits for the next
  // pass, so that a receiver that posts to itself cannot hold the entry. A pass that a delivery starts
  // within this one takes the front of the same queue in order, and this one then stops at its own end.
  const unsigned long long end = NextSerial();
  while (!posted.empty() && posted.front().serial < end) {
    PostedMessage next = std::move(posted.front());
    posted.pop_front();
    SendMessage(next.receiver, next.message, next.origin.Posted());
  }
}

void CheckNoReceivers() {
  auto& _receivers = Receivers();
  Assert(_receivers.empty());
}

}  // namespace MessageServer
