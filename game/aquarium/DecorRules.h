// The rules that the numbers of the aquarium keep where its data gives them (its decorations, devices,
// fish and basket), where they are tighter than the engine's of core/DataBounds.h, each named for why.
#pragma once

#include <string>

#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "core/Point.h"

namespace decor {

// Pixels of an offset, a length or a place of a decoration's part: 2^14, tighter than bounds::MAX_PIXELS
// so that the product of two stays inside an int and a float keeps one to a thousandth of a pixel. The
// screen is 800 × 600, and this still leaves room for parts that stand well off it.
constexpr int MAX_EXACT_PIXELS = 16384;
constexpr DataRule<int> OFFSET = Between(-MAX_EXACT_PIXELS, MAX_EXACT_PIXELS);
constexpr float MAX_LENGTH = static_cast<float>(MAX_EXACT_PIXELS);
constexpr DataRule<float> LENGTH = Between(-MAX_LENGTH, MAX_LENGTH);

// Seconds of a time that divides or that a loop steps by: at least a hundredth of a second, tighter
// than bounds::MIN_STEP_SECONDS, keeps the steps of a frame few (ten in a tenth of a second).
constexpr float MIN_LOOP_STEP_SECONDS = 0.01f;
// The longest time of an aquarium's loop or wait: an hour, tighter than bounds::MAX_SECONDS, since the
// loop sums its frames in a float, which within an hour still tells a quarter of a millisecond.
constexpr float MAX_SUMMED_SECONDS = 3600.0f;
constexpr DataRule<float> STEP_TIME = Between(MIN_LOOP_STEP_SECONDS, MAX_SUMMED_SECONDS);
// Seconds of a wait, which may be none.
constexpr DataRule<float> WAIT_TIME = Between(0.0f, MAX_SUMMED_SECONDS);
// Seconds of an animation the player watches to its end (a fish's burst, the basket's, a catch flying
// into it), which divides its progress: a minute at most, as no one waits longer for a move to end.
constexpr float MAX_WATCHED_SECONDS = 60.0f;
constexpr DataRule<float> ANIMATION_TIME = Between(MIN_LOOP_STEP_SECONDS, MAX_WATCHED_SECONDS);

// The offset of xe's int attributes xName and yName, each within OFFSET.
Point ReadOffset(WeakObjectSmartPointer<XmlElement> xe, const std::string& xName, const std::string& yName);

}  // namespace decor
