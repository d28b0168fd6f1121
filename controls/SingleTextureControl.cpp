// SingleTextureControl: reading the texture, drawing it at the absolute position and the opacity test.
#include "controls/SingleTextureControl.h"

#include "graphics/ResourceManager.h"
#include "gui/TextBoundsCheck.h"

// Looks up one texture when built and gives subclasses the means to draw it and to test the mouse
// against it, both measured from the control's absolute position.
SingleTextureControl::SingleTextureControl(WeakObjectSmartPointer<Control> parent,
                                           WeakObjectSmartPointer<XmlElement> xe)
    : FixedChildrenListControl(parent, xe),
      _texture(Core::resourceManager.GetTexture(xe->GetRequiredChild("texture")->GetStringAttribute("textureId"))) {
}

void SingleTextureControl::DrawTexture() {
  Point at = GetAbsolutePosition();
  _texture.GetPointer()->Draw(at.x, at.y);
  TextBoundsCheck::BackingDrawn(*this, GetOwnRectangle());
}

// The place is worked out anew on each call, so it follows the control: a 40 by 20 texture at
// (100, 50) gives (100, 50, 40, 20).
Rect SingleTextureControl::GetOwnRectangle() {
  const Rect texture = GetTextureRectangle();
  const Point at = GetAbsolutePosition();
  return Rect(at.x + texture.x, at.y + texture.y, texture.width, texture.height);
}

Rect SingleTextureControl::GetTextureRectangle() { return _texture.GetPointer()->GetRectangle(); }

bool SingleTextureControl::IsMouseOverTexture() {
  // The texture is asked in its own coordinates: mouse (110, 55) over a control at (100, 50) tests
  // (10, 5).
  return _texture.GetPointer()->IsPointOpaque(GetLastMousePos() - GetAbsolutePosition());
}
