// RotateInEffect: the clock, the turn, scale and alpha, and the drawing.
#include "game/match3/RotateInEffect.h"

#include <algorithm>

#include "app/RenderDevice.h"

RotateInEffect::RotateInEffect(const FPoint& position, const std::string& text, float startScale,
                               const std::string& font, float time, float alphaTime)
    : _font(font),
      _time(time),
      _elapsed(0.0f),
      _alphaTime(alphaTime),
      _startScale(startScale),
      _text(text),
      _position(position) {}

void RotateInEffect::Update(float dt) {
  if (!IsFinished()) {
    _elapsed += dt;
  }
}

bool RotateInEffect::IsFinished() {
  if (_elapsed > _time) {
    _elapsed = _time;
  }
  return _elapsed > _time;
}

float RotateInEffect::ShownAlpha() const { return std::min(std::min(_elapsed, _time) / _alphaTime, 1.0f); }

void RotateInEffect::Draw() {
  if (IsFinished()) {
    return;
  }
  RenderDevice& device = Render::device;
  const D3DXVECTOR3 axis(0, 0, 1);
  device.PushMatrix();
  device.Translate(_position.GetX(), _position.GetY(), 0.0f);
  device.Rotate(&axis, ShownAngle());
  device.PushAlpha(ShownAlpha());
  device.SetCurrentFont(_font);
  device.PrintString(0, 0, _text, ShownScale(), 2, true);
  device.PopAlpha();
  device.PopMatrix();
}
