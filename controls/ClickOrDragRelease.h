// ReleaseClickOrDrag: the release rule of the controls that a press picks up and the mouse carries.
#pragma once

#include "app/InputEvents.h"
#include "core/ObjectSmartPointer.h"
#include "core/Point.h"

// Runs after the control's children have had the release. A captured release after the mouse has
// left the press point drops the control: the capture ends and isInDragging clears. A release at the
// press point keeps both, so a click picks the control up and it follows the mouse until the first
// release after a move. A release that nobody holds may not find the control dragging.
void ReleaseClickOrDrag(WeakObjectSmartPointer<MouseUpEvent> event, bool& isInDragging, bool moved,
                        const Point& dragStartMousePos, const Point& lastMousePos);
