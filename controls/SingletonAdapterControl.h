// SingletonAdapterControl: a container whose subtree has an origin of its own.
#pragma once

#include "gui/FixedChildrenListControl.h"

// Gives its subtree an origin of its own: the children compute their absolute positions as if the
// adapter stood at (0, 0), and the adapter shifts their drawing and the mouse by its real position.
// Presses and releases pass unchanged, judged by the last move.
class SingletonAdapterControl : public FixedChildrenListControl {
 public:
  SingletonAdapterControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override;
  void Draw() override;
  // Always (0, 0).
  Point GetAbsolutePosition() override;
};
