// MessageServer: routes text messages to named receivers, script functions and the posted queue.
#pragma once

#include <string>

#include "gui/MessageReceiver.h"

namespace MessageServer {

// "null" drops a "null" message; "post:" queues the rest until the current container entry ends;
// "lua:" calls the script function named by the rest with the message; any other name is a
// registered receiver, and an unknown one is a data error.
void SendMessage(const std::string& receiver, const std::string& message);
// Registered names only; no prefix is interpreted.
std::string SendMessageReply(const std::string& receiver, const std::string& message);
// Never reports.
bool IsReceiver(const std::string& name);
WeakObjectSmartPointer<MessageReceiver> GetReceiver(const std::string& name);

void AddReceiver(const std::string& receiverName, WeakObjectSmartPointer<MessageReceiver> newReceiver);
void RemoveReceiver(const std::string& receiverName, WeakObjectSmartPointer<MessageReceiver> receiver);

// Delivers the posted messages in order, also those posted meanwhile, until the queue is empty.
void ProcessPostedMessages();
// The shutdown check: every receiver is gone.
void CheckNoReceivers();

}  // namespace MessageServer
