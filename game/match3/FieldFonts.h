// The fonts of the field's floating texts, which the resource lists must load.
#pragma once

namespace fieldfonts {

// The points a match earns, and the second line of a bonus's word.
constexpr const char* SCORES = "20_scores";
// A bonus's word.
constexpr const char* BOOM = "boom";

}  // namespace fieldfonts
