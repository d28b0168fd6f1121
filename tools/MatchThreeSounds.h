// MatchThreeSounds: the sample sounds of the match-three field's matches, bonuses, locks, paint and lightning.
#pragma once

#include "SoundSynthesis.h"

namespace samples {

// "match.wav" a run cleared, "create_bonus.wav" a bonus chip made, "lock_destroy.wav" a lock broken,
// "clear_gold.wav" a paint level cleared, "last_gold.wav" the last cell of a paint cleared, "bomb1.wav" to
// "bomb4.wav" the four bombs from the firecracker to the nuke (each deeper and longer), "item_exploid.wav"
// a piece blown away, "lightning.wav" the lightning fired and "lighting_run.wav" its bolt running.
NamedSounds MatchThreeSounds();

}  // namespace samples
