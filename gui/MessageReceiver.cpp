// MessageReceiver: registration by the element's name and the report for unserved messages.
#include "gui/MessageReceiver.h"

#include "core/DataChecks.h"
#include "gui/MessageServer.h"

namespace {

[[gnu::cold]] void ReportNotHandled(const std::string& message, const std::string& receiverName) {
  // Composed in Russian, as the engine has always composed it: logs and testers' reports are searched
  // for these words, so they stay as they are rather than take the one sentence of a refused value.
  ReportError("Сообщение " + message + " не обработано получателем " + receiverName);
}

}  // namespace

MessageReceiver::MessageReceiver(WeakObjectSmartPointer<XmlElement> xe) {
  WeakObjectSmartPointer<XmlElement> receiver = xe->GetRequiredChild("messageReceiver");
  _receiverName = receiver->GetStringAttribute("name");
  RequireAttribute(receiver, "name", !_receiverName.empty(), "a name that is not empty");
  if (_receiverName.empty()) {
    _receiverName = "null";  // refused above; registered nowhere, so the destructor removes nothing
  }
  if (_receiverName != "null") {
    MessageServer::AddReceiver(_receiverName, WeakObjectSmartPointer<MessageReceiver>(this));
  }
}

MessageReceiver::~MessageReceiver() noexcept(false) {
  if (_receiverName != "null") {
    MessageServer::RemoveReceiver(_receiverName, WeakObjectSmartPointer<MessageReceiver>(this));
  }
}

void MessageReceiver::AcceptMessage(const std::string& message) {
  ReportNotHandled(message, _receiverName);
}

std::string MessageReceiver::AcceptMessageWithReply(const std::string& message) {
  ReportNotHandled(message, _receiverName);
  return std::string();
}
