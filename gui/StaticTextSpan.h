// StaticTextSpan: a run of static text in one format whose fields show stored variables.
#pragma once

#include <string>
#include <vector>

#include "gui/StaticTextSpanOrLink.h"
#include "gui/TextFormat.h"
#include "storage/Variable.h"

// The text is rebuilt and measured only in a pass in which some part reports a change; the values of
// fields are shown as they are, never read as mark-up.
class StaticTextSpan : public StaticTextSpanOrLink {
 public:
  // attributes: the tag's text behind its name, with its leading space; empty for a plain run.
  StaticTextSpan(const std::string& text, const std::string& attributes, ObjectSmartPointer<TextFormat> format);

  // Cuts the text into constant pieces and the fields written between "#" signs.
  void SetText(const std::string& text);
  void AddField(const std::string& fieldName);

  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override;
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) override;
  void MouseMove(Point& pen, WeakObjectSmartPointer<MouseMoveEvent> event, bool& isOver) override;
  void Prepare(int& width) override;
  void Draw(Point& pen) override;
  void CollectPoints(std::vector<FPoint>& points, Point& pen) override;

  std::string GetText() const { return _text; }
  int GetWidth() const { return _width; }
  ObjectSmartPointer<TextFormat> GetFormat() const { return _format; }

 private:
  bool _isDrawReady;  // between Prepare and the pass that uses it
  std::string _text;  // built from the parts when one last changed
  int _width;         // pixels of _text at the font scale, truncated
  ObjectSmartPointer<TextFormat> _format;
  std::vector<ObjectSmartPointer<ReadVariable<std::string>>> _parts;  // in text order
};
