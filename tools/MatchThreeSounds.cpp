// MatchThreeSounds: chimes for matches and paint, cracks for locks, rumbles for bombs and crackle for the lightning.
#include "MatchThreeSounds.h"

#include <cmath>
#include <algorithm>
#include <string>
#include <vector>

#include "Pi.h"

namespace samples {

namespace {

constexpr NoiseMix CRACKLE = {2654435761ul, 12345ul, 13, 1274126177ul, 16};

double NoiseAt(double t) { return Noise(static_cast<long>(t * SOUND_RATE), CRACKLE); }

// A rising chime of the notes, each starting step seconds after the previous one.
Sound Chime(const std::vector<double>& notes, double step, double length) {
  return NoteRun(notes, step, length, 0.3, 6.0);
}

// A bomb of kind 1 to 4: a noise burst over a falling low tone, deeper and longer with the kind.
Sound Bomb(int kind) {
  double seconds = 0.3 + 0.2 * kind;
  double low = 140.0 - 20.0 * kind;
  return Synthesize(seconds, [seconds, low](double t) {
    double fade = std::exp(-t * 9.0 / seconds);
    double tone = std::sin(2.0 * PI * low * (1.0 - 0.3 * t / seconds) * t);
    return fade * (0.5 * NoiseAt(t) + 0.5 * tone);
  });
}

}  // namespace

NamedSounds MatchThreeSounds() {
  NamedSounds sounds;
  sounds.push_back({"match.wav", Chime({660.0, 880.0}, 0.06, 0.25)});
  sounds.push_back({"create_bonus.wav", Chime({523.0, 659.0, 784.0, 1047.0}, 0.07, 0.3)});
  sounds.push_back({"lock_destroy.wav", Synthesize(0.18, [](double t) {
                      return 0.6 * std::exp(-t * 30.0) * (NoiseAt(t) + 0.5 * std::sin(2.0 * PI * 2400.0 * t));
                    })});
  sounds.push_back({"clear_gold.wav", Chime({1319.0, 1568.0}, 0.05, 0.3)});
  sounds.push_back({"last_gold.wav", Chime({784.0, 988.0, 1175.0, 1568.0}, 0.09, 0.4)});
  for (int kind = 1; kind <= 4; ++kind) {
    sounds.push_back({"bomb" + std::to_string(kind) + ".wav", Bomb(kind)});
  }
  sounds.push_back({"item_exploid.wav", Synthesize(0.1, [](double t) {
                      return 0.4 * std::exp(-t * 40.0) * std::sin(2.0 * PI * (500.0 - 2000.0 * t) * t);
                    })});
  sounds.push_back({"lightning.wav", Synthesize(0.6, [](double t) {
                      double crack = std::exp(-t * 12.0) * NoiseAt(t);
                      return 0.6 * crack + 0.3 * std::exp(-t * 4.0) * std::sin(2.0 * PI * 70.0 * t);
                    })});
  // Crackle in short bursts, 25 a second, while the bolt runs.
  sounds.push_back({"lighting_run.wav", Synthesize(0.5, [](double t) {
                      double burst = std::fmod(t * 25.0, 1.0) < 0.4 ? 1.0 : 0.2;
                      double fade = std::min(1.0, (0.5 - t) * 20.0);
                      return 0.35 * burst * fade * NoiseAt(t);
                    })});
  return sounds;
}

}  // namespace samples
