// FlyTextEffect: the curves and path of the flight, its trail and its drawing.
#include "game/match3/FlyTextEffect.h"

#include <algorithm>

#include "app/SoundSystem.h"
#include "game/match3/TurnedText.h"

// Moves a text from a start to an end point with a clock that counts down. Update lowers the
// clock, the header's getters turn it into position, scale, alpha and angle, and Draw puts these
// on the screen. Draw also starts the trail, keeps it at the text and stops it, so the trail
// depends on being drawn and not only on being updated.
FlyTextEffect::FlyTextEffect(const FPoint& startPoint, const FPoint& endPoint, const std::string& text, float scale,
                             const std::string& font, float time, float delay, bool fast)
    : _text(text),
      _font(font),
      _time(time),
      _timeLeft(time),
      _delay(delay),
      _trail(nullptr),
      _trailStarted(false),
      _fast(fast) {
  // The keys are shares of the whole time, not of the delay: with a time of 2 seconds the largest
  // scale comes at 0.7 seconds, whatever the delay.
  _scale.AddKey(0.0f, scale);
  _scale.AddKey(0.1f, 1.1f * scale);
  _scale.AddKey(0.2f, scale);
  _scale.AddKey(0.35f, 1.5f * scale);
  _scale.AddKey(1.0f, 1.0f);
  _scale.CalculateGradient();
  _alpha.AddKey(0.0f, 1.0f);
  _alpha.AddKey(1.0f, 1.0f);
  _alpha.CalculateGradient();
  for (float key : {0.0f, 0.1f, 0.2f, 0.35f}) {
    _angle.AddKey(key, 0.0f);
  }
  _angle.AddKey(1.0f, -720.0f);
  _angle.CalculateGradient();
  _path.addKey(startPoint);
  _path.addKey(startPoint);
  // Half way across but already at the end height: from (100, 100) to (500, 400) this key is (300,
  // 400).
  _path.addKey(FPoint((startPoint.GetX() + endPoint.GetX()) / 2.0f, endPoint.GetY()));
  _path.addKey(endPoint);
  _path.CalculateGradient(false);
  if (!_fast) {
    ParticleEffect* burst = _particles.StartEffect("FromHere");
    burst->positionX = startPoint.GetX();
    burst->positionY = startPoint.GetY();
    burst->Reset();
    Sound::soundSystem.PlaySample("popup");
  }
}

void FlyTextEffect::Update(float dt) {
  if (!IsFinished()) {
    _timeLeft -= dt;
  }
}

bool FlyTextEffect::IsFinished() {
  if (_timeLeft < 0.0f) {
    _timeLeft = 0.0f;
  }
  return _timeLeft < 0.0f;
}

// With time 2, delay 0.5 and 0.75 left, the share is 1 - 0.75 / 1.5 = 0.5.
float FlyTextEffect::PathShare() const {
  if (IsFlying()) {
    return 1.0f - ShownTimeLeft() / (_time - _delay);
  }
  return 0.0f;
}

void FlyTextEffect::Draw() {
  if (IsFinished()) {
    return;
  }
  const FPoint at = ShownPosition();
  if (IsFlying() && _trail == nullptr && !_trailStarted && !_fast) {
    _trail = _particles.StartEffect("EffectWay");
    _trail->positionX = at.GetX();
    _trail->positionY = at.GetY();
    _trail->Reset();
    Sound::soundSystem.PlaySample("fly_text");
    _trailStarted = true;
  }
  // A trail that died out by itself has been deleted by the particle observer.
  if (_trail != nullptr && std::find(_particles.GetEffects().begin(), _particles.GetEffects().end(), _trail) ==
                               _particles.GetEffects().end()) {
    _trail = nullptr;
  }
  if (_trail != nullptr) {
    _trail->positionX = at.GetX();
    _trail->positionY = at.GetY();
    // The exact comparison works because IsFinished, called at the top of Draw, sets a negative
    // clock to exactly 0. _trailStarted stays set, so no second trail begins.
    if (_timeLeft == 0.0f) {
      _trail->StopEmitting();
      _trail = nullptr;
    }
  }
  _particles.DrawAll();
  DrawTurnedText(_font, _text, at, ShownAngle(), ShownScale(), ShownAlpha());
}
