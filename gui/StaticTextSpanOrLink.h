// StaticTextSpanOrLink: a run of a static-text line, and the attribute text of its tag.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/InputEvents.h"
#include "core/FPoint.h"
#include "core/Object.h"
#include "core/ObjectSmartPointer.h"
#include "core/Point.h"

// Each pass over a line is one Prepare and then one of MouseMove, Draw or CollectPoints per run.
// The pen's y is the bottom of the run's line; its x is the run's left end for Draw and
// CollectPoints and its right end for MouseMove.
class StaticTextSpanOrLink : public virtual Interface {
 public:
  // The run's text must not be empty and holds no character below 32.
  explicit StaticTextSpanOrLink(const std::string& xmlText);

  // The attributes of a tag: each is one space, a name, "=" and a quoted value, with nothing else.
  static std::map<std::string, std::string> ParseAttributes(const std::string& attributes);

  virtual void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) = 0;
  virtual void MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) = 0;
  // Moves the pen left over the run and tells whether the mouse is inside it.
  virtual void MouseMove(Point& pen, WeakObjectSmartPointer<MouseMoveEvent> event, bool& isOver) = 0;
  // Adds the run's width in pixels.
  virtual void Prepare(int& width) = 0;
  virtual void Draw(Point& pen) = 0;
  // Appends the four corners of the run's box.
  virtual void CollectPoints(std::vector<FPoint>& points, Point& pen) = 0;
};
