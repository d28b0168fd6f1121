// FieldFlowSounds: the sample sounds of a match-three level's course, from its opening to its end.
#pragma once

#include "SoundSynthesis.h"

namespace samples {

// "level_start.wav" the level begins, "timer_rising.wav" the timer bar fills, "field_appear.wav" the field
// fades in, "item_fall.wav" a falling piece lands, "item_success.wav" a swap is kept, "field_hide.wav" a won
// level's field fades out, "time_is_out.wav" the hurry-up and "time_out.wav" the time has run out.
NamedSounds FieldFlowSounds();

}  // namespace samples
