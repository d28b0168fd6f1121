// ReleaseClickOrDrag: dropping a carried control, or keeping it on the mouse after a click.
#include "controls/ClickOrDragRelease.h"

#include "core/AssertionFailed.h"

void ReleaseClickOrDrag(WeakObjectSmartPointer<MouseUpEvent> event, bool& isInDragging, bool moved,
                        const Point& dragStartMousePos, const Point& lastMousePos) {
  // The reports name the carrying control's own members, which is where a reader of the log looks.
  if (!event->IsMouseCaptured()) {
    if (isInDragging) {
      CheckFailed("Assertion failed", "!_isInDragging", __FILE__, __LINE__);
    }
    return;
  }
  if (!isInDragging) {
    return;
  }
  if (moved) {
    event->ReleaseMouse();
    isInDragging = false;
  } else if (!(dragStartMousePos == lastMousePos)) {
    CheckFailed("Assertion failed", "_dragStartMousePos == GetLastMousePos()", __FILE__, __LINE__);
  }
}
