// MessageServer: routes text messages to named receivers, script functions and the posted queue.
#pragma once

#include <string>

#include "gui/MessageOrigin.h"
#include "gui/MessageReceiver.h"

// While a message is delivered, a failure report ends with the line `While delivering "message" to
// "receiver"` and the origin's words (MessageOrigin::Describe), one such line per delivery under way,
// the innermost first. A delivery copies nothing: it points to the caller's texts and origin. A delivery
// may destroy what they belong to (the control that sent them), and a failure later in it still names
// them: before an engine object dies during a delivery, the delivery copies them once
// (FailureContext::BeforeAnObjectDies). Texts that belong to no engine object must outlive the call.
namespace MessageServer {

// "null" drops a "null" message; "post:" queues the rest, with the origin, until the pass of posted
// messages that ends the current container entry (posted during that pass: the next entry's); "lua:"
// calls the script function named by the rest with the message; any other name is a registered
// receiver, and an unknown one is a data error.
void SendMessage(const std::string& receiver, const std::string& message,
                 const MessageOrigin& origin = MessageOrigin());
// Registered names only; no prefix is interpreted.
std::string SendMessageReply(const std::string& receiver, const std::string& message,
                             const MessageOrigin& origin = MessageOrigin());
// Whether the receiver "null" refuses the message, as it does every message but "null".
bool NullRefuses(const std::string& receiver, const std::string& message);
// The origin of the innermost delivery under way (the engine's when none is): a receiver that arms a
// message to go out later keeps it, Armed, for that message.
const MessageOrigin& DeliveryOrigin();
// Never reports.
bool IsReceiver(const std::string& name);
WeakObjectSmartPointer<MessageReceiver> GetReceiver(const std::string& name);

void AddReceiver(const std::string& receiverName, WeakObjectSmartPointer<MessageReceiver> newReceiver);
void RemoveReceiver(const std::string& receiverName, WeakObjectSmartPointer<MessageReceiver> receiver);

// One pass: delivers, in order, the messages posted before it began; those that its deliveries post
// wait in the queue for the next pass (the next container entry).
void ProcessPostedMessages();
// The shutdown check: every receiver is gone.
void CheckNoReceivers();

}  // namespace MessageServer
