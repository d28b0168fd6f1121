// FishShopSounds: the falling bubble of a fish sale.
#include "FishShopSounds.h"

namespace samples {

NamedSounds FishShopSounds() {
  Sound fishSell = NoteSteps(0.36, {783.99, 659.25, 523.25}, 0.12, 0.5);
  return {{"fish_sell.wav", fishSell}};
}

}  // namespace samples
