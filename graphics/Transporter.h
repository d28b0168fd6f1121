// Transporter: the data of a point moved from a start to an end in one of several motion modes.
#pragma once

#include "core/FPoint.h"
#include "core/Object.h"
#include "core/SplinePath.h"

// Modes: 0 linear, 1 falling under gravity to the end y, 2 a hop of height endY in place,
// 3 falling along a 45-degree diagonal, 5 eased in and out, any other no motion. Update advances
// time, position, value and angle; a finished transporter changes only its time.
class Transporter : public virtual Interface {
 public:
  Transporter(float startX, float startY, float endX, float endY, float valueFrom, float valueTo, float duration,
              int mode, float speedX, float speedY, float angleSpeed);
  ~Transporter() noexcept(false) override = default;

  // dt in seconds. The end is tested with the new time before anything moves, so the step that
  // reaches the end of a timed mode leaves the position where the previous step put it.
  void Update(float dt);
  // Falls (modes 1 and 3): y stands exactly at the end y; the other modes: the duration has passed.
  bool IsFinished() const;

  // The program-wide falling acceleration in pixels per second squared (1200 until "ini.xml" sets it).
  static float GetGravity() { return _gravity; }
  static void SetGravity(float gravity) { _gravity = gravity; }

  float xs[2];      // start x, end x
  float ys[2];      // start y, end y (mode 2: the hop height)
  FPoint position;  // starts at the start point
  FPoint speed;     // pixels per second, y the fall speed (positive falls); mode 3 keeps the x direction (-1 or +1) in x
  int mode;
  float duration;  // seconds
  float time;      // seconds since the start
  float angle;
  float angleSpeed;  // per second
  float values[2];   // start and end of the accompanying value
  float value;
  SplinePath<float> hop;  // mode 2 only: 0, endY, closed

 private:
  static float _gravity;
};
