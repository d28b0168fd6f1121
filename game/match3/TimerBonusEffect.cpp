// TimerBonusEffect: the count, its path and wobble, and the sample of its start.
#include "game/match3/TimerBonusEffect.h"

#include <cmath>

#include "app/RenderDevice.h"
#include "app/SoundSystem.h"
#include "core/Math.h"

// Counts a number up while its text travels and wobbles. Update only runs the time down; value,
// position and angle all follow from Share, so they start and end together. Draw also starts the
// sample, once, in the first frame drawn after the delay.
TimerBonusEffect::TimerBonusEffect(const FPoint& startPoint, const FPoint& endPoint, int from, int to,
                                   const std::string& prefix, const std::string& suffix, const std::string& font,
                                   float time, float delay, bool fast)
    : _font(font),
      _time(time),
      _timeLeft(time),
      _from(from),
      _to(to),
      _startPoint(startPoint),
      _endPoint(endPoint),
      _delay(delay),
      _prefix(prefix),
      _suffix(suffix),
      _counterPlayed(false),
      _fast(fast) {}

void TimerBonusEffect::Update(float dt) {
  if (!IsFinished()) {
    _timeLeft -= dt;
  }
}

float TimerBonusEffect::Share() const {
  if (_time - _timeLeft > _delay) {
    // With a time of 2 s and a delay of 0.5 s, 0.75 s left gives 1 - 0.75 / 1.5 = 0.5. The last
    // update may take the time left below 0 and the share above 1, but Draw shows nothing by then.
    return 1.0f - _timeLeft / (_time - _delay);
  }
  return 0.0f;
}

int TimerBonusEffect::ShownValue() const {
  return Math::round(static_cast<float>(_from) + static_cast<float>(_to - _from) * Share());
}

std::string TimerBonusEffect::ShownText() const { return _prefix + std::to_string(ShownValue()) + _suffix; }

FPoint TimerBonusEffect::ShownPosition() const { return _startPoint + Share() * (_endPoint - _startPoint); }

// The sine is 0 at shares 0, 0.5 and 1, so the text starts and ends upright.
float TimerBonusEffect::ShownAngle() const { return 6.0f * std::sin(4.0f * Math::PI * Share()); }

void TimerBonusEffect::Draw() {
  if (IsFinished()) {
    return;
  }
  if (Share() > 0.0f && !_counterPlayed && !_fast) {
    Sound::soundSystem.PlaySample("counter");
    _counterPlayed = true;
  }
  RenderDevice& device = Render::device;
  const FPoint at = ShownPosition();
  device.PushMatrix();
  device.Translate(at.GetX(), at.GetY(), 0.0f);
  device.Rotate(&RenderDevice::Z_AXIS, ShownAngle());
  device.SetCurrentFont(_font);
  device.PrintString(0, 0, ShownText(), 0.75f, 2, true);
  device.PopMatrix();
}
