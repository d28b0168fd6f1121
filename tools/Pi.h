// The generators' pi. They are built apart from the engine and keep their own: PI for the sums done
// in double, FLOAT_PI, the float nearest to it, for those done in float.
#pragma once

namespace samples {

constexpr double PI = 3.14159265358979323846;
constexpr float FLOAT_PI = 3.14159265f;

}  // namespace samples
