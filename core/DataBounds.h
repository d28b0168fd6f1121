// The rules that numbers of one kind keep wherever a data file gives them: times, pixels, scales and
// alphas, each with bounds that keep what the engine computes from them finite and its loops short.
#pragma once

#include "core/DataRule.h"

namespace bounds {

// The longest time a file may give, in seconds: a day, far beyond any wait, flash or animation, and
// small enough that a count of such times or a time times a speed stays finite.
constexpr float MAX_SECONDS = 86400.0f;
// The shortest time that divides a step or steps a loop: a millisecond. Below it a division by the
// time overflows for some step, or a loop runs a step's length through too many rounds.
constexpr float MIN_STEP_SECONDS = 0.001f;
// The furthest a coordinate lies from the window's corner, and the largest size, in pixels: the window
// is 800 x 600, and a hundred thousand leaves room for anything parked off it. A sum of such numbers
// over every level of nested controls, or one of them times a scale, stays far inside an int.
constexpr int MAX_PIXELS = 100000;
// The smallest and the largest scale factor: a hundredth draws a window-wide picture in 8 pixels, a
// hundred times draws a pixel wider than the window.
constexpr float MIN_SCALE = 0.01f;
constexpr float MAX_SCALE = 100.0f;

// A time the engine waits or counts down, never divides by: from 0 to a day.
constexpr DataRule<float> DURATION = Between(0.0f, MAX_SECONDS);
// A time the engine divides by or steps with (a period, a flash, a move's length): from a millisecond
// to a day.
constexpr DataRule<float> PERIOD = Between(MIN_STEP_SECONDS, MAX_SECONDS);
// A coordinate in pixels, which may lie left of or below the window.
constexpr DataRule<int> COORDINATE = Between(-MAX_PIXELS, MAX_PIXELS);
constexpr DataRule<float> FLOAT_COORDINATE = Between(static_cast<float>(-MAX_PIXELS), static_cast<float>(MAX_PIXELS));
// A width, a height, a distance or an indent in pixels, never negative.
constexpr DataRule<int> PIXELS = Between(0, MAX_PIXELS);
// A size that something is drawn or divided by: at least a pixel.
constexpr DataRule<int> SIDE = Between(1, MAX_PIXELS);
// A factor things are drawn or measured at.
constexpr DataRule<float> SCALE = Between(MIN_SCALE, MAX_SCALE);
// An alpha, as the device takes it: 0 (clear) to 1 (opaque).
constexpr DataRule<float> ALPHA = Between(0.0f, 1.0f);
// The alpha byte from which a pixel of a picture counts as opaque where the mouse meets it: 0 makes
// every pixel opaque, 256 none; a picture that gives none takes the middle.
constexpr DataRule<int> OPACITY_LEVEL = Between(0, 256);
constexpr int DEFAULT_OPACITY_LEVEL = 128;
// A volume, as the options keep it: 0 (silent) to 1 (full); the sound system takes it in per cents.
constexpr DataRule<float> VOLUME = Between(0.0f, 1.0f);

}  // namespace bounds
