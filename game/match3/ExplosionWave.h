// ExplosionWave: one running bomb of the match-three field, whose radius grows until its kind's reach.
#pragma once

#include <vector>

#include "core/Point.h"

struct ExplosionWave {
  ExplosionWave(int x_, int y_, int kind_) : x(x_), y(y_), radius(0.0f), kind(kind_), stepTime(0.0f) {
    reached.push_back(Point(x_, y_));
  }

  int x;                       // the bomb's cell
  int y;
  float radius;                // cells; grows by one every ONE_EXPLOID_TIME seconds up to the kind's cap
  int kind;                    // 1 firecracker, 2 black bomb, 3 dynamite, 4 nuke
  float stepTime;
  std::vector<Point> reached;  // the bomb's own cell and every cell the wave has taken
};
