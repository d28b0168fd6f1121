// EconomySounds: the sample sounds of the aquarium's money, purchases and sell basket.
#pragma once

#include "SoundSynthesis.h"

namespace samples {

// "counter.wav": the ticking of a money display that counts up; "fish_buy.wav" and "beauty_buy.wav":
// the chimes of a fish and a decoration purchase; "basket_open.wav": the sell basket's lid opening.
NamedSounds EconomySounds();

}  // namespace samples
