// KeyListeningControl: keyboard shortcuts, each key sending its own message to its own receiver.
#pragma once

#include <map>
#include <string>

#include "gui/Control.h"
#include "gui/ReceiverAndMessage.h"

// The virtual-key code of one of the 89 key names ("VK_ESCAPE" and so on); any other name is reported
// as bad data.
int GetVirtualKeyCode(const std::string& image);

// "keys" holds one or more "key" elements with "value" (a key name beginning with "VK_", or a
// decimal code), "receiver" and "message"; a code may be listed once. A pressed key that is listed
// and not handled yet sends its message and becomes handled, so no later control sees it.
class KeyListeningControl : public MouseTransparentControl {
 public:
  KeyListeningControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  // Key-down events arrive here; every other event passes untouched.
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override;
  void Draw() override {}
  void Update(float) override {}

 private:
  std::map<int, ObjectSmartPointer<ReceiverAndMessage>> _map;  // by virtual-key code 1..255
};
