// MaskZGlassControl: the hole test at the remembered mouse position, and the glass's input outside the holes.
#include "controls/MaskZGlassControl.h"

#include "graphics/ResourceManager.h"

// Puts a hole test in front of a plain glass's handling of presses and moves. The test uses the
// position stored by the last MouseMove, not one taken from the event, so a press is judged by the
// move before it.
MaskZGlassControl::MaskZGlassControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : ZGlassControl(parent, xe),
      _mask(Core::resourceManager.GetTexture(xe->GetRequiredChild("texture")->GetStringAttribute("textureId"))) {}

void MaskZGlassControl::MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) {
  if (!IsInHole()) {
    ZGlassControl::MouseDown(event);
  }
}

void MaskZGlassControl::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  // Stored before the base class runs, so that a hole test made while it handles this move sees
  // the new position.
  RememberMousePos(event->GetMousePos());
  ZGlassControl::MouseMove(event);
}

void MaskZGlassControl::SwallowMouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  if (!IsInHole()) {
    ZGlassControl::SwallowMouseMove(event);
  }
}

bool MaskZGlassControl::IsInHole() {
  // The subtraction gives mask coordinates: a mouse at (120, 90) over a glass at (100, 50) tests
  // the point (20, 40).
  return _mask.GetPointer()->IsPointTransparent(GetLastMousePos() - GetAbsolutePosition());
}
