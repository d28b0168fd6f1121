// OpeningDecorControl: reading the body animation and the frames, the bubbles of an opening, frame choice and drawing.
#include "game/aquarium/OpeningDecorControl.h"

#include "app/RenderDevice.h"
#include "core/AssertionFailed.h"
#include "core/DataChecks.h"
#include "core/ReadingContext.h"
#include "graphics/ResourceManager.h"

OpeningDecorControl::OpeningDecorControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe,
                                         const std::string& animationAttribute)
    : MouseTransparentControl(parent, xe),
      _animation(FindAnimation(xe->GetRequiredChild("animation")->GetStringAttribute(animationAttribute))) {}

FrameAnimation* OpeningDecorControl::FindAnimation(const std::string& id) {
  FrameAnimation* animation = Core::resourceManager._frameAnimations.Get(id);
  Assert(animation != NULL);
  // Every state draws a frame, and n − 1 of an empty animation would be no frame at all.
  Assert(!animation->_frames.empty());
  return animation;
}

void OpeningDecorControl::ReadFrameEntries(
    WeakObjectSmartPointer<XmlElement> xe, const std::function<int(WeakObjectSmartPointer<XmlElement>)>& readState) {
  WeakObjectSmartPointer<XmlElement> frames = xe->GetRequiredChild("frames");
  for (WeakObjectSmartPointer<XmlElement> frame = frames->GetFirstChildElement("frame"); frame != NULL;
       frame = frame->GetNextElement()) {
    const int state = readState(frame);
    float maxTime = frame->GetFloatAttribute("maxTime");
    float minTime = frame->GetFloatAttribute("minTime");
    _stateCycle.AddState(state, minTime, maxTime);
  }
  if (_stateCycle.GetStates().empty()) {
    ReadingContext context(frames);
    ReportError("<frames> holds no <frame>");
  }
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
