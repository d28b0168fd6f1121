// ShopSounds: the shop's answers to a cancelled purchase, a sale and a refused mirroring.
#pragma once

#include "SoundSynthesis.h"

namespace samples {

// "beauty_cancel.wav": two falling notes; "beauty_sell.wav": a coin's bright double ring;
// "not_allow.wav": a short low buzz.
NamedSounds ShopSounds();

}  // namespace samples
