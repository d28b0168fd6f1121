// MillControl: the turn's clock and the frame it points at.
#include "game/aquarium/MillControl.h"

#include "app/RenderDevice.h"
#include "core/AssertionFailed.h"
#include "core/DataChecks.h"
#include "game/aquarium/DecorRules.h"
#include "game/aquarium/FrameAnimationAttribute.h"

MillControl::MillControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : MouseTransparentControl(parent, xe), _animation(nullptr), _cycle(0.0f) {
  WeakObjectSmartPointer<XmlElement> animation = xe->GetRequiredChild("animation");
  _animation = ReadFrameAnimation(animation);
  if (_animation == nullptr) {
    return;
  }
  // The frame shown divides by the turn's time.
  _cycle._lifeTime = ReadAttribute(animation, "time", decor::STEP_TIME);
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
