// SampleSounds: the engine's own sample sounds. Each area of the sample game synthesizes its own in a file
// of its own, named "<Area>Sounds.cpp"; MakeSampleSounds writes them all.
#pragma once

#include "SoundSynthesis.h"

namespace samples {

// The engine's own: the music theme, a click and a bubble.
NamedSounds EngineSounds();

}  // namespace samples
