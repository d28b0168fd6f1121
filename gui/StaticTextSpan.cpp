// StaticTextSpan: the span's attributes and fields, its measuring, drawing and hit box.
#include "gui/StaticTextSpan.h"

#include <algorithm>

#include "app/RenderDevice.h"
#include "core/AssertionFailed.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "core/Float.h"
#include "core/Int.h"
#include "core/Rect.h"
#include "gui/Control.h"
#include "storage/ActivePlayerNameString.h"
#include "storage/IntImageVariable.h"
#include "storage/PermanentVariable.h"
#include "storage/SimpleVariable.h"

namespace {

// The kinds of field that read a stored variable, as "#kind:name#" or "#kind:name/default#" names them.
enum class FieldKind { LOCAL_INT, LOCAL_STRING };
constexpr DataWord<FieldKind> FIELD_KIND_WORDS[] = {{"local-int", FieldKind::LOCAL_INT},
                                                    {"local-string", FieldKind::LOCAL_STRING}};

void ReportUnknownField(const std::string& fieldName) {
  ReportBadValue("text field", Quoted("#" + fieldName + "#"),
                 ChoiceWords({"#active-player-name#", "#local-int:name#", "#local-string:name#"}) +
                     " (each name may end in \"/default\")");
}

}  // namespace

StaticTextSpan::StaticTextSpan(const std::string& text, const std::string& attributes,
                               ObjectSmartPointer<TextFormat> format)
    : StaticTextSpanOrLink(text), _isDrawReady(false), _text(), _width(0) {
  // Each known attribute is taken out of the map as it is applied, so the names left at the end
  // are the unknown ones. The format pointer is this constructor's own copy; rebinding it leaves
  // the caller's format in place.
  std::map<std::string, std::string> map = ParseAttributes(attributes);
  std::map<std::string, std::string>::iterator i = map.find("fontName");
  if (i != map.end()) {
    format = format->WithFontName(i->second);
    map.erase(i);
  }
  i = map.find("fontScale");
  if (i != map.end()) {
    format = format->WithFontScale(CheckValue("fontScale", Float::Parse(i->second), bounds::SCALE));
    map.erase(i);
  }
  i = map.find("dy");
  if (i != map.end()) {
    format = format->WithDy(CheckValue("dy", Int::Parse(i->second), bounds::COORDINATE));
    map.erase(i);
  }
  // A misspelt or unsupported attribute.
  if (!map.empty()) {
    ReportBrokenRule("The name of an attribute of a span", Quoted(map.begin()->first),
                     ChoiceWords({"fontName", "fontScale", "dy"}));
  }
  _format = format;
  SetText(text);
}

// Cuts the text into literal parts and fields. "Gold: #local-int:gold/0# !" gives the literal
// "Gold: ", the field "local-int:gold/0" from between the hashes, and the literal " !". An empty
// text makes no parts and has width 0.
void StaticTextSpan::SetText(const std::string& text) {
  size_t currentPos = 0;
  while (currentPos < text.length()) {
    Assert(currentPos < text.length());
    if (text[currentPos] == '#') {
      size_t endPos = text.find('#', currentPos + 1);
      // The parts found before the unpaired "#" stay; the text from it on is not shown.
      if (endPos == std::string::npos) {
        ReportBrokenRule("The text of a span or link", Quoted(text), "a text whose \"#\" pair around its fields");
        return;
      }
      Assert(currentPos < endPos && endPos < text.length());
      // A "#" opens a field here in every case, so there is no way to write a literal one: "##" is
      // an empty field name, which AddField reports.
      AddField(text.substr(currentPos + 1, endPos - currentPos - 1));
      currentPos = endPos + 1;
      continue;
    }
    size_t hashPos = text.find('#', currentPos + 1);
    if (currentPos + 1 == text.length() || hashPos == std::string::npos) {
      _parts.push_back(ObjectSmartPointer<ReadVariable<std::string>>(
          new SimpleVariable<std::string>(text.substr(currentPos))));
      return;
    }
    Assert(currentPos < hashPos && hashPos < text.length());
    _parts.push_back(ObjectSmartPointer<ReadVariable<std::string>>(
        new SimpleVariable<std::string>(text.substr(currentPos, hashPos - currentPos))));
    currentPos = hashPos;
  }
}

void StaticTextSpan::AddField(const std::string& fieldName) {
  if (fieldName == "active-player-name") {
    _parts.push_back(ObjectSmartPointer<ReadVariable<std::string>>(new ActivePlayerNameString()));
    return;
  }
  size_t colonPos = fieldName.find(':');
  const DataWord<FieldKind>* kind =
      colonPos == std::string::npos ? nullptr : FindWord(FIELD_KIND_WORDS, fieldName.substr(0, colonPos));
  // Without a colon or with an unknown kind no part is added, and SetText goes on with the text
  // after the field.
  if (kind == nullptr) {
    ReportUnknownField(fieldName);
    return;
  }
  const bool isInt = kind->value == FieldKind::LOCAL_INT;
  // The first slash after the colon ends the name, so a name cannot hold a slash but a default
  // can: "local-string:a/b/c" reads the variable "a" with the default "b/c".
  size_t slashPos = fieldName.find('/', colonPos + 1);
  ReadVariable<std::string>* part = nullptr;
  if (slashPos == std::string::npos) {
    std::string name = fieldName.substr(colonPos + 1);
    if (isInt) {
      part = new IntImageVariable(ObjectSmartPointer<Variable<int>>(new PermanentVariable<Local, int>(name)));
    } else {
      part = new PermanentVariable<Local, std::string>(name);
    }
  } else {
    std::string name = fieldName.substr(colonPos + 1, slashPos - colonPos - 1);
    std::string defaultText = fieldName.substr(slashPos + 1);
    if (isInt) {
      part = new IntImageVariable(
          ObjectSmartPointer<Variable<int>>(new PermanentVariableOrDef<Local, int>(name, Int::Parse(defaultText))));
    } else {
      part = new PermanentVariableOrDef<Local, std::string>(name, defaultText);
    }
  }
  // Every branch above has set part, and from here the smart pointer owns it.
  _parts.push_back(ObjectSmartPointer<ReadVariable<std::string>>(part));
}

