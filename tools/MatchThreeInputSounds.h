// MatchThreeInputSounds: the sample sounds of the player's moves on the match-three field.
#pragma once

#include "SoundSynthesis.h"

namespace samples {

// "item_click.wav" a piece pressed, "item_move.wav" a swap, "item_wrong.wav" a swap going back and
// "item_lighting.wav" a cell struck by the lightning.
NamedSounds MatchThreeInputSounds();

}  // namespace samples
