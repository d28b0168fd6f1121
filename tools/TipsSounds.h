// TipsSounds: the chime that comes with a tip.
#pragma once

#include "SoundSynthesis.h"

namespace samples {

// "tip_show.wav": two rising notes, short and soft, so that a tip is noticed without startling.
NamedSounds TipsSounds();

}  // namespace samples
