// ScreenVeil: the untextured black rectangle of the logical screen's size that the fading controls draw.
#pragma once

#include "core/Point.h"

// An 800 x 600 black rectangle with its lower-left corner at the given point, at opacity alpha
// (0..1) times the device's current alpha; the device's stacks and texture are as before afterwards.
void DrawScreenVeil(const Point& at, float alpha);
