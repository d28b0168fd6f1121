// LogoSounds: the sound the title logo plays as its bubbles rise.
#pragma once

#include "SoundSynthesis.h"

namespace samples {

// "logo.wav": five bubbly notes rising a step each, over a soft low chord.
NamedSounds LogoSounds();

}  // namespace samples
