// StaticTextControl: building the top-level blocks and passing the control's operations to them.
#include "gui/StaticTextControl.h"

#include "core/AssertionFailed.h"
#include "gui/TextBoundsCheck.h"

// Stacks the top-level text blocks under one another and hands each operation on to them. The
// layout passes start a local pen at the control's position, so no layout is kept here between
// passes. Draw and CollectPoints go from the first block down, the mouse handlers from the last
// block back.
StaticTextControl::StaticTextControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : InscribableControl(parent, xe) {
  WeakObjectSmartPointer<XmlElement> divXml = xe->GetRequiredChild("div");
  for (; divXml != NULL; divXml = divXml->GetNextElement("div")) {
    _divs.push_back(ObjectSmartPointer<StaticTextDiv>(new StaticTextDiv(divXml)));
  }
}

void StaticTextControl::MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) {
  for (auto i = _divs.rbegin(); i != _divs.rend(); ++i) {
    (*i)->MouseDown(event);
  }
}

void StaticTextControl::MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) {
  for (auto i = _divs.rbegin(); i != _divs.rend(); ++i) {
    (*i)->MouseUp(event);
  }
}

void StaticTextControl::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  Point pen = GetAbsolutePosition();
  // The hit test climbs from the bottom, so the pen is taken there first: from y 100, two lines of
  // height 20 bring it to 60, and the loop below returns it to 100.
  for (const ObjectSmartPointer<StaticTextDiv>& div : _divs) {
    div->Skip(pen);
  }
  for (auto i = _divs.rbegin(); i != _divs.rend(); ++i) {
    (*i)->MouseMove(pen, event);
  }
}

void StaticTextControl::Draw() {
  const TextHolderScope holder(*this);
  Point pen = GetAbsolutePosition();
  for (const ObjectSmartPointer<StaticTextDiv>& div : _divs) {
    div->Draw(pen);
  }
}

void StaticTextControl::CollectPoints(std::vector<FPoint>& points) {
  Point pen = GetAbsolutePosition();
  for (const ObjectSmartPointer<StaticTextDiv>& div : _divs) {
    div->CollectPoints(points, pen);
  }
}
