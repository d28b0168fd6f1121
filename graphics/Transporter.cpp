// Transporter: the starting state of every motion mode.
#include "graphics/Transporter.h"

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
