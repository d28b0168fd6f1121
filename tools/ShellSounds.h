// ShellSounds: the menu music loops of the game shell, one per tank.
#pragma once

#include "SoundSynthesis.h"

namespace samples {

// "Menu1.wav" to "Menu3.wav": short loops of four notes, each tank's in a key of its own.
NamedSounds ShellSounds();

}  // namespace samples
