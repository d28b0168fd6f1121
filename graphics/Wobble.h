// Wobble and CyclicFloat: a random circular sway and a counter that wraps at a period.
#pragma once

#include "core/FPoint.h"

// Sways on a circle of random radius at a speed drawn anew every update (radians per second).
class Wobble {
 public:
  // The radius is drawn from [a, max(a, b)), after a random starting phase.
  Wobble(float a, float b, float minSpeed, float maxSpeed);
  // A step above 0.1 s (a stall) does not move the sway.
  void Update(float dt);

  float amplitude;
  float phase;  // radians, kept within [0, 2 pi] after each update
  float minSpeed;
  float maxSpeed;
  FPoint offset;  // added by the owner to what it draws
};

// Counts up and wraps at _lifeTime, so _lifeCounter stays in [0, _lifeTime).
class CyclicFloat {
 public:
  explicit CyclicFloat(float lifeTime) : _lifeTime(lifeTime), _lifeCounter(0.0f) {}
  float Advance(float f);
  float GetShare() const;

  float _lifeTime;  // > 0
  float _lifeCounter;
};
