// EconomySounds: the sample sounds of the aquarium's money.
#pragma once

#include "SampleSounds.h"

namespace samples {

// "counter.wav": the ticking of a money display that counts up.
NamedSounds EconomySounds();

}  // namespace samples
