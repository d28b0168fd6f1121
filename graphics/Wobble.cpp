// Wobble and CyclicFloat: the sway step and the wrapping counter.
#include "graphics/Wobble.h"

#include <algorithm>
#include <cmath>

#include "core/AssertionFailed.h"
#include "core/Math.h"
#include "core/Random.h"

namespace {

// The phase turns from the positive y axis towards negative x: phase 0 gives (0, amplitude), a
// quarter turn gives (-amplitude, 0).
FPoint SwayOffset(float amplitude, float phase) {
  return FPoint(-amplitude * std::sin(phase), amplitude * std::cos(phase));
}

}  // namespace

Wobble::Wobble(float a, float b, float minSpeed_, float maxSpeed_)
    : amplitude(0.0f), phase(0.0f), minSpeed(minSpeed_), maxSpeed(maxSpeed_) {
  phase = static_cast<float>(math::RandomNumber()) * 6.2821850f * (1.0f / 32767.0f);
  amplitude = math::RandomInRange(a, std::max(a, b));
  offset = SwayOffset(amplitude, phase);
}

void Wobble::Update(float dt) {
  if (dt > 0.1f) {
    // The offset stays where it was, though a random speed is still drawn.
    dt = 0.0f;
  }
  phase += math::RandomInRange(minSpeed, maxSpeed) * dt;
  offset = SwayOffset(amplitude, phase);
  if (phase > 2.0f * Math::PI) {
    // Taking off a full turn leaves the offset valid, since sine and cosine repeat.
    phase -= 2.0f * Math::PI;
  }
}

float CyclicFloat::Advance(float f) {
  _lifeCounter += f;
  Assert(f >= 0);
  Assert(_lifeTime > 0);
  // A non-positive period would never leave the loop.
  if (_lifeTime > 0) {
    // One step may span several periods: with a period of 2, 1.5 + 3 = 4.5 wraps to 0.5.
    while (_lifeCounter >= _lifeTime) {
      _lifeCounter -= _lifeTime;
    }
  }
  return _lifeCounter;
}

float CyclicFloat::GetShare() const {
  Assert(_lifeCounter < _lifeTime);
  return _lifeCounter / _lifeTime;
}
