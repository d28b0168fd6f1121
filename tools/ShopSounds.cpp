// ShopSounds: falling notes for a purchase put back, a coin ring for a sale, a buzz for what is not allowed.
#include "ShopSounds.h"

#include <cmath>

#include "Pi.h"

namespace samples {

NamedSounds ShopSounds() {
  Sound cancel = Synthesize(0.3, [](double t) { return 0.35 * NotePair(t, 659.26, 0.12, 440.0, 0.18); });
  Sound sell = Synthesize(0.4, [](double t) {
    const double local = t < 0.1 ? t : t - 0.1;
    return 0.35 * std::exp(-local * 12.0) *
           (std::sin(2.0 * PI * 1568.0 * local) + 0.5 * std::sin(2.0 * PI * 2093.0 * local));
  });
  Sound notAllow = Synthesize(0.2, [](double t) {
    return 0.3 * SquareWave(t, 110.0) * (1.0 - t / 0.2);
  });
  return {{"beauty_cancel.wav", cancel}, {"beauty_sell.wav", sell}, {"not_allow.wav", notAllow}};
}

}  // namespace samples
