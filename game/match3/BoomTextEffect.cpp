// The explosion chain's counter text.
#include "game/match3/BoomTextEffect.h"

#include <algorithm>

#include "app/RenderDevice.h"
#include "core/Math.h"
#include "game/match3/FieldFonts.h"
#include "storage/PermanentStorage.h"

// ReadCounters comes last because it needs the head and lifetime set and the last counts at 0: a
// positive stored bomb count then fills the first line at once and starts the text at half its
// lifetime.
BoomTextEffect::BoomTextEffect(float x, float y, const std::string& text, float distance, float lifeTime,
                               float sizeFactor)
    : _x(x),
      _y(y),
      _head(text),
      _distance(distance),
      _lifeTime(lifeTime),
      _sizeFactor(sizeFactor),
      _timeRun(0.0f),
      _drift(0.0f),
      _lastBombCounter(0),
      _lastMultipleBomb(0),
      _counterSize(0.8f) {
  // The middle key lies above 1 and CurrentAlpha clamps it, so the text stays fully opaque for a
  // stretch around half time.
  for (float key : {0.0f, 2.0f, 0.0f}) {
    _alpha.addKey(key);
  }
  _alpha.CalculateGradient(false);
  _scale.AddKey(0.0f, 0.2f);
  _scale.AddKey(0.5f, 0.5f);
  _scale.AddKey(0.9f, 0.5f);
  _scale.AddKey(1.0f, 0.6f);
  _scale.CalculateGradient();
  ReadCounters();
}

void BoomTextEffect::ReadCounters() {
  int bombs = PermanentStorage::GetLocalInt("BombCounter");
  if (bombs > _lastBombCounter) {
    _lastBombCounter = bombs;
    _firstLine = _head + std::to_string(bombs);
    // Half the lifetime is the alpha's peak and where the scale's keys level off; the drift
    // follows the time run, so it too returns to half the distance.
    _timeRun = _lifeTime * 0.5f;
    // One bomb gives 0.8 - 1/6, about 0.63; three give about 0.97.
    _counterSize = 0.8f + static_cast<float>(std::min(bombs - 2, 3)) / 6.0f;
  }
  int bonus = PermanentStorage::GetLocalInt("MultipleBomb");
  if (bonus > _lastMultipleBomb) {
    _lastMultipleBomb = bonus;
    _secondLine = "+" + std::to_string(bonus);
  }
}

void BoomTextEffect::Update(float dt) {
  // A finished text no longer reads the counters, so a later bomb cannot bring it back.
  if (IsFinished()) {
    return;
  }
  ReadCounters();
  _timeRun += dt;
  _drift = _timeRun * _distance / _lifeTime;
}

float BoomTextEffect::CurrentAlpha() const {
  return math::clamp01(_alpha.getGlobalFrame(_timeRun / _lifeTime));
}

float BoomTextEffect::CurrentScale() const {
  return _scale.GetValue(_timeRun / _lifeTime) * _counterSize * _sizeFactor;
}

void BoomTextEffect::Draw() {
  if (IsFinished()) {
    return;
  }
  RenderDevice& device = Render::device;
  device.PushMatrix();
  device.Translate(_x, _y + _drift, 0.0f);
  device.PushAlpha(CurrentAlpha());
  device.SetCurrentFont(fieldfonts::BOOM);
  device.PrintString(0, 0, _firstLine, CurrentScale(), 2, false);
  if (!_secondLine.empty()) {
    device.SetCurrentFont(fieldfonts::SCORES);
    // Negative because y grows upward.
    int below = static_cast<int>(-0.8f * static_cast<float>(device.GetFontHeight(fieldfonts::SCORES)));
    device.PrintString(0, below, _secondLine, 1.25f, 2, false);
  }
  device.PopAlpha();
  device.PopMatrix();
}
