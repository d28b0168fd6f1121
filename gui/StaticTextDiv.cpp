// StaticTextDiv: building a block from its element or a template, and passing every operation to its lines.
#include "gui/StaticTextDiv.h"

#include "core/AssertionFailed.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "core/NestingLevel.h"
#include "core/ReadingContext.h"
#include "gui/TemplateLib.h"

// Builds a tree of text blocks whose leaves are lines, and passes each operation down that tree.
// The format exists here only during building: a constructor makes or changes it, Build hands it
// to the children, and the lines keep it. In the layout passes one pen goes by reference through
// all the lines, so a block's height is simply the sum of what its parts move the pen by.
StaticTextDiv::StaticTextDiv(WeakObjectSmartPointer<XmlElement> divXml) {
  ReadingContext context(divXml);
  Assert(divXml->GetName() == "div");
  ObjectSmartPointer<TextFormat> format(new TextFormat(divXml->GetStringAttribute("fontName"),
                                                       ReadAttributeOrDef(divXml, "fontScale", 1.0f, bounds::SCALE),
                                                       ReadAttributeOrDef(divXml, "heightScale", 1.0f, bounds::SCALE),
                                                       divXml->GetStringAttributeOrDef("align", "center")));
  Build(format, divXml);
}

StaticTextDiv::StaticTextDiv(WeakObjectSmartPointer<XmlElement> divXml, ObjectSmartPointer<TextFormat> format) {
  ReadingContext context(divXml);
  Assert(divXml->GetName() == "div");
  Build(ChangeTextFormat(format, divXml), divXml);
}

void StaticTextDiv::Build(ObjectSmartPointer<TextFormat> format, WeakObjectSmartPointer<XmlElement> divXml) {
  // Counts the Build calls that are open inside one another. A template may name itself, directly
  // or through others, and this limit ends such a chain; the block where it ends stays without
  // lines and moves no pen.
  NestingLevel level;
  if (level.IsTooDeep()) {
    return;
  }
  // The template replaces the content: with "resourceName" given, the element's own children are
  // not read.
  if (divXml->HasAttribute("resourceName")) {
    const std::string name = divXml->GetStringAttribute("resourceName");
    WeakObjectSmartPointer<XmlElement> content = TemplateLib::GetTemplate(name);
    // A template may hold any element; one that stands for a block must hold a <div>.
    if (content != NULL && CheckRootName(content, "div", "the template " + Quoted(name))) {
      // Built as a nested block, so the template's <div> needs no "fontName" and its font
      // attributes apply on top of this block's format.
      _lines.push_back(ObjectSmartPointer<StaticTextDivOrLine>(new StaticTextDiv(content, format)));
    }
    return;
  }
  // Whether a part of the block is a nested block.
  static constexpr DataWord<bool> PART_WORDS[] = {{"line", false}, {"div", true}};
  // Every child starts from the same format pointer; a nested block or line that changes its
  // format rebinds its own copy, so the next sibling is not affected.
  ReadChildren(divXml, ChildCount::AT_LEAST_ONE, PART_WORDS, [&](WeakObjectSmartPointer<XmlElement> child, bool isDiv) {
    _lines.push_back(isDiv ? ObjectSmartPointer<StaticTextDivOrLine>(new StaticTextDiv(child, format))
                           : ObjectSmartPointer<StaticTextDivOrLine>(new StaticTextLine(child, format)));
  });
}

void StaticTextDiv::MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) {
  for (auto i = _lines.rbegin(); i != _lines.rend(); ++i) {
    (*i)->MouseDown(event);
  }
}

void StaticTextDiv::MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) {
  for (auto i = _lines.rbegin(); i != _lines.rend(); ++i) {
    (*i)->MouseUp(event);
  }
}

// Moves the pen exactly as Draw does, without drawing, so that MouseMove can start at the bottom.
void StaticTextDiv::Skip(Point& pen) {
  for (const ObjectSmartPointer<StaticTextDivOrLine>& line : _lines) {
    line->Skip(pen);
  }
}

void StaticTextDiv::MouseMove(Point& pen, WeakObjectSmartPointer<MouseMoveEvent> event) {
  // The order must be the reverse of Draw's: the pen enters at the block's bottom, and each part
  // moves it up by its own height to the bottom of the part above.
  for (auto i = _lines.rbegin(); i != _lines.rend(); ++i) {
    (*i)->MouseMove(pen, event);
  }
}

void StaticTextDiv::Draw(Point& pen) {
  for (const ObjectSmartPointer<StaticTextDivOrLine>& line : _lines) {
    line->Draw(pen);
  }
}

void StaticTextDiv::CollectPoints(std::vector<FPoint>& points, Point& pen) {
  for (const ObjectSmartPointer<StaticTextDivOrLine>& line : _lines) {
    line->CollectPoints(points, pen);
  }
}
