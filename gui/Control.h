// Control: a visible tree element with a parent, a position and the six operations input, time and drawing reach.
#pragma once

#include "app/InputEvents.h"
#include "core/Point.h"
#include "core/Rect.h"
#include "gui/Definition.h"

// Positions are screen pixels of the logical 800x600 screen, origin at the lower left, y up.
class Control : public Definition {
 public:
  // Reads the child element "position" (y, then x).
  Control(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
  ~Control() noexcept(false) override = default;

  // The event objects live only for the call; a handler keeps nothing of them.
  virtual void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) = 0;
  virtual void MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) = 0;
  // Also carries keys, characters, wheel steps and right-button events, told apart by type.
  virtual void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) = 0;
  virtual void Draw() = 0;
  // dt in seconds, above 0 and at most 1.0 at the root.
  virtual void Update(float dt) = 0;
  // The parent's absolute position plus this control's position; a parent that overrides it shifts its descendants.
  virtual Point GetAbsolutePosition();

  WeakObjectSmartPointer<Control> GetParent() const { return _parent; }
  Point GetInParentPos() const { return _position; }
  // The screen rectangle this control shows of its own (a picture, a panel), which the texts inside it
  // are meant to stay in; empty for a control that only places or passes on its children.
  virtual Rect GetOwnRectangle() { return Rect(); }
  // Moves the control so that its absolute position becomes target.
  void SetAbsolutePosition(const Point& target);
  // Detaches the control from its parent: its position becomes a screen position.
  void ClearParent() { _parent = WeakObjectSmartPointer<Control>(); }

 protected:
  WeakObjectSmartPointer<Control> _parent;  // null at the root of a tree
  Point _position;                          // inside the parent
};

// The shared no-op mouse handler: the event is dropped unmarked.
template <class Event>
inline void IgnoreMouse(WeakObjectSmartPointer<Event> event) {
  event = WeakObjectSmartPointer<Event>();
}

// A control that never sees input, and neither does anything below it.
class MouseTransparentControl : public Control {
 public:
  MouseTransparentControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
      : Control(parent, xe) {}
  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override { IgnoreMouse(event); }
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) override { IgnoreMouse(event); }
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override { IgnoreMouse(event); }
};
