// StaticTextDivOrLine and StaticTextLine: the elements of static text, and one line cut into runs.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "core/XmlElement.h"
#include "gui/MessageOrigin.h"
#include "gui/StaticTextSpanOrLink.h"
#include "gui/TextFormat.h"

// The pen's x is the anchor of the lines and is the same on return; its y moves by the element's
// height: down for Skip, Draw and CollectPoints (entering at the top), up for MouseMove (entering
// at the bottom).
class StaticTextDivOrLine : public virtual Interface {
 public:
  virtual void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) = 0;
  virtual void MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) = 0;
  virtual void Skip(Point& pen) = 0;
  virtual void MouseMove(Point& pen, WeakObjectSmartPointer<MouseMoveEvent> event) = 0;
  virtual void Draw(Point& pen) = 0;
  virtual void CollectPoints(std::vector<FPoint>& points, Point& pen) = 0;
};

// Applies the element's "fontName", "fontScale" and "heightScale", in this order, to format.
ObjectSmartPointer<TextFormat> ChangeTextFormat(ObjectSmartPointer<TextFormat> format,
                                                WeakObjectSmartPointer<XmlElement> xe);

// One line on the screen, placed against the anchor by its format's alignment; no wrapping.
class StaticTextLine : public StaticTextDivOrLine {
 public:
  // The text is the element's text content, or else the string resource "resourceName"; with
  // neither the line is blank.
  StaticTextLine(WeakObjectSmartPointer<XmlElement> lineXml, ObjectSmartPointer<TextFormat> format);

  // Appends the runs of a mark-up text; its links send from the line element's place.
  void Parse(std::string line);

  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override;
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) override;
  void Skip(Point& pen) override;
  void MouseMove(Point& pen, WeakObjectSmartPointer<MouseMoveEvent> event) override;
  void Draw(Point& pen) override;
  void CollectPoints(std::vector<FPoint>& points, Point& pen) override;

  const std::list<ObjectSmartPointer<StaticTextSpanOrLink>>& GetSpans() const { return _spans; }
  ObjectSmartPointer<TextFormat> GetFormat() const { return _format; }

 private:
  // Prepares every run and gives the line's width.
  int Prepare();
  // How far the line's left end lies left of the anchor.
  int Shift(int width) const;

  std::list<ObjectSmartPointer<StaticTextSpanOrLink>> _spans;  // in text order; empty for a blank line
  ObjectSmartPointer<TextFormat> _format;
  MessageOrigin _origin;  // the line element's place
};
