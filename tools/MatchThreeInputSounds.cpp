// MatchThreeInputSounds: short ticks and slides for the player's moves, chimes and sweeps for a level's opening and end.
#include "MatchThreeInputSounds.h"

#include <cmath>
#include <vector>

namespace samples {

namespace {

// A tone sliding from one frequency to another over its length, fading out.
Sound Slide(double seconds, double from, double to, double fade) {
  return Synthesize(seconds, [seconds, from, to, fade](double t) {
    // The phase of a linear sweep: the integral of the frequency.
    double phase = 2.0 * SOUND_PI * (from * t + 0.5 * (to - from) * t * t / seconds);
    return 0.4 * std::exp(-t * fade) * std::sin(phase);
  });
}

// The notes one after another, step seconds apart.
Sound Notes(const std::vector<double>& notes, double step, double length) {
  double seconds = step * static_cast<double>(notes.size() - 1) + length;
  return Synthesize(seconds, [notes, step, length](double t) {
    double level = 0.0;
    for (size_t i = 0; i < notes.size(); ++i) {
      double local = t - step * static_cast<double>(i);
      if (local >= 0.0 && local < length) {
        level += 0.3 * Note(local, notes[i], length);
      }
    }
    return level;
  });
}

}  // namespace

NamedSounds MatchThreeInputSounds() {
  NamedSounds sounds;
  sounds.push_back({"item_click.wav", Slide(0.05, 1800.0, 1400.0, 60.0)});
  sounds.push_back({"item_move.wav", Slide(0.15, 400.0, 700.0, 12.0)});
  sounds.push_back({"item_wrong.wav", Slide(0.25, 300.0, 180.0, 8.0)});
  sounds.push_back({"item_lighting.wav", Slide(0.12, 2600.0, 900.0, 25.0)});
  sounds.push_back({"item_fall.wav", Slide(0.06, 220.0, 160.0, 50.0)});
  sounds.push_back({"item_success.wav", Notes({784.0, 1047.0}, 0.05, 0.15)});
  sounds.push_back({"level_start.wav", Notes({523.0, 659.0, 784.0}, 0.12, 0.3)});
  sounds.push_back({"timer_rising.wav", Slide(1.0, 200.0, 800.0, 1.0)});
  sounds.push_back({"field_appear.wav", Slide(0.6, 300.0, 900.0, 3.0)});
  sounds.push_back({"time_is_out.wav", Notes({880.0, 660.0, 880.0, 660.0}, 0.15, 0.14)});
  sounds.push_back({"time_out.wav", Notes({392.0, 330.0, 262.0}, 0.2, 0.35)});
  sounds.push_back({"field_hide.wav", Slide(0.6, 900.0, 300.0, 3.0)});
  return sounds;
}

}  // namespace samples
