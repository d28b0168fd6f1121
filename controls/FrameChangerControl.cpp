// FrameChangerControl: reading the frames, counting them down, the cross-fade and skipping by a click.
#include "controls/FrameChangerControl.h"

#include <algorithm>

#include "app/RenderDevice.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"

namespace {

// The step a click on a skippable frame runs the frame out with.
const float SKIP_STEP = 0.05f;
// The longest pause of a frame: an hour, which a click on a skippable frame runs out in 72,000 steps.
constexpr DataRule<float> FRAME_PAUSE = Between(0.0f, 3600.0f);

}  // namespace

FrameChangerControl::FrameChangerControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : Control(parent, xe),
      _currentFrame(0),
      _replaceTime(ReadAttributeOrDef(xe, "replaceTime", 0.0f, bounds::DURATION)),
      _stayLastFrame(xe->GetBoolAttributeOrDef("stayLastFrame", false)),
      _changed(false) {
  for (WeakObjectSmartPointer<XmlElement> frame = xe->GetFirstChildElement("frame"); frame != NULL;
       frame = frame->GetNextElement()) {
    Timing timing;
    timing.skippable = frame->GetBoolAttributeOrDef("skiped", false);
    timing.timeLeft = ReadAttribute(frame, "pause", FRAME_PAUSE);
    _timings.push_back(timing);
    _frames.push_back(ObjectSmartPointer<FixedChildrenListControl>(
        new FixedChildrenListControl(WeakObjectSmartPointer<Control>(this), frame)));
  }
}

FrameChangerControl::~FrameChangerControl() noexcept(false) {
  for (ObjectSmartPointer<FixedChildrenListControl>& frame : _frames) {
    frame = ObjectSmartPointer<FixedChildrenListControl>();
  }
}

void FrameChangerControl::RunFrame(int frame, float dt) {
  _frames[frame]->Update(dt);
  _timings[frame].timeLeft -= dt;
}

void FrameChangerControl::Update(float dt) {
  _changed = false;
  if (_stayLastFrame && IsLastFrame()) {
    RunFrame(_currentFrame, dt);
    return;
  }
  if (IsPastLastFrame()) {
    return;
  }
  if (_timings[_currentFrame].timeLeft <= _replaceTime && !IsLastFrame()) {
    RunFrame(_currentFrame + 1, dt);
  }
  RunFrame(_currentFrame, dt);
  if (_timings[_currentFrame].timeLeft < 0) {
    ++_currentFrame;
    _changed = true;
  }
}

void FrameChangerControl::Draw() {
  if (IsPastLastFrame()) {
    return;
  }
  const float timeLeft = _timings[_currentFrame].timeLeft;
  // Without a cross-fade there is nothing to divide by: a frame whose time left reached exactly 0
  // would be drawn with the alpha 0 / 0, so the current frame shows alone until it hands over.
  if (timeLeft > _replaceTime || (_stayLastFrame && IsLastFrame()) || _replaceTime <= 0) {
    _frames[_currentFrame]->Draw();
    return;
  }
  if (!IsLastFrame()) {
    _frames[_currentFrame + 1]->Draw();
  }
  Render::device.PushAlpha(std::max(timeLeft, 0.0f) / _replaceTime);
  _frames[_currentFrame]->Draw();
  Render::device.PopAlpha();
}

void FrameChangerControl::MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) {
  if (IsPastLastFrame()) {
    return;
  }
  if (_timings[_currentFrame].skippable) {
    _changed = false;
    while (_currentFrame < static_cast<int>(_frames.size()) - 1 && !_changed) {
      Update(SKIP_STEP);
    }
  }
  const bool hasTimeLeft = !IsPastLastFrame() && _timings[_currentFrame].timeLeft > 0;
  if ((_changed || hasTimeLeft) && !event->IsMouseCaptured()) {
    event->CaptureMouse();
  }
  _changed = false;
}
