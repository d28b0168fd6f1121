// FishShopSounds: the sample sound of selling a fish in the shop.
#pragma once

#include "SoundSynthesis.h"

namespace samples {

// "fish_sell.wav": the fish's three purchase notes falling, as it leaves the tank.
NamedSounds FishShopSounds();

}  // namespace samples
