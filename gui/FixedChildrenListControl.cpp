// FixedChildrenListControl: building the children in document order and walking them both ways.
#include "gui/FixedChildrenListControl.h"

#include "gui/ControlFactory.h"

FixedChildrenListControl::FixedChildrenListControl(WeakObjectSmartPointer<Control> parent,
                                                   WeakObjectSmartPointer<XmlElement> xe)
    : Control(parent, xe) {
  WeakObjectSmartPointer<XmlElement> children = xe->GetFirstChildElement("children");
  // A control without "children" is valid: its list stays empty and the walks below do nothing.
  if (children == NULL) {
    return;
  }
  for (WeakObjectSmartPointer<XmlElement> child = children->GetFirstChildElement(); child != NULL;
       child = child->GetNextElement()) {
    // Inserting at the front reverses document order: elements A, B, C end as C, B, A, so Draw
    // paints A first and C last. Each child receives this control as parent while it is still
    // being built, with just the earlier siblings in _children.
    _children.insert(_children.begin(),
                     ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(this), child));
  }
}

FixedChildrenListControl::~FixedChildrenListControl() noexcept(false) {
  // Clearing each pointer by hand fixes the order, since the vector's own destruction promises
  // none.
  for (ObjectSmartPointer<Control>& child : _children) {
    child = ObjectSmartPointer<Control>();
  }
}

void FixedChildrenListControl::MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) {
  // A handler must not add or remove entries of _children, which would invalidate the running
  // walk.
  for (ObjectSmartPointer<Control>& child : _children) {
    child->MouseDown(event);
  }
}

void FixedChildrenListControl::MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) {
  for (ObjectSmartPointer<Control>& child : _children) {
    child->MouseUp(event);
  }
}

void FixedChildrenListControl::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  for (ObjectSmartPointer<Control>& child : _children) {
    child->MouseMove(event);
  }
}

void FixedChildrenListControl::Draw() {
  for (auto child = _children.rbegin(); child != _children.rend(); ++child) {
    (*child)->Draw();
  }
}

void FixedChildrenListControl::Update(float dt) {
  for (ObjectSmartPointer<Control>& child : _children) {
    child->Update(dt);
  }
}
