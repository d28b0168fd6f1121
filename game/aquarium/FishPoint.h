// FishPoint: a place in a tank with its depth level, as fish and schools pass it around.
#pragma once

// x grows to the right and y upward in the tank's coordinates; z is the depth level 0 to 200,
// larger nearer the viewer (depth z x 0.005).
struct FishPoint {
  float x;
  float y;
  int z;
};
