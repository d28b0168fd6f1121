// ExpandingTextureControl: the pop-up's phases, its growing and fading drawing, and the early dismissal.
#include "controls/ExpandingTextureControl.h"

#include "app/RenderDevice.h"
#include "core/AssertionFailed.h"

// Runs the whole pop-up from one clock, _time, which Update only moves forward and which Draw,
// MouseDown and AcceptMessage compare with four fixed phase times. Draw turns the clock into a
// share of growth that serves directly as the alpha and, through _scaleSpline, as the scale. A
// press or a "show" changes the phase only by setting the clock, so no separate state has to be
// kept in step. The clock starts at the end of the shrinking, so nothing is drawn until "show"
// arrives.
ExpandingTextureControl::ExpandingTextureControl(WeakObjectSmartPointer<Control> parent,
                                                 WeakObjectSmartPointer<XmlElement> xe)
    : SingleTextureControl(parent, xe),
      MessageReceiver(xe),
      _time(5.0f),
      _expandingStartTime(0.0f),
      _expandingFinishTime(1.0f),
      _shrinkingStartTime(4.0f),
      _shrinkingFinishTime(5.0f) {
  // The strict order keeps the phases apart and both divisors in Draw above zero.
  Assert(_expandingStartTime < _expandingFinishTime);
  Assert(_expandingFinishTime < _shrinkingStartTime);
  Assert(_shrinkingStartTime < _shrinkingFinishTime);
  _scaleSpline.addKey(0.0f);
  _scaleSpline.addKey(1.0f);
  _scaleSpline.addKey(1.0f);
  _scaleSpline.CalculateGradient(false);
}

void ExpandingTextureControl::MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) {
  if (event->IsMouseCaptured()) {
    return;
  }
  if (_expandingStartTime <= _time && _time <= _expandingFinishTime) {
    return;
  }
  // Moving the clock to the start of the shrinking skips the rest of the standing time. At exactly
  // that moment Draw still shows full size, so the shrinking begins without a jump on the next
  // update.
  if (_expandingFinishTime < _time && _time < _shrinkingStartTime) {
    _time = _shrinkingStartTime;
    return;
  }
  Assert(_time >= _shrinkingStartTime);
}

void ExpandingTextureControl::Update(float dt) {
  _time += dt;
  // The children are updated in every phase, also while the control is hidden.
  FixedChildrenListControl::Update(dt);
}

void ExpandingTextureControl::Draw() {
  float rate = 1.0f;
  bool isShown = false;
  if (_expandingStartTime <= _time && _time < _expandingFinishTime) {
    rate = (_time - _expandingStartTime) / (_expandingFinishTime - _expandingStartTime);
  } else if (_expandingFinishTime <= _time && _time <= _shrinkingStartTime) {
    isShown = true;
  } else if (_shrinkingStartTime < _time && _time < _shrinkingFinishTime) {
    // Runs the growth backwards: at 4.25 seconds the share is 0.75, the same alpha and scale as at
    // 0.75 seconds.
    rate = (_shrinkingFinishTime - _time) / (_shrinkingFinishTime - _shrinkingStartTime);
  } else {
    Assert(_time >= _shrinkingFinishTime);
    // Leaves before the children are drawn, so they disappear together with the picture.
    return;
  }
  float alpha = isShown ? 1.0f : rate;
  float scale = isShown ? 1.0f : _scaleSpline.getGlobalFrame(rate);
  Rect rect = GetTextureRectangle();
  Point at = GetAbsolutePosition();
  float centerX = static_cast<float>(at.x) + static_cast<float>(rect.width) * 0.5f;
  float centerY = static_cast<float>(at.y) + static_cast<float>(rect.height) * 0.5f;
  Render::device.PushAlpha(alpha);
  Render::device.PushMatrix();
  // The centre is moved to the origin, scaled there and moved back, so it stays in place while the
  // picture and the children grow around it.
  Render::device.Translate(centerX, centerY, 0.0f);
  Render::device.ScaleXYZ(scale, scale, 1.0f);
  Render::device.Translate(-centerX, -centerY, 0.0f);
  DrawTexture();
  FixedChildrenListControl::Draw();
  Render::device.PopMatrix();
  Render::device.PopAlpha();
}

void ExpandingTextureControl::AcceptMessage(const std::string& message) {
  if (message != "show") {
    MessageReceiver::AcceptMessage(message);
    return;
  }
  if (_time >= _shrinkingFinishTime) {
    _time = _expandingStartTime;
  } else if (_expandingStartTime <= _time && _time < _expandingFinishTime) {
    // Already growing: it goes on.
  } else if (_expandingFinishTime <= _time && _time <= _shrinkingStartTime) {
    // Back to the start of the standing phase: a "show" at 2.5 seconds gives three more full
    // seconds.
    _time = _expandingFinishTime;
  } else if (_shrinkingStartTime < _time && _time < _shrinkingFinishTime) {
    // Grows back from the size it has shrunk to.
    _time = _expandingStartTime + (_shrinkingFinishTime - _time) / (_shrinkingFinishTime - _shrinkingStartTime) *
                                      (_expandingFinishTime - _expandingStartTime);
  } else {
    Assert(_time >= _shrinkingFinishTime);
  }
}
