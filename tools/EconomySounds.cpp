// EconomySounds: the money counter's ticks, the purchase chimes and the basket lid's creak.
#include "EconomySounds.h"

#include <cmath>

#include "Pi.h"

namespace samples {

NamedSounds EconomySounds() {
  // Eight short metallic ticks, each a little higher, over 0.4 s.
  Sound counter = Synthesize(0.4, [](double t) {
    const double step = 0.05;
    const int tick = static_cast<int>(t / step);
    const double local = t - tick * step;
    const double frequency = 1800.0 + 120.0 * tick;
    return 0.45 * std::exp(-local * 90.0) *
           (std::sin(2.0 * PI * frequency * local) + 0.4 * std::sin(2.0 * PI * 2.7 * frequency * local));
  });
  // A fish purchase: a quick rising bubble of three notes.
  Sound fishBuy = NoteSteps(0.36, {523.25, 659.25, 783.99}, 0.12, 0.5);
  // A decoration purchase: a soft bell, a fifth over its root, ringing out.
  Sound beautyBuy = Synthesize(0.6, [](double t) {
    return 0.4 * std::exp(-t * 5.0) * (std::sin(2.0 * PI * 880.0 * t) + 0.5 * std::sin(2.0 * PI * 1318.5 * t));
  });
  // The basket lid: a short wooden creak whose pitch wavers down.
  Sound basketOpen = Synthesize(0.25, [](double t) {
    const double frequency = 180.0 - 160.0 * t + 25.0 * std::sin(2.0 * PI * 30.0 * t);
    return 0.5 * std::exp(-t * 8.0) * SquareWave(t, frequency) * 0.6;
  });
  return {{"counter.wav", counter}, {"fish_buy.wav", fishBuy}, {"beauty_buy.wav", beautyBuy}, {"basket_open.wav", basketOpen}};
}

}  // namespace samples
