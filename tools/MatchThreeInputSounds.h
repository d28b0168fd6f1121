// MatchThreeInputSounds: the sample sounds of the player's moves on the match-three field and of a level's opening and end.
#pragma once

#include "SampleSounds.h"

namespace samples {

// "item_click.wav" a piece pressed, "item_move.wav" a swap, "item_wrong.wav" a swap going back,
// "item_lighting.wav" a cell struck, "item_fall.wav" a piece landing, "item_success.wav" a kept swap,
// "level_start.wav", "timer_rising.wav" and "field_appear.wav" the level's opening, "time_is_out.wav"
// the hurry-up, "time_out.wav" the time-out and "field_hide.wav" the won field going.
NamedSounds MatchThreeInputSounds();

}  // namespace samples
