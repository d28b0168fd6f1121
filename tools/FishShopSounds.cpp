// FishShopSounds: the falling bubble of a fish sale.
#include "FishShopSounds.h"

namespace samples {

NamedSounds FishShopSounds() {
  Sound fishSell = Synthesize(0.36, [](double t) {
    const double step = 0.12;
    const int note = static_cast<int>(t / step);
    const double frequencies[] = {783.99, 659.25, 523.25};
    return 0.5 * Note(t - note * step, frequencies[note < 3 ? note : 2], step);
  });
  return {{"fish_sell.wav", fishSell}};
}

}  // namespace samples
