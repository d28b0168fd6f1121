// SingleTextureControl: the base of the controls that show one texture of the resource manager under their children.
#pragma once

#include "core/Rect.h"
#include "core/UsingPointer.h"
#include "graphics/Texture.h"
#include "gui/FixedChildrenListControl.h"
#include "gui/MousePosRememberer.h"

// Reads, after the position and the children, the child element "texture" with its "textureId" (a
// texture id, or "animation_frame:" + animation id + "/" + frame). By itself it shows only its
// children and takes no input of its own; subclasses decide what the texture does.
class SingleTextureControl : public FixedChildrenListControl, public MousePosRememberer {
 public:
  SingleTextureControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
  // The texture where DrawTexture puts it.
  Rect GetOwnRectangle() override;

 protected:
  // The whole texture with its lower-left corner at the absolute position, in the device's current
  // colour and alpha.
  void DrawTexture();
  // (0, 0, width, height) of the texture.
  Rect GetTextureRectangle();
  // Whether the remembered mouse position lies on an opaque pixel; needs a move seen first.
  bool IsMouseOverTexture();

  UsingPointer<Texture> _texture;  // in use for the control's whole life; a member, so released before the children go
};
