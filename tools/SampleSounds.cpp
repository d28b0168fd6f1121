// SampleSounds: the engine's own sample sounds.
#include "SampleSounds.h"

#include <algorithm>
#include <cmath>

#include "Pi.h"

namespace samples {

NamedSounds EngineSounds() {
  // The music: four notes of a major chord, half a second each, over a quiet fifth below.
  const double melody[] = {261.63, 329.63, 392.00, 523.25};
  Sound theme = Synthesize(2.0, [&melody](double t) {
    int note = static_cast<int>(t / 0.5);
    double local = t - note * 0.5;
    return 0.35 * Note(local, melody[note], 0.5) + 0.1 * std::sin(2.0 * PI * 130.81 * t);
  });
  // A click: a short high tone that dies away at once.
  Sound click = Synthesize(0.05, [](double t) { return 0.6 * std::exp(-t * 80.0) * std::sin(2.0 * PI * 2000.0 * t); });
  // A bubble: a tone that rises from 300 to 900 Hz.
  Sound bubble = Synthesize(0.25, [](double t) {
    double phase = 2.0 * PI * (300.0 * t + 1200.0 * t * t);
    return 0.5 * std::min(1.0, (0.25 - t) / 0.05) * std::sin(phase);
  });
  return {{"theme.wav", theme}, {"click.wav", click}, {"bubble.wav", bubble}};
}

}  // namespace samples
