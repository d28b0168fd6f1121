// StaticTextureControl: a texture under its children whose opaque pixels hide the mouse from what lies beneath.
#pragma once

#include "controls/CaptureRule.h"
#include "controls/SingleTextureControl.h"

// The capture rule of the interactive controls, with the texture's opaque pixels as the hit area:
// an uncaptured press there is captured and held until the release, every move while held confirms
// the capture, and a move over the hit area that nothing above claimed is marked handled. The
// children, drawn on top, see every event first. The cursor is left alone.
class StaticTextureControl : public SingleTextureControl {
 public:
  StaticTextureControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override;
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) override;
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override;
  // The texture, then the children over it.
  void Draw() override;

  bool IsMouseCapturedByThis() const { return _captureRule.IsMouseCapturedByThis(); }

 protected:
  CaptureRule _captureRule;
};
