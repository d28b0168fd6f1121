// TextureFrameControl: a frame texture over its children, which show and take input only through its transparent window.
#pragma once

#include "controls/CaptureRule.h"
#include "controls/SingleTextureControl.h"

// The children are clipped to the texture's rectangle at the absolute position (four of the
// device's clip planes, so clipping frames do not nest) and the texture is drawn over them. The
// frame's opaque pixels follow the capture rule of the interactive controls, ahead of the children;
// the children see presses as captured and moves as handled everywhere except on the transparent
// pixels inside the texture. Outside the texture's rectangle neither the frame nor its children
// react, so input goes on to what lies beneath.
class TextureFrameControl : public SingleTextureControl {
 public:
  TextureFrameControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override;
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) override;
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override;
  void Draw() override;

  bool IsMouseCapturedByThis() const { return _captureRule.IsMouseCapturedByThis(); }

 private:
  // Whether the remembered mouse position lies on a transparent pixel inside the texture.
  bool IsMouseInWindow();

  CaptureRule _captureRule;
};
