// StaticTextLine: reading a line element, cutting its text into runs, and the line's layout.
#include "gui/StaticTextLine.h"

#include "core/AssertionFailed.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "core/ReadingContext.h"
#include "core/XmlText.h"
#include "graphics/ResourceManager.h"
#include "gui/StaticTextLink.h"
#include "gui/StaticTextSpan.h"

// Turns a line element into runs, plain spans and links, and lays them out around an anchor. The
// constructor settles the format and the origin, then Parse cuts the mark-up into runs that take
// both. In each pass the line first prepares all its runs to learn its width, places the pen by
// the alignment, and then lets every run use up its preparation once, in Draw, CollectPoints or
// MouseMove. Each pass brings the pen back to the anchor's x and moves its y by the height of the
// line's format.
ObjectSmartPointer<TextFormat> ChangeTextFormat(ObjectSmartPointer<TextFormat> format,
                                                WeakObjectSmartPointer<XmlElement> xe) {
  if (xe->HasAttribute("fontName")) {
    format = format->WithFontName(xe->GetStringAttribute("fontName"));
  }
  if (xe->HasAttribute("fontScale")) {
    format = format->WithFontScale(ReadAttribute(xe, "fontScale", bounds::SCALE));
  }
  if (xe->HasAttribute("heightScale")) {
    format = format->WithHeightScale(ReadAttribute(xe, "heightScale", bounds::SCALE));
  }
  return format;
}

namespace {

// A line's mark-up that breaks the rule; rest: the line from the place where it breaks.
void ReportMarkup(const std::string& rest, const std::string& what) {
  ReportError("The text line's mark-up \"" + rest + "\" " + what);
}

}  // namespace

StaticTextLine::StaticTextLine(WeakObjectSmartPointer<XmlElement> lineXml, ObjectSmartPointer<TextFormat> format) {
  ReadingContext context(lineXml);
  Assert(lineXml->GetName() == "line");
  // Origin and format are set before any call of Parse, which copies them into the runs it makes.
  _origin = MessageOrigin::Of(lineXml);
  _format = ChangeTextFormat(format, lineXml);
  WeakObjectSmartPointer<XmlNode> first = lineXml->GetFirstChildNode();
  // "resourceName" counts only for an element with no child node; where there is text, the text
  // wins.
  if (first == NULL) {
    if (lineXml->HasAttribute("resourceName")) {
      Parse(Core::resourceManager.GetString(lineXml->GetStringAttribute("resourceName")));
    }
    return;
  }
  if (!first.InstanceOf<XmlText>() || first.DynamicCast<XmlText>()->GetValue().empty()) {
    ReportNotTextOnly(lineXml);
    return;
  }
  Parse(first.DynamicCast<XmlText>()->GetValue());
}

// Each round takes one run off the front of the line. "Hi {span A}x{/span}!" gives the plain run
// "Hi ", then a span with the text "x" and the attributes " A", then the plain run "!". On broken
// mark-up the runs made so far stay and the rest is dropped.
void StaticTextLine::Parse(std::string line) {
  while (!line.empty()) {
    size_t openBracePos = line.find('{');
    size_t closeBracePos = line.find('}');
    if (openBracePos == std::string::npos) {
      if (closeBracePos != std::string::npos) {
        ReportMarkup(line, "holds a \"}\" that no \"{\" opens");
        return;
      }
      _spans.push_back(ObjectSmartPointer<StaticTextSpanOrLink>(new StaticTextSpan(line, "", _format)));
      line.clear();
      continue;
    }
    if (closeBracePos == std::string::npos || closeBracePos < openBracePos) {
      ReportMarkup(line, "holds a brace that pairs with none");
      return;
    }
    if (openBracePos > 0) {
      _spans.push_back(
          ObjectSmartPointer<StaticTextSpanOrLink>(new StaticTextSpan(line.substr(0, openBracePos), "", _format)));
      // The tag now stands at position 0, which the comparisons and the offsets below rely on.
      line = line.substr(openBracePos);
      continue;
    }
    // Only the five characters name the tag: the rest of a longer word reaches the attribute text.
    std::string tagName;
    if (line.compare(0, 5, "{span") == 0) {
      tagName = "span";
    } else if (line.compare(0, 5, "{link") == 0) {
      tagName = "link";
    } else {
      ReportMarkup(line, "begins a tag that is neither {span ...} nor {link ...}");
      return;
    }
    // For "{span A}" the closing brace is at 7, so this takes 7 - 1 - 4 = 2 characters from
    // position 5: " A".
    std::string attributes = line.substr(1 + tagName.length(), closeBracePos - 1 - tagName.length());
    line = line.substr(closeBracePos + 1);
    openBracePos = line.find('{');
    closeBracePos = line.find('}');
    // The first brace after the opening tag must begin its own closing tag, so tags cannot nest:
    // "{span}a{link}b{/link}{/span}" is reported at "{link}". The npos tests come first because
    // compare throws for a position past the end.
    if (openBracePos == std::string::npos || closeBracePos == std::string::npos || closeBracePos < openBracePos ||
        line.compare(openBracePos, 3 + tagName.length(), "{/" + tagName + "}") != 0) {
      ReportMarkup(line, "does not close {" + tagName + "} with {/" + tagName + "}");
      return;
    }
    std::string text = line.substr(0, openBracePos);
    // The 3 counts "{", "/" and "}" around the tag's name.
    line = line.substr(openBracePos + 3 + tagName.length());
    if (tagName == "span") {
      _spans.push_back(ObjectSmartPointer<StaticTextSpanOrLink>(new StaticTextSpan(text, attributes, _format)));
    } else {
      _spans.push_back(
          ObjectSmartPointer<StaticTextSpanOrLink>(new StaticTextLink(text, attributes, _format, _origin)));
    }
  }
}

