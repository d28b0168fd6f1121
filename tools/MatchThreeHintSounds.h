// MatchThreeHintSounds: the sounds of the match-three field's hints, help arrows and reshuffle.
#pragma once

#include "SoundSynthesis.h"

namespace samples {

// "no_more_moves.wav": a falling minor third, the field has no move left; "resuffle.wav": a quick
// run of notes up and down while the chips fly; "hint_show.wav": a soft rising chime for a hint
// bubble; "show_help.wav": two light taps when the help arrows appear.
NamedSounds MatchThreeHintSounds();

}  // namespace samples
