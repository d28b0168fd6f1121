// CaptureRule: capture on the hit area, confirm while held, claim hovered moves.
#include "controls/CaptureRule.h"

#include "core/AssertionFailed.h"

// Keeps one flag in step with the capture recorded in the input events, so a control knows whether
// the current press is its own. MouseDown sets both, MouseMove confirms the capture while the flag
// stands, and MouseUp clears both. Another control's capture leaves the flag untouched.
bool CaptureRule::MouseDown(WeakObjectSmartPointer<MouseDownEvent> event, const HitTest& isOverHitArea) {
  if (event->IsMouseCaptured()) {
    return false;
  }
  Assert(!_isMouseCapturedByThis);
  if (!isOverHitArea()) {
    return false;
  }
  event->CaptureMouse();
  _isMouseCapturedByThis = true;
  return true;
}

bool CaptureRule::MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) {
  if (!event->IsMouseCaptured()) {
    Assert(!_isMouseCapturedByThis);
    return false;
  }
  if (!_isMouseCapturedByThis) {
    return false;
  }
  event->ReleaseMouse();
  _isMouseCapturedByThis = false;
  return true;
}

CaptureRule::MoveResult CaptureRule::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event,
                                               const HitTest& isOverHitArea) {
  if (event->IsMouseCaptured()) {
    if (_isMouseCapturedByThis) {
      event->ConfirmCapture();
      return MOVE_CONFIRMED;
    }
  } else {
    Assert(!_isMouseCapturedByThis);
  }
  // Also reached when another control holds the press, so a covered move is still claimed then.
  // The handled test comes first, which spares the hit test for a claimed move.
  if (event->IsMouseHandled() || !isOverHitArea()) {
    return MOVE_PASSED;
  }
  event->SetMouseHandled();
  return MOVE_HANDLED;
}
