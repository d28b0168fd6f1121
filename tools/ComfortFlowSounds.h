// ComfortFlowSounds: the looped working sounds of the compressor and the air filter.
#pragma once

#include "SoundSynthesis.h"

namespace samples {

// "compressor_work.wav": a low motor hum with a bubbling flutter; "filter_work.wav": a soft purr with a
// slow swell. Each lasts one second and holds whole periods only, so that it loops without a click.
NamedSounds ComfortFlowSounds();

}  // namespace samples
