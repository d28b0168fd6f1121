// StaticTextDiv: a block of static-text lines and nested blocks sharing an inherited format.
#pragma once

#include <list>
#include <vector>

#include "gui/StaticTextLine.h"

// Keeps no format of its own: the format is handed down to the lines while they are built.
class StaticTextDiv : public StaticTextDivOrLine {
 public:
  // A top-level block: its format comes from "fontName" (required), "fontScale", "heightScale" and
  // "align" (default "center").
  explicit StaticTextDiv(WeakObjectSmartPointer<XmlElement> divXml);
  // A nested block: the element changes the inherited format's font, scale and height only.
  StaticTextDiv(WeakObjectSmartPointer<XmlElement> divXml, ObjectSmartPointer<TextFormat> format);

  // The content: the template named by "resourceName" as the one nested block, or else the child
  // "line" and "div" elements in document order.
  void Build(ObjectSmartPointer<TextFormat> format, WeakObjectSmartPointer<XmlElement> divXml);

  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override;
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) override;
  void Skip(Point& pen) override;
  void MouseMove(Point& pen, WeakObjectSmartPointer<MouseMoveEvent> event) override;
  void Draw(Point& pen) override;
  void CollectPoints(std::vector<FPoint>& points, Point& pen) override;

  const std::list<ObjectSmartPointer<StaticTextDivOrLine>>& GetLines() const { return _lines; }

 private:
  std::list<ObjectSmartPointer<StaticTextDivOrLine>> _lines;  // never empty once built
};
