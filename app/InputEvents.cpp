// The input events: flags, push and pop pairs, and the checks that catch their misuse.
#include "app/InputEvents.h"

#include "app/Application.h"
#include "app/Cursor.h"
#include "core/AssertOrReturn.h"

namespace {

// The cursor's look follows the events. The cursor belongs to the application, which makes it
// after the first script; until then (and in tests and tools, which have none) there is no look
// to change.
Cursor* ApplicationCursor() {
  if (Core::appInstance == nullptr || Core::appInstance->_cursor == NULL) {
    return nullptr;
  }
  return Core::appInstance->_cursor.operator->();
}

void ResetApplicationCursor() {
  if (Cursor* cursor = ApplicationCursor()) {
    cursor->ResetKind();
  }
}

void SetApplicationCursorActive() {
  if (Cursor* cursor = ApplicationCursor()) {
    cursor->SetActiveKind();
  }
}

void SetApplicationCursorPressed() {
  if (Cursor* cursor = ApplicationCursor()) {
    cursor->SetPressedKind();
  }
}

}  // namespace

MouseMoveEvent::MouseMoveEvent(int x, int y, bool isMouseCaptured)
    : _isMouseCaptured(isMouseCaptured),
      _isCaptureConfirmed(false),
      _isMouseHandled(false),
      _mousePos(x, y),
      _fMousePos(x, y),
      _isCursorSet(false) {
  // Key, character, wheel and right-button events are built through this constructor too, so each
  // of them also resets the look.
  ResetApplicationCursor();
}

// A destructor is noexcept by default, and an exception leaving it would then end the program;
// noexcept(false) lets a failed check here pass one on.
MouseMoveEvent::~MouseMoveEvent() noexcept(false) {
  Assert(_isHandledStack.empty());
  Assert(_mousePosStack.empty());
}

void MouseMoveEvent::ConfirmCapture() {
  Assert(_isMouseCaptured);
  Assert(!_isCaptureConfirmed);
  _isCaptureConfirmed = true;
}

void MouseMoveEvent::SetMouseHandled() {
  Assert(!_isMouseHandled);
  _isMouseHandled = true;
}

// Saves the flag as it stands, so pairs can nest and a push is allowed on a movement already
// handled. From false, two pushes store false and true; the pops bring back true, then false.
void MouseMoveEvent::PushMouseHandled() {
  _isHandledStack.push_back(_isMouseHandled);
  _isMouseHandled = true;
}

void MouseMoveEvent::PopMouseHandled() {
  // Calling back() on an empty vector is undefined, so the check has to come before the two lines
  // below.
  AssertOrReturn(!_isHandledStack.empty(), );
  _isMouseHandled = _isHandledStack.back();
  _isHandledStack.pop_back();
}

// Only the exact position is stacked. The rounded one is worked out again from it here and in the
// pop, so the two always describe the same point.
void MouseMoveEvent::PushMousePos(const FPoint& position) {
  _mousePosStack.push_back(_fMousePos);
  _fMousePos = position;
  _mousePos = position.Round();
}

void MouseMoveEvent::PopMousePos() {
  AssertOrReturn(!_mousePosStack.empty(), );
  _fMousePos = _mousePosStack.back();
  _mousePos = _fMousePos.Round();
  _mousePosStack.pop_back();
}

void MouseMoveEvent::SetActiveCursor() {
  // Both cursor setters share this flag, so an event takes either the active or the pressed look,
  // and only once. It is set even when there is no cursor to change.
  Assert(!_isCursorSet);
  SetApplicationCursorActive();
  _isCursorSet = true;
}

void MouseMoveEvent::SetPressedCursor() {
  Assert(!_isCursorSet);
  SetApplicationCursorPressed();
  _isCursorSet = true;
}

KeyDownEvent::KeyDownEvent(int x, int y, bool isMouseCaptured, int key)
    : MouseMoveEvent(x, y, isMouseCaptured), _key(key), _isKeyHandled(false) {}

// This flag is separate from the mouse-handled one, so PushMouseHandled does not mark the key as
// handled.
void KeyDownEvent::SetHandled() {
  Assert(!_isKeyHandled);
  _isKeyHandled = true;
}

CharEvent::CharEvent(int x, int y, bool isMouseCaptured, unsigned char character)
    : MouseMoveEvent(x, y, isMouseCaptured), _char(character), _isCharHandled(false) {}

void CharEvent::SetHandled() {
  Assert(!_isCharHandled);
  _isCharHandled = true;
}

MouseWheelEvent::MouseWheelEvent(int x, int y, bool isMouseCaptured, bool isUp)
    : MouseMoveEvent(x, y, isMouseCaptured), _isUp(isUp), _isWheelHandled(false) {}

void MouseWheelEvent::SetHandled() {
  Assert(!_isWheelHandled);
  _isWheelHandled = true;
}

MouseDownEvent::MouseDownEvent(bool isMouseCaptured) : _isMouseCaptured(isMouseCaptured) {}

MouseDownEvent::~MouseDownEvent() noexcept(false) { Assert(_isCapturedStack.empty()); }

void MouseDownEvent::CaptureMouse() {
  // Also fails between a push and its pop, because the push sets the flag.
  Assert(!_isMouseCaptured);
  _isMouseCaptured = true;
}

void MouseDownEvent::PushMouseCaptured() {
  _isCapturedStack.push_back(_isMouseCaptured);
  _isMouseCaptured = true;
}

void MouseDownEvent::PopMouseCaptured() {
  AssertOrReturn(!_isCapturedStack.empty(), );
  _isMouseCaptured = _isCapturedStack.back();
  _isCapturedStack.pop_back();
}

void MouseUpEvent::ReleaseMouse() {
  // Releasing clears the flag, so a second release of the same event fails here.
  Assert(_isMouseCaptured);
  _isMouseCaptured = false;
}
