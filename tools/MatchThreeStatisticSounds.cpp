// MatchThreeStatisticSounds: a fanfare, a cash chord, a pop and a whoosh.
#include "MatchThreeStatisticSounds.h"

#include <cmath>

#include "Pi.h"

namespace samples {

namespace {

constexpr NoiseMix WHOOSH = {2246822519ul, 374761393ul, 15, 668265263ul, 13};

}  // namespace

NamedSounds MatchThreeStatisticSounds() {
  // Four rising notes of a major chord, the last held and ringing out.
  Sound fanfare = Synthesize(1.6, [](double t) {
    const double starts[] = {0.0, 0.15, 0.3, 0.45};
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    double level = 0.0;
    for (int i = 0; i < 4; ++i) {
      const double local = t - starts[i];
      const double length = i == 3 ? 1.15 : 0.3;
      if (local >= 0.0 && local < length) {
        level += 0.25 * Note(local, notes[i], length) * (1.0 + 0.3 * std::sin(2.0 * PI * 6.0 * local));
      }
    }
    return level;
  });
  // A bright chord struck at once and ringing out, with a short metallic click on top.
  Sound totalMoney = Synthesize(0.8, [](double t) {
    const double chord = std::sin(2.0 * PI * 1046.5 * t) + std::sin(2.0 * PI * 1318.5 * t) +
                         std::sin(2.0 * PI * 1568.0 * t);
    return 0.22 * std::exp(-t * 4.0) * chord + 0.3 * std::exp(-t * 60.0) * std::sin(2.0 * PI * 3200.0 * t);
  });
  // A short pop: a tone gliding up fast and dying away.
  Sound popup = Synthesize(0.12, [](double t) {
    const double frequency = 400.0 + 4000.0 * t;
    return 0.6 * std::exp(-t * 35.0) * std::sin(2.0 * PI * frequency * t);
  });
  // A soft whoosh: noise swelling and fading over 0.6 s, smoothed by averaging neighbours.
  Sound flyText = Synthesize(0.6, [](double t) {
    const long n = static_cast<long>(t * SOUND_RATE);
    const double noise = (Noise(n, WHOOSH) + Noise(n - 1, WHOOSH) + Noise(n - 2, WHOOSH) + Noise(n - 3, WHOOSH)) / 4.0;
    return 0.5 * std::sin(PI * t / 0.6) * noise;
  });
  return {{"level_complite.wav", fanfare},
          {"total_money.wav", totalMoney},
          {"popup.wav", popup},
          {"fly_text.wav", flyText}};
}

}  // namespace samples
