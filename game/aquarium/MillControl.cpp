// MillControl: the turn's clock and the frame it points at.
#include "game/aquarium/MillControl.h"

#include "app/RenderDevice.h"
#include "core/AssertionFailed.h"
#include "graphics/ResourceManager.h"
#include "core/DataChecks.h"

MillControl::MillControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : MouseTransparentControl(parent, xe), _animation(nullptr), _cycle(0.0f) {
  WeakObjectSmartPointer<XmlElement> animation = xe->GetRequiredChild("animation");
  _animation = Core::resourceManager._frameAnimations.Get(animation->GetStringAttribute("animationId"));
  if (_animation == nullptr || _animation->_keys <= 0) {
    ReportBadAttribute(animation, "animationId", "the id of a frame animation with a frame or more");
    return;
  }
  _cycle._lifeTime = animation->GetFloatAttribute("time");
}

void MillControl::Update(float dt) { _cycle.Advance(dt); }

int MillControl::GetCurrentFrame() const {
  // n, not n - 1: the last frame hands over to the first as the turn wraps.
  return static_cast<int>(_cycle._lifeCounter / _cycle._lifeTime * static_cast<float>(_animation->_keys));
}

void MillControl::Draw() {
  RectangleTexture* frame = _animation->_frames[static_cast<size_t>(GetCurrentFrame())];
  Render::device.BindTexture(*frame);
  frame->Draw(GetAbsolutePosition());
}
