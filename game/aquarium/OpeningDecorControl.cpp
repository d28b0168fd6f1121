// OpeningDecorControl: reading the body animation and the frames, the bubbles of an opening, frame choice and drawing.
#include "game/aquarium/OpeningDecorControl.h"

#include "app/RenderDevice.h"
#include "core/AssertionFailed.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "game/aquarium/DecorRules.h"
#include "game/aquarium/FrameAnimationAttribute.h"

namespace {

// Seconds of a state's visit: a draw may fall 0.001 s below "minTime", and the visit's timer takes no
// length below 0.
constexpr DataRule<float> VISIT_TIME = Between(bounds::MIN_STEP_SECONDS, decor::MAX_SUMMED_SECONDS);

}  // namespace

OpeningDecorControl::OpeningDecorControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe,
                                         const std::string& animationAttribute)
    : MouseTransparentControl(parent, xe),
      _animation(ReadFrameAnimation(xe->GetRequiredChild("animation"), animationAttribute)) {}

void OpeningDecorControl::ReadFrameEntries(
    WeakObjectSmartPointer<XmlElement> xe, const std::function<int(WeakObjectSmartPointer<XmlElement>)>& readState) {
  ReadEachChild(xe->GetRequiredChild("frames"), "frame", [&](WeakObjectSmartPointer<XmlElement> frame) {
    const int state = readState(frame);
    // A maxTime below minTime is raised to it: the cycle draws a visit's length from the two.
    const float maxTime = ReadAttribute(frame, "maxTime", VISIT_TIME);
    _stateCycle.AddState(state, ReadAttribute(frame, "minTime", VISIT_TIME), maxTime);
  });
}

void OpeningDecorControl::Update(float dt) {
  int before = _stateCycle.GetState();
  _stateCycle.Advance(dt);
  std::string effectName = GetBubblesEffectName();
  if (effectName.empty() || before != IDLE || _stateCycle.GetState() != OPEN) {
    return;
  }
  ParticleEffect* bubbles = _effects.StartEffect(effectName);
  Point at = GetAbsolutePosition() + _bubblesPos;
  bubbles->positionX = static_cast<float>(at.x);
  bubbles->positionY = static_cast<float>(at.y);
  bubbles->Reset();
}

int OpeningDecorControl::OpeningFrame(float p) const { return static_cast<int>(p * static_cast<float>(LastFrame())); }

int OpeningDecorControl::ClosingFrame(float p) const {
  return static_cast<int>((1.0f - p) * static_cast<float>(LastFrame()));
}

int OpeningDecorControl::LastFrame() const { return static_cast<int>(_animation->_frames.size()) - 1; }

int OpeningDecorControl::BodyFrame(int state, int closeState, float p) const {
  Assert(IDLE <= state && state <= closeState);
  if (state == IDLE) {
    return 0;
  }
  if (state == OPEN) {
    return OpeningFrame(p);
  }
  if (state == closeState) {
    return ClosingFrame(p);
  }
  return LastFrame();
}

void OpeningDecorControl::DrawFrame(FrameAnimation& animation, int i, const Point& offset) {
  Assert(0 <= i && i < static_cast<int>(animation._frames.size()));
  RectangleTexture& frame = *animation._frames[static_cast<size_t>(i)];
  Render::device.BindTexture(frame);
  frame.Draw(GetAbsolutePosition() + offset);
}
