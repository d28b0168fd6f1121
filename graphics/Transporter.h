// Transporter: the data of a point moved from a start to an end in one of several motion modes.
#pragma once

#include "core/FPoint.h"
#include "core/Object.h"
#include "core/SplinePath.h"

// Modes: 0 linear, 1 falling under gravity to the end y, 2 a hop of height endY in place,
// 3 falling along a 45-degree diagonal, 5 eased in and out, any other no motion. The game that
// moves it advances time, position, angle and value each frame.
class Transporter : public Interface {
 public:
  Transporter(float startX, float startY, float endX, float endY, float valueFrom, float valueTo, float duration,
              int mode, float speedX, float speedY, float angleSpeed);
  ~Transporter() noexcept(false) override = default;

  float xs[2];      // start x, end x
  float ys[2];      // start y, end y (mode 2: the hop height)
  FPoint position;  // starts at the start point
  FPoint speed;     // pixels per second; mode 3 keeps the x direction (-1 or +1) in x
  int mode;
  float duration;  // seconds
  float time;      // seconds since the start
  float angle;
  float angleSpeed;  // per second
  float values[2];   // start and end of the accompanying value
  float value;
  SplinePath<float> hop;  // mode 2 only: 0, endY, closed
};
