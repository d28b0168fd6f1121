// RotateInEffect: the clock, the turn, scale and alpha, and the drawing.
#include "game/match3/RotateInEffect.h"

#include <algorithm>

#include "game/match3/TurnedText.h"

// Shows a text settling into place: Update advances one clock, and Draw works out angle, scale and
// alpha afresh from it on each call.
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

// 0.2 s into an alpha time of 0.5 s gives 0.4; alpha stops short of 1 if the alpha time exceeds
// the time.
float RotateInEffect::ShownAlpha() const { return std::min(std::min(_elapsed, _time) / _alphaTime, 1.0f); }

void RotateInEffect::Draw() {
  if (IsFinished()) {
    return;
  }
  DrawTurnedText(_font, _text, _position, ShownAngle(), ShownScale(), ShownAlpha());
}
