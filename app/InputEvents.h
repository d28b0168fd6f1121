// The input events that travel down the control tree: moves, keys, characters, wheel steps and buttons.
#pragma once

#include <vector>

#include "core/FPoint.h"
#include "core/Object.h"
#include "core/Point.h"

// A mouse movement, and the base of every event that carries the mouse position and capture flag.
// Flags only go from false to true during a delivery, except through a push and pop pair.
class MouseMoveEvent : public virtual Interface {
 public:
  // Starts with the normal cursor look.
  MouseMoveEvent(int x, int y, bool isMouseCaptured);
  // Fails when a push was not popped.
  ~MouseMoveEvent() noexcept(false) override;

  bool IsMouseCaptured() const { return _isMouseCaptured; }
  bool IsCaptureConfirmed() const { return _isCaptureConfirmed; }
  bool IsMouseHandled() const { return _isMouseHandled; }
  bool IsCursorSet() const { return _isCursorSet; }

  // The capturing control keeps the capture; once per event.
  void ConfirmCapture();
  // A control takes the hover; once per event.
  void SetMouseHandled();
  // Hides the movement from the children until the matching pop.
  void PushMouseHandled();
  void PopMouseHandled();

  // The position rounded to integers, and the exact one, in the current coordinate system.
  Point GetMousePos() const { return _mousePos; }
  FPoint GetFMousePos() const { return _fMousePos; }
  // Enters a transformed coordinate system until the matching pop.
  void PushMousePos(const FPoint& position);
  void PopMousePos();

  // Chooses the cursor look for this movement; only one control may.
  void SetActiveCursor();
  void SetPressedCursor();

 private:
  bool _isMouseCaptured;
  bool _isCaptureConfirmed;
  bool _isMouseHandled;
  std::vector<bool> _isHandledStack;
  Point _mousePos;
  FPoint _fMousePos;
  std::vector<FPoint> _mousePosStack;
  bool _isCursorSet;
};

// A virtual-key press (code 1 to 255) at the last mouse position.
class KeyDownEvent : public MouseMoveEvent {
 public:
  KeyDownEvent(int x, int y, bool isMouseCaptured, int key);
  int GetKey() const { return _key; }
  bool IsHandled() const { return _isKeyHandled; }
  void SetHandled();

 private:
  int _key;
  bool _isKeyHandled;
};

// A typed character (code page byte 0 to 255) at the last mouse position.
class CharEvent : public MouseMoveEvent {
 public:
  CharEvent(int x, int y, bool isMouseCaptured, unsigned char character);
  unsigned char GetChar() const { return _char; }
  bool IsHandled() const { return _isCharHandled; }
  void SetHandled();

 private:
  unsigned char _char;
  bool _isCharHandled;
};

// One wheel step, up or down, at the last mouse position.
class MouseWheelEvent : public MouseMoveEvent {
 public:
  MouseWheelEvent(int x, int y, bool isMouseCaptured, bool isUp);
  bool IsUp() const { return _isUp; }
  bool IsHandled() const { return _isWheelHandled; }
  void SetHandled();

 private:
  bool _isUp;
  bool _isWheelHandled;
};

// The right-button events are told apart by their type only.
class RightMouseButtonEvent : public MouseMoveEvent {
 public:
  RightMouseButtonEvent(int x, int y, bool isMouseCaptured) : MouseMoveEvent(x, y, isMouseCaptured) {}
};

class RightButtonDownEvent : public RightMouseButtonEvent {
 public:
  RightButtonDownEvent(int x, int y, bool isMouseCaptured) : RightMouseButtonEvent(x, y, isMouseCaptured) {}
};

class RightButtonDoubleEvent : public RightButtonDownEvent {
 public:
  RightButtonDoubleEvent(int x, int y, bool isMouseCaptured) : RightButtonDownEvent(x, y, isMouseCaptured) {}
};

class RightButtonUpEvent : public RightMouseButtonEvent {
 public:
  RightButtonUpEvent(int x, int y, bool isMouseCaptured) : RightMouseButtonEvent(x, y, isMouseCaptured) {}
};

// A left-button press: the first control that wants it captures it.
class MouseDownEvent : public virtual Interface {
 public:
  explicit MouseDownEvent(bool isMouseCaptured);
  // Fails when a push was not popped.
  ~MouseDownEvent() noexcept(false) override;

  bool IsMouseCaptured() const { return _isMouseCaptured; }
  void CaptureMouse();
  // Hides the press from the children until the matching pop.
  void PushMouseCaptured();
  void PopMouseCaptured();

 private:
  bool _isMouseCaptured;
  std::vector<bool> _isCapturedStack;
};

class MouseDoubleClickEvent : public MouseDownEvent {
 public:
  explicit MouseDoubleClickEvent(bool isMouseCaptured) : MouseDownEvent(isMouseCaptured) {}
};

// A left-button release: the capturing control releases the capture.
class MouseUpEvent : public virtual Interface {
 public:
  explicit MouseUpEvent(bool isMouseCaptured) : _isMouseCaptured(isMouseCaptured) {}
  bool IsMouseCaptured() const { return _isMouseCaptured; }
  void ReleaseMouse();

 private:
  bool _isMouseCaptured;
};
