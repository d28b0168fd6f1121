// TipsSounds: the tip chime, a fifth upward over 0.4 seconds.
#include "TipsSounds.h"

namespace samples {

NamedSounds TipsSounds() {
  return {{"tip_show.wav", Synthesize(0.4, [](double t) { return 0.3 * NotePair(t, 659.26, 0.15, 987.77, 0.25); })}};
}

}  // namespace samples
