// Transporter: the starting state and the motion law of every mode.
#include "graphics/Transporter.h"

#include <cmath>

#include "core/Math.h"

float Transporter::_gravity = 1200.0f;

Transporter::Transporter(float startX, float startY, float endX, float endY, float valueFrom, float valueTo,
                         float duration_, int mode_, float speedX, float speedY, float angleSpeed_)
    : xs{startX, endX},
      ys{startY, endY},
      position(startX, startY),
      speed(speedX, speedY),
      mode(mode_),
      duration(duration_),
      time(0.0f),
      angle(0.0f),
      angleSpeed(angleSpeed_),
      values{valueFrom, valueTo},
      value(valueFrom) {
  if (mode == 3) {
    speed._x = startX > endX ? -1.0f : 1.0f;
  }
  if (mode == 2) {
    hop.addKey(0.0f);
    hop.addKey(endY);
    hop.CalculateGradient(true);
  }
}

bool Transporter::IsFinished() const {
  if (mode == 1 || mode == 3) {
    return position._y == ys[1];
  }
  return time >= duration;
}

void Transporter::Update(float dt) {
  time += dt;
  if (IsFinished()) {
    return;
  }
  // The share of the duration is taken only where the time is still inside it: a fall may run
  // past its duration, and a bounce has none.
  switch (mode) {
    case 0:
    case 5: {
      float p = time / duration;
      if (mode == 5) {
        p = (std::cos((p + 1.0f) * Math::PI) + 1.0f) * 0.5f;
      }
      position._x = xs[0] + (xs[1] - xs[0]) * p;
      position._y = ys[0] + (ys[1] - ys[0]) * p;
      break;
    }
    case 1:
      speed._y += _gravity * dt;
      position._x += dt * speed._x;
      position._y -= dt * speed._y;
      if (position._y < ys[1]) {
        position._y = ys[1];
      }
      break;
    case 3: {
      const float k = 1.0f / std::sqrt(2.0f);
      speed._y += _gravity * k * dt;
      position._x += speed._y * speed._x * k * dt;
      position._y -= speed._y * k * dt;
      if (position._y < ys[1]) {
        position._y = ys[1];
      }
      break;
    }
    case 2:
      position._y = ys[0] + hop.getGlobalFrame(time / duration);
      break;
    default:
      break;
  }
  // After its duration only a fall still moves, and it is drawn at full size.
  value = time < duration ? values[0] + (values[1] - values[0]) * (time / duration) : 1.0f;
  angle += dt * angleSpeed;
}
