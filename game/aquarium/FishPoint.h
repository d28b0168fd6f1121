// FishPoint: a place in a tank with its depth level.
#pragma once

// x grows to the right and y upward in the tank's coordinates; z is the depth level 0..200 (larger
// is nearer the viewer), the float depth being z * 0.005.
struct FishPoint {
  float x = 0.0f;
  float y = 0.0f;
  int z = 0;

  FishPoint() = default;
  FishPoint(float x_, float y_, int z_) : x(x_), y(y_), z(z_) {}
};
