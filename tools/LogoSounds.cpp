// LogoSounds: synthesizing the title logo's rising bubble notes.
#include "LogoSounds.h"

#include <algorithm>
#include <cmath>

#include "Pi.h"

namespace samples {

NamedSounds LogoSounds() {
  // A pentatonic climb, a note every 0.2 s; each note bends upwards like a bubble's pop.
  const double notes[] = {392.00, 440.00, 523.25, 587.33, 659.25};
  constexpr double STEP = 0.2;
  constexpr double NOTE_LENGTH = 0.35;
  constexpr double LENGTH = 1.4;
  Sound logo = Synthesize(LENGTH, [&notes](double t) {
    double level = 0.0;
    for (int i = 0; i < 5; ++i) {
      const double local = t - i * STEP;
      if (local >= 0.0 && local < NOTE_LENGTH) {
        const double bend = 1.0 + 0.15 * std::min(1.0, local / 0.05);
        level += 0.25 * Note(local, notes[i] * bend, NOTE_LENGTH);
      }
    }
    const double fade = std::min(1.0, (LENGTH - t) / 0.4);
    return level + 0.08 * fade * std::sin(2.0 * PI * 196.00 * t);
  });
  return {{"logo.wav", logo}};
}

}  // namespace samples
