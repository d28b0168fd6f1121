// MouseHandledSensorControl: a container that reports when one of its children starts and stops taking the mouse.
#pragma once

#include <string>

#include "gui/FixedChildrenListControl.h"
#include "gui/ReceiverAndMessage.h"

// Reads, after the position and the children, the child element "message" with "receiver", "active"
// and "normal". A move counts as a child's when it was unhandled before the children saw it and
// handled after, and, under a capture, the capture was confirmed by a child during this call. The
// receiver sees "active" and "normal" alternate, starting with "active".
class MouseHandledSensorControl : public FixedChildrenListControl {
 public:
  MouseHandledSensorControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
  // Sends the normal message when a child is still active, unless its receiver has gone meanwhile.
  ~MouseHandledSensorControl() noexcept(false) override;

  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override;

  bool IsChildActive() const { return _isChildActive; }

 private:
  // To one receiver, any name SendMessage takes.
  AddressedMessage _active;
  AddressedMessage _normal;
  bool _isChildActive;
};
