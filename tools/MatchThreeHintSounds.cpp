// MatchThreeHintSounds: short notes for the hints and the reshuffle, quiet enough to sit under the game's music.
#include "MatchThreeHintSounds.h"

namespace samples {

NamedSounds MatchThreeHintSounds() {
  NamedSounds sounds;
  sounds.push_back(
      {"no_more_moves.wav", Synthesize(0.7, [](double t) { return 0.35 * NotePair(t, 523.25, 0.3, 440.0, 0.4); })});
  // Eight notes of 0.1 s: up a scale and down again.
  sounds.push_back({"resuffle.wav", Synthesize(0.8, [](double t) {
                      const double steps[] = {523.25, 587.33, 659.26, 783.99, 880.0, 783.99, 659.26, 587.33};
                      int step = static_cast<int>(t / 0.1);
                      step = step < 0 ? 0 : step > 7 ? 7 : step;
                      return 0.25 * Note(t - 0.1 * step, steps[step], 0.1);
                    })});
  sounds.push_back(
      {"hint_show.wav", Synthesize(0.35, [](double t) { return 0.25 * NotePair(t, 783.99, 0.12, 1046.5, 0.23); })});
  sounds.push_back({"show_help.wav", Synthesize(0.25, [](double t) {
                      if (t < 0.12) {
                        return t < 0.1 ? 0.2 * Note(t, 1318.5, 0.1) : 0.0;
                      }
                      return 0.2 * Note(t - 0.12, 1318.5, 0.13);
                    })});
  return sounds;
}

}  // namespace samples
