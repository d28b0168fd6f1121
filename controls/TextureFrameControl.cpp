// TextureFrameControl: the frame's own capture first, then the children through the window; clipped drawing.
#include "controls/TextureFrameControl.h"

#include "app/RenderDevice.h"
#include "controls/HiddenInput.h"

TextureFrameControl::TextureFrameControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : SingleTextureControl(parent, xe) {}

void TextureFrameControl::MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) {
  // The frame's rule runs before the children, so a press on an opaque pixel is already captured
  // when they get it.
  _captureRule.MouseDown(event, [this] { return IsMouseOverTexture(); });
  PassPress(event, IsMouseInWindow(), [this, event] { FixedChildrenListControl::MouseDown(event); });
}

void TextureFrameControl::MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) {
  _captureRule.MouseUp(event);
  // Unlike presses and moves, a release is passed on without the window test, wherever the pointer
  // is by then.
  FixedChildrenListControl::MouseUp(event);
}

void TextureFrameControl::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  // Stored first because IsMouseInWindow reads the remembered position, not the event's; MouseDown
  // relies on the same value.
  RememberMousePos(event->GetMousePos());
  _captureRule.MouseMove(event, [this] { return IsMouseOverTexture(); });
  PassMove(event, IsMouseInWindow(), [this, event] { FixedChildrenListControl::MouseMove(event); });
}

void TextureFrameControl::Draw() {
  Point at = GetAbsolutePosition();
  Rect frame = GetTextureRectangle();
  Render::device.PushClipRect(Rect(at.x, at.y, frame.width, frame.height), CLIP_ALL);
  FixedChildrenListControl::Draw();
  DrawTexture();
  Render::device.PopClipRect();
}

bool TextureFrameControl::IsMouseInWindow() {
  // The texture is asked in its own coordinates: the mouse at (130, 80) over a frame at (100, 50)
  // tests (30, 30).
  return _texture.GetPointer()->IsPointTransparent(GetLastMousePos() - GetAbsolutePosition());
}
