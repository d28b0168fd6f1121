// The rules that the numbers of the aquarium's decorations and devices keep where their data gives them.
#pragma once

#include <string>

#include "core/DataChecks.h"
#include "core/Point.h"

namespace decor {

// Pixels of an offset, a length or a place: the screen is 800 × 600, and this leaves room for parts that
// stand well off it while the sums and products of such numbers stay small and exact.
constexpr int MAX_PIXELS = 16384;
constexpr DataRule<int> OFFSET = Between(-MAX_PIXELS, MAX_PIXELS);
constexpr float MAX_LENGTH = static_cast<float>(MAX_PIXELS);
constexpr DataRule<float> LENGTH = Between(-MAX_LENGTH, MAX_LENGTH);

// Seconds of a time that divides or that a loop steps by: at least a hundredth of a second keeps the
// steps of a frame few, at most an hour keeps its sums exact enough.
constexpr float MAX_SECONDS = 3600.0f;
constexpr DataRule<float> STEP_TIME = Between(0.01f, MAX_SECONDS);
// Seconds of a wait, which may be none.
constexpr DataRule<float> WAIT_TIME = Between(0.0f, MAX_SECONDS);

// The offset of xe's int attributes xName and yName, each within OFFSET.
Point ReadOffset(WeakObjectSmartPointer<XmlElement> xe, const std::string& xName, const std::string& yName);

}  // namespace decor
