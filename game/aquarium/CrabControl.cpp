// CrabControl: reading the picture, the frames and the timer, and the frame a flare's progress shows.
#include "game/aquarium/CrabControl.h"

#include "app/RenderDevice.h"
#include "core/AssertionFailed.h"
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
  _timer = ObjectSmartPointer<FlarePosition>(new FlarePosition(
      animation->GetFloatAttribute("time"), false, animation->GetFloatAttribute("minPause"),
      animation->GetFloatAttribute("maxPause"), animation->GetFloatAttribute("firstPlay")));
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
