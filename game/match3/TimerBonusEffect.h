// TimerBonusEffect: a money amount counted up while it moves and wobbles, after a delay.
#pragma once

#include <string>

#include "core/FPoint.h"
#include "graphics/EffectCollection.h"

// Shows "prefix + from + suffix" at the start point during the delay, then counts towards "to" while
// it moves to the end point, reaching both as its time runs out; it is finished then.
class TimerBonusEffect : public EffectBase {
 public:
  // Times in seconds; fast plays no sample.
  TimerBonusEffect(const FPoint& startPoint, const FPoint& endPoint, int from, int to, const std::string& prefix,
                   const std::string& suffix, const std::string& font, float time, float delay, bool fast);

  void Draw() override;
  void Update(float dt) override;
  bool IsFinished() override { return _timeLeft <= 0.0f; }

  // 0 during the delay, then up to 1 as the time runs out.
  float Share() const;
  // The number shown at the share, rounded half away from zero.
  int ShownValue() const;
  std::string ShownText() const;
  FPoint ShownPosition() const;
  // Degrees about the screen normal: a wobble of 6 degrees, two periods over the count.
  float ShownAngle() const;
  float GetTimeLeft() const { return _timeLeft; }

 private:
  std::string _font;
  float _time;
  float _timeLeft;
  int _from;
  int _to;
  FPoint _startPoint;
  FPoint _endPoint;
  float _delay;
  std::string _prefix;
  std::string _suffix;
  bool _counterPlayed;
  bool _fast;
};
