// RaisingTextureControl: lifting on hover or a held press, judged at the resting place, and drawing with a shadow.
#include "controls/RaisingTextureControl.h"

#include "app/RenderDevice.h"
#include "app/SoundSystem.h"
#include "core/AssertionFailed.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"

RaisingTextureControl::RaisingTextureControl(WeakObjectSmartPointer<Control> parent,
                                             WeakObjectSmartPointer<XmlElement> xe)
    : StaticTextureControl(parent, xe),
      _shift(0),
      _maxShift(ReadAttribute(xe->GetRequiredChild("shift"), "value", bounds::SIDE)),
      _shadowAlpha(ReadAttribute(xe->GetRequiredChild("shadow"), "alpha", bounds::ALPHA)) {}

void RaisingTextureControl::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  RememberMousePos(event->GetMousePos());
  const bool wasConfirmed = event->IsCaptureConfirmed();
  const bool wasHandled = event->IsMouseHandled();
  const int shiftBefore = _shift;
  // The children move with the control, so they see the move where they are drawn.
  FixedChildrenListControl::MouseMove(event);
  _position += Point(_shift, -_shift);
  _shift = 0;
  const bool isCaptured = event->IsMouseCaptured();
  _captureRule.MouseMove(event, [this] { return IsMouseOverTexture(); });
  if (isCaptured) {
    // Held: lift while the press that someone here holds stays over the texture.
    if (!wasConfirmed && event->IsCaptureConfirmed() && IsMouseOverTexture()) {
      _shift = _maxShift;
    }
  } else if (!wasHandled && IsMouseOverTexture()) {
    // Hovered, by this control or by one of its children, and not claimed by anything above.
    _shift = _maxShift;
  }
  if (shiftBefore == 0 && _shift == _maxShift) {
    Sound::soundSystem.PlaySample("button_up_moving");
  }
  _position += Point(-_shift, _shift);
}

void RaisingTextureControl::Draw() {
  Point at = GetAbsolutePosition();
  Render::device.PushColor(Color(0, 0, 0, 255));
  Render::device.PushAlpha(_shadowAlpha);
  _texture.GetPointer()->DrawSilhouette(at.x + 2 * _shift, at.y - 2 * _shift);
  Render::device.PopAlpha();
  Render::device.PopColor();
  DrawTexture();
  FixedChildrenListControl::Draw();
}
