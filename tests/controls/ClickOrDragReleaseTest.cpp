// The release rule of carried controls: a drop after a move, a click that picks up, and the broken states.
#include "controls/ClickOrDragRelease.h"

#include <gtest/gtest.h>

#include <string>

#include "support/FailureCapture.h"

namespace {

// A table of mouse releases drives ReleaseClickOrDrag directly, with no control built around it.
// Each row gives the event's capture, the two drag flags and the mouse position, then the capture,
// drag flag and failure text expected afterwards. The event and the flag are made anew for every
// row, so no row depends on the one before.
class ClickOrDragReleaseTest : public testsupport::LogInTempFolder {};

TEST_F(ClickOrDragReleaseTest, OnlyAMovedDragEndsAndAClickAtThePressPointKeepsTheControlOnTheMouse) {
  const Point press(10, 20);
  struct Row {
    const char* what;
    bool captured, dragging, moved;
    Point mouse;
    bool capturedAfter, draggingAfter;
    const char* failure;  // empty for none
  };
  const Row rows[] = {
      {"a release nobody holds", false, false, false, press, false, false, ""},
      {"another control's release", true, false, true, Point(50, 60), true, false, ""},
      {"a drop after a move", true, true, true, Point(50, 60), false, false, ""},
      {"a drop back at the press point after a move", true, true, true, press, false, false, ""},
      {"a click picks up", true, true, false, press, true, true, ""},
      {"dragging through a release nobody holds", false, true, false, press, false, true,
       "Assertion failed: !_isInDragging"},
      {"unmoved yet away from the press point", true, true, false, Point(11, 20), true, true,
       "Assertion failed: _dragStartMousePos == GetLastMousePos()"},
  };
  for (const Row& row : rows) {
    ObjectSmartPointer<MouseUpEvent> event(new MouseUpEvent(row.captured));
    bool dragging = row.dragging;
    testsupport::ReportedFailure failure = testsupport::CaptureFailure([&] {
      ReleaseClickOrDrag(WeakObjectSmartPointer<MouseUpEvent>(event), dragging, row.moved, press, row.mouse);
    });
    // Head() is read only after a failure; otherwise an empty string stands in for it and matches
    // the rows that expect none.
    EXPECT_EQ(failure.failed ? failure.Head() : std::string(), row.failure) << row.what;
    // Checked after a failure too: both failing rows expect the capture and the drag flag just as
    // they went in.
    EXPECT_EQ(event->IsMouseCaptured(), row.capturedAfter) << row.what;
    EXPECT_EQ(dragging, row.draggingAfter) << row.what;
  }
}

}  // namespace
