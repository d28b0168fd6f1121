// CaptureRule: the press, release and hover bookkeeping that the interactive controls share.
#pragma once

#include <functional>

#include "app/InputEvents.h"
#include "core/ObjectSmartPointer.h"

// Each call runs after the control's children have had the event, so the children, drawn above,
// come first. A press on the hit area that nothing above took is captured and held until its
// release; every move while it is held confirms the capture (the root drops a capture that no
// control confirms); a move over the hit area that nothing above claimed is marked handled, so the
// controls beneath do not react to it. The hit test is asked only when its answer matters, because
// the hit tests of the texture controls need a remembered mouse position.
class CaptureRule {
 public:
  using HitTest = std::function<bool()>;

  // What a move did for the control that follows the rule.
  enum MoveResult {
    MOVE_CONFIRMED,  // the control holds the press and confirmed it; the hover is not looked at
    MOVE_HANDLED,    // the move was over the hit area and this control claimed it
    MOVE_PASSED      // nothing: someone else holds the press or claimed the move, or it is off the area
  };

  CaptureRule() : _isMouseCapturedByThis(false) {}

  // Captures an uncaptured press over the hit area; whether this control took it.
  bool MouseDown(WeakObjectSmartPointer<MouseDownEvent> event, const HitTest& isOverHitArea);
  // Releases the press this control holds; whether it did.
  bool MouseUp(WeakObjectSmartPointer<MouseUpEvent> event);
  MoveResult MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event, const HitTest& isOverHitArea);

  bool IsMouseCapturedByThis() const { return _isMouseCapturedByThis; }

 private:
  bool _isMouseCapturedByThis;  // from the press this control captured until its release
};
