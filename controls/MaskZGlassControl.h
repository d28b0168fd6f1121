// MaskZGlassControl: a glass with holes where its mask texture is transparent.
#pragma once

#include "controls/ZGlassControl.h"
#include "core/UsingPointer.h"
#include "graphics/Texture.h"
#include "gui/MousePosRememberer.h"

// Reads "texture" with "textureId": the mask, drawn nowhere, with its lower-left corner at the
// glass's absolute position. Presses and moves over its transparent pixels pass to the controls
// after it; outside the texture's rectangle the glass shields as a plain one. Keys and characters
// are claimed everywhere.
class MaskZGlassControl : public ZGlassControl, public MousePosRememberer {
 public:
  MaskZGlassControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override;
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override;
  void SwallowMouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override;

 private:
  // Whether the remembered mouse position lies on a transparent pixel of the mask.
  bool IsInHole();

  UsingPointer<Texture> _mask;  // in use for the control's whole life
};