void StaticTextSpan::MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) { IgnoreMouse(event); }

void StaticTextSpan::MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) { IgnoreMouse(event); }

// The pen comes in at the run's right end and leaves at its left end, which is the right end of
// the run before it.
void StaticTextSpan::MouseMove(Point& pen, WeakObjectSmartPointer<MouseMoveEvent> event, bool& isOver) {
  Assert(_isDrawReady);
  pen.x -= _width;
  // The hit box lies one pixel below the drawn box.
  Rect box(pen.x, pen.y + _format->GetDy() - 1, _width, _format->GetHeight());
  isOver = box.Contains(event->GetMousePos());
  _isDrawReady = false;
}

// Measures the run for one pass and adds its width to the line's. Text and width are rebuilt only
// when a part reports a change, which is enough because the font and scale are fixed at
// construction.
void StaticTextSpan::Prepare(int& width) {
  Assert(!_isDrawReady);
  bool hasChanged = false;
  for (const ObjectSmartPointer<ReadVariable<std::string>>& part : _parts) {
    // HasChanged stands first so that || cannot skip it: every part is asked in every pass, even
    // after one has reported a change.
    hasChanged = part->HasChanged() || hasChanged;
  }
  if (hasChanged) {
    _text.clear();
    for (const ObjectSmartPointer<ReadVariable<std::string>>& part : _parts) {
      _text += part->GetValue();
    }
    // A stored text may be long: the width is held to the pixels any layout takes, in float, so that
    // its conversion and the sums of a line's widths stay within an int.
    const float width =
        static_cast<float>(Render::device.GetStringWidth(_text, _format->GetFontName())) * _format->GetFontScale();
    // The fraction is cut off: 33 pixels at scale 1.5 make 49.5, stored as 49.
    _width = static_cast<int>(std::min(width, static_cast<float>(bounds::MAX_PIXELS)));
  }
  // This is the caller's running sum again; the float of the same name ended with the block above.
  width += _width;
  _isDrawReady = true;
}

void StaticTextSpan::Draw(Point& pen) {
  Assert(_isDrawReady);
  // The offset is for this run alone and is taken back below, since the next run on the line uses
  // the same pen.
  pen.y += _format->GetDy();
  const std::string fontName = _format->GetFontName();
  const float scale = _format->GetFontScale();
  Render::device.SetCurrentFont(fontName);
  // The device lays out at most STRING_BUFFER_GLYPHS glyphs at once, and a stored string shown by a
  // field may be longer: such a text goes in pieces of that many characters (never more glyphs),
  // each placed where the glyphs before it end.
  const size_t piece = RenderDevice::STRING_BUFFER_GLYPHS;
  if (_text.size() <= piece) {
    Render::device.PrintString(pen, _text, scale, 0, false);
  } else {
    // Scaled anew from the unscaled sum for each piece, so cut-off fractions do not add up: with
    // pieces 101 wide at scale 0.5 the third starts at 101, where adding scaled widths would give
    // 50 + 50 = 100.
    int advance = 0;  // unscaled pixels of the pieces drawn so far
    for (size_t start = 0; start < _text.size(); start += piece) {
      std::string part = _text.substr(start, piece);
      Render::device.PrintString(pen.x + static_cast<int>(static_cast<float>(advance) * scale), pen.y, part, scale,
                                 0, false);
      advance += Render::device.GetStringWidth(part, fontName);
    }
  }
  pen.y -= _format->GetDy();
  // Moves by the width that Prepare reported, not by what was drawn, because the line subtracts
  // exactly that sum to get back to its anchor.
  pen.x += _width;
  _isDrawReady = false;
}

// Gives the four corners of the drawn box, without the hit box's one-pixel drop, and moves the pen
// as Draw does. It uses up the preparation too, so a Draw after it needs a new Prepare.
void StaticTextSpan::CollectPoints(std::vector<FPoint>& points, Point& pen) {
  Assert(_isDrawReady);
  const float x = static_cast<float>(pen.x);
  const float right = static_cast<float>(pen.x + _width);
  const float y = static_cast<float>(pen.y + _format->GetDy());
  const float top = static_cast<float>(pen.y + _format->GetDy() + _format->GetHeight());
  points.push_back(FPoint(x, y));
  points.push_back(FPoint(right, y));
  points.push_back(FPoint(x, top));
  points.push_back(FPoint(right, top));
  pen.x += _width;
  _isDrawReady = false;
}
