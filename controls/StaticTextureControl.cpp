// StaticTextureControl: the capture rule on the opaque pixels, and drawing under the children.
#include "controls/StaticTextureControl.h"

// Passes each mouse event to the children first and then to the capture rule, which receives the
// opaque-pixel test as a callback for presses and moves.
StaticTextureControl::StaticTextureControl(WeakObjectSmartPointer<Control> parent,
                                           WeakObjectSmartPointer<XmlElement> xe)
    : SingleTextureControl(parent, xe) {}

void StaticTextureControl::MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) {
  FixedChildrenListControl::MouseDown(event);
  _captureRule.MouseDown(event, [this] { return IsMouseOverTexture(); });
}

void StaticTextureControl::MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) {
  FixedChildrenListControl::MouseUp(event);
  _captureRule.MouseUp(event);
}

void StaticTextureControl::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  // This comes before the rule runs because its callback reads the remembered position; a later
  // press is tested against the same position.
  RememberMousePos(event->GetMousePos());
  FixedChildrenListControl::MouseMove(event);
  _captureRule.MouseMove(event, [this] { return IsMouseOverTexture(); });
}

void StaticTextureControl::Draw() {
  // The order matters: drawn second, the texture would paint over the children.
  DrawTexture();
  FixedChildrenListControl::Draw();
}
