// EconomySounds: a counter that ticks like coins dropped one after another.
#include "EconomySounds.h"

#include <cmath>

namespace samples {

NamedSounds EconomySounds() {
  // Eight short metallic ticks, each a little higher, over 0.4 s.
  Sound counter = Synthesize(0.4, [](double t) {
    const double step = 0.05;
    const int tick = static_cast<int>(t / step);
    const double local = t - tick * step;
    const double frequency = 1800.0 + 120.0 * tick;
    return 0.45 * std::exp(-local * 90.0) *
           (std::sin(2.0 * SOUND_PI * frequency * local) + 0.4 * std::sin(2.0 * SOUND_PI * 2.7 * frequency * local));
  });
  return {{"counter.wav", counter}};
}

}  // namespace samples
