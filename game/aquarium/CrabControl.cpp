// CrabControl: reading the picture, the frames and the timer, and the frame a flare's progress shows.
#include "game/aquarium/CrabControl.h"

#include "app/RenderDevice.h"
#include "core/AssertionFailed.h"
#include "core/DataChecks.h"
#include "game/aquarium/DecorRules.h"
#include "game/aquarium/FrameAnimationAttribute.h"
#include "graphics/ResourceManager.h"

CrabControl::CrabControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : MouseTransparentControl(parent, xe), _animation(nullptr) {
  WeakObjectSmartPointer<XmlElement> animation = xe->GetRequiredChild("animation");
  _background = Core::resourceManager.GetTexture(animation->GetStringAttribute("staticFonId")).GetPointer();
  // The frame index is a share of n - 1 frames: an empty animation has no frame to rest on.
  _animation = ReadFrameAnimation(animation);
  if (_animation == nullptr) {
    return;
  }
  WeakObjectSmartPointer<XmlElement> position = xe->GetRequiredChild("animationPos");
  _animationPos = position->GetPoint();
  // The frame shown divides by the run's time; the pauses are checked together.
  const float time = ReadAttribute(animation, "time", decor::STEP_TIME);
  const float minPause = ReadAttribute(animation, "minPause", decor::WAIT_TIME);
  const float maxPause = ReadAttribute(animation, "maxPause", Between(minPause, "minPause", decor::MAX_SUMMED_SECONDS));
  const float firstPlay = ReadAttribute(animation, "firstPlay", decor::WAIT_TIME);
  _timer = ObjectSmartPointer<FlarePosition>(new FlarePosition(time, false, minPause, maxPause, firstPlay));
}

void CrabControl::Update(float dt) { _timer->Update(dt); }

int CrabControl::GetCurrentFrame() const {
  return static_cast<int>(_timer->GetFlareProgress() * static_cast<float>(_animation->_keys - 1));
}

void CrabControl::Draw() {
  const Point position = GetAbsolutePosition();
  _background->Draw(position.x, position.y);
  RectangleTexture* frame = _animation->_frames[static_cast<size_t>(GetCurrentFrame())];
  Render::device.BindTexture(*frame);
  frame->Draw(position + _animationPos);
}
