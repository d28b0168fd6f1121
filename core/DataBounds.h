// The rules that numbers of one kind keep wherever a data file or a script gives them: times, pixels,
// scales, angles, alphas and shares, each with bounds that keep what the engine computes from them finite
// and its loops short. A name here means one value everywhere; the game's own bounds, and the tighter
// ones of its aquarium under names of their own, are in game/GameBounds.h and game/aquarium/DecorRules.h.
#pragma once

#include "core/DataRule.h"

namespace bounds {

// The longest time a file may give, in seconds: a day, far beyond any wait, flash or animation, and
// small enough that a count of such times or a time times a speed stays finite.
constexpr float MAX_SECONDS = 86400.0f;
// The shortest time that divides a step or steps a loop: a millisecond. Below it a division by the
// time overflows for some step, or a loop runs a step's length through too many rounds. A script's
// numbers are doubles, and the float widened would be 0.0010000000475: they take the double.
constexpr double MIN_STEP_SECONDS_AS_DOUBLE = 0.001;
constexpr float MIN_STEP_SECONDS = static_cast<float>(MIN_STEP_SECONDS_AS_DOUBLE);
// The longest a clock of a running game counts, in seconds (a script's period of such a clock, a fish's
// turn clock in the save): a million, eleven days of play, where a float still tells a sixteenth of a
// second. Longer than a file's time, since it is no time a file gives but one that play adds up.
constexpr float MAX_CLOCK_SECONDS = 1.0e6f;
// The furthest a coordinate lies from the window's corner, and the largest size, in pixels: the window
// is 800 x 600, and a hundred thousand leaves room for anything parked off it. A sum of such numbers
// over every level of nested controls, or one of them times a scale, stays far inside an int.
constexpr int MAX_PIXELS = 100000;
// The smallest and the largest scale factor: a hundredth draws a window-wide picture in 8 pixels, a
// hundred times draws a pixel wider than the window.
constexpr float MIN_SCALE = 0.01f;
constexpr float MAX_SCALE = 100.0f;
// A whole turn, in degrees: an angle that leans or rocks something lies within one either way.
constexpr float TURN_DEGREES = 360.0f;
// The furthest an angle that keeps turning winds, in degrees: about 2,800 turns either way, where a
// float still turns it by a sixteenth of a degree.
constexpr float MAX_WINDING_DEGREES = 1.0e6f;
// The fastest change a second of a number that runs from 0 to 1 (an alpha, a bar's fill, a zoom's
// factor): a thousand runs the whole way within a millisecond, the shortest step.
constexpr float MAX_CHANGE_SPEED = 1000.0f;
// The largest byte of a colour's channel: an alpha or a light given as a byte, 0 (none) to 255 (full).
constexpr int MAX_COLOUR_BYTE = 255;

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
// A factor that may be 0, which draws or spaces nothing (a line's spacing, a marker's scale).
constexpr DataRule<float> FACTOR = Between(0.0f, MAX_SCALE);
// An angle in degrees that leans or rocks something: a turn either way.
constexpr DataRule<float> ANGLE = Between(-TURN_DEGREES, TURN_DEGREES);
// A change a second of a number from 0 to 1; 0 stands still.
constexpr DataRule<float> CHANGE_SPEED = Between(0.0f, MAX_CHANGE_SPEED);
// A share of a whole, a weight or a chance: 0 to 1.
constexpr DataRule<float> SHARE = Between(0.0f, 1.0f);
// An alpha, as the device takes it: a share, 0 (clear) to 1 (opaque).
constexpr DataRule<float> ALPHA = SHARE;
// An alpha or a light as a colour's byte: 0 to 255.
constexpr DataRule<int> ALPHA_BYTE = Between(0, MAX_COLOUR_BYTE);
// The alpha byte from which a pixel of a picture counts as opaque where the mouse meets it: 0 makes
// every pixel opaque, 256 none; a picture that gives none takes the middle.
constexpr DataRule<int> OPACITY_LEVEL = Between(0, 256);
constexpr int DEFAULT_OPACITY_LEVEL = 128;
// A volume, as the options keep it: a share, 0 (silent) to 1 (full); the sound system takes it in per
// cents.
constexpr DataRule<float> VOLUME = SHARE;

}  // namespace bounds
