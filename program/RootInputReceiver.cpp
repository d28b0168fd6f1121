// The window's input entries into the root of the control tree.
#include "program/RootInputReceiver.h"

#include "app/Message.h"
#include "core/Int.h"
#include "gui/ControlContainer.h"
#include "gui/MessageServer.h"

namespace {

// Hands one call to the root; input before the first control tree exists has nowhere to go.
template <class Call>
void ToRoot(Call call) {
  // The root is taken once, so the one tested is the one called, even if the handler puts a new
  // tree into Core::rootContainer.
  ObjectSmartPointer<ControlContainer> root = Core::rootContainer;
  if (root != nullptr) {
    // The call finishes before ToRoot returns, which is why the lambdas below may capture their
    // arguments by reference.
    call(*root.operator->());
  }
}

}  // namespace

// The coordinates go on unchanged, so the caller must already have them in the units the root
// expects.
void RootInputReceiver::MouseMove(int x, int y) {
  ToRoot([&](ControlContainer& root) { root.MouseMove(x, y); });
}

void RootInputReceiver::MouseDown(int x, int y) {
  ToRoot([&](ControlContainer& root) { root.MouseDown(x, y); });
}

void RootInputReceiver::MouseUp(int x, int y) {
  ToRoot([&](ControlContainer& root) { root.MouseUp(x, y); });
}

void RootInputReceiver::MouseDoubleClick(int x, int y) {
  ToRoot([&](ControlContainer& root) { root.MouseDoubleClick(x, y); });
}

void RootInputReceiver::RightButtonDown(int x, int y) {
  ToRoot([&](ControlContainer& root) { root.RightButtonDown(x, y); });
}

void RootInputReceiver::RightButtonUp(int x, int y) {
  ToRoot([&](ControlContainer& root) { root.RightButtonUp(x, y); });
}

void RootInputReceiver::RightButtonDouble(int x, int y) {
  ToRoot([&](ControlContainer& root) { root.RightButtonDouble(x, y); });
}

// A message carries text, so the code is converted to a string first. It goes straight to the
// root, not through the message server.
void RootInputReceiver::KeyPress(int code) {
  ToRoot([&](ControlContainer& root) { root.AcceptMessage(Message("KeyPress", Int::ToString(code))); });
}

void RootInputReceiver::MouseWheel(bool up) {
  ToRoot([&](ControlContainer& root) { root.AcceptMessage(Message("MouseWheel", up ? "true" : "false")); });
}

// Does not use ToRoot: the receiver's name selects the target, so no root is tested here.
void RootInputReceiver::SendMessage(const std::string& receiver, const std::string& text) {
  MessageServer::SendMessage(receiver, text);
}