// Marks every run as ready, and a run asserts that it is not ready yet. So each call must be
// followed by one Draw, CollectPoints or MouseMove of every run before the next call.
int StaticTextLine::Prepare() {
  int width = 0;
  for (const ObjectSmartPointer<StaticTextSpanOrLink>& span : _spans) {
    span->Prepare(width);
  }
  return width;
}

int StaticTextLine::Shift(int width) const {
  if (_format->IsLeftAlign()) {
    return 0;
  }
  if (_format->IsRightAlign()) {
    return width;
  }
  Assert(_format->IsCenterAlign());
  return width / 2;
}

void StaticTextLine::MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) {
  for (auto i = _spans.rbegin(); i != _spans.rend(); ++i) {
    (*i)->MouseDown(event);
  }
}

void StaticTextLine::MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) {
  for (auto i = _spans.rbegin(); i != _spans.rend(); ++i) {
    (*i)->MouseUp(event);
  }
}

// The step is the same one that Draw and MouseMove take. It comes from the line's own format, so a
// run with another font scale does not change the line spacing.
void StaticTextLine::Skip(Point& pen) { pen.y -= _format->GetHeight(); }

void StaticTextLine::MouseMove(Point& pen, WeakObjectSmartPointer<MouseMoveEvent> event) {
  const int width = Prepare();
  // The right end takes the same truncated half as the left end of Draw, so a centred line of odd
  // width is hit-tested one pixel left of its ink.
  const int rightOffset = _format->IsLeftAlign() ? width : _format->IsRightAlign() ? 0 : Shift(width);
  const int anchor = pen.x;
  // With the anchor at 400 and a centred width of 101, Draw covers 350 to 451, while the walk here
  // starts at 450 and ends at 349.
  pen.x = anchor + rightOffset;
  bool isOver = false;
  // From right to left, each run takes its width off the pen. Each run also overwrites isOver with
  // its own result, so nothing carries over from its neighbour.
  for (auto i = _spans.rbegin(); i != _spans.rend(); ++i) {
    (*i)->MouseMove(pen, event, isOver);
  }
  pen.y += _format->GetHeight();
  pen.x = anchor;
}

void StaticTextLine::Draw(Point& pen) {
  const int width = Prepare();
  const int shift = Shift(width);
  pen.x -= shift;
  pen.y -= _format->GetHeight();
  for (const ObjectSmartPointer<StaticTextSpanOrLink>& span : _spans) {
    span->Draw(pen);
  }
  // The runs have moved the pen right by width, so this lands on the anchor again: 400 - 50 + 101,
  // then + 50 - 101, is 400.
  pen.x += shift - width;
}

void StaticTextLine::CollectPoints(std::vector<FPoint>& points, Point& pen) {
  // The same placement as in Draw, so the points enclose what Draw would show.
  const int width = Prepare();
  const int shift = Shift(width);
  pen.x -= shift;
  pen.y -= _format->GetHeight();
  for (const ObjectSmartPointer<StaticTextSpanOrLink>& span : _spans) {
    span->CollectPoints(points, pen);
  }
  pen.x += shift - width;
}
