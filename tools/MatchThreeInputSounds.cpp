// MatchThreeInputSounds: short ticks and slides for the player's presses and swaps and for a lightning strike.
#include "MatchThreeInputSounds.h"

#include <cmath>

#include "Pi.h"

namespace samples {

namespace {

// A tone sliding from one frequency to another over its length, fading out.
Sound Slide(double seconds, double from, double to, double fade) {
  return Synthesize(seconds, [seconds, from, to, fade](double t) {
    // The phase of a linear sweep: the integral of the frequency.
    double phase = 2.0 * PI * (from * t + 0.5 * (to - from) * t * t / seconds);
    return 0.4 * std::exp(-t * fade) * std::sin(phase);
  });
}

}  // namespace

NamedSounds MatchThreeInputSounds() {
  NamedSounds sounds;
  sounds.push_back({"item_click.wav", Slide(0.05, 1800.0, 1400.0, 60.0)});
  sounds.push_back({"item_move.wav", Slide(0.15, 400.0, 700.0, 12.0)});
  sounds.push_back({"item_wrong.wav", Slide(0.25, 300.0, 180.0, 8.0)});
  sounds.push_back({"item_lighting.wav", Slide(0.12, 2600.0, 900.0, 25.0)});
  return sounds;
}

}  // namespace samples
