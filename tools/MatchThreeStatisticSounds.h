// MatchThreeStatisticSounds: the sample sounds of the level-complete screen.
#pragma once

#include "SoundSynthesis.h"

namespace samples {

// "level_complite.wav" the fanfare of a won level, "total_money.wav" the total's arrival, "popup.wav" an
// amount popping up and "fly_text.wav" its flight. The count's ticks are the economy's "counter.wav".
NamedSounds MatchThreeStatisticSounds();

}  // namespace samples
