// ShellSounds: three short menu loops that differ in key and rhythm, so that a switch of track is heard.
#include "ShellSounds.h"

#include <cmath>
#include <string>

namespace samples {

namespace {

// Four notes of a quarter second each over a low drone on the first note an octave down; the loop
// is two seconds long and starts and ends quietly, so that it repeats without a click.
Sound MenuLoop(double root, const double (&steps)[4]) {
  return Synthesize(2.0, [root, &steps](double t) {
    int note = static_cast<int>(t / 0.5) % 4;
    double local = t - static_cast<int>(t / 0.5) * 0.5;
    double frequency = root * std::pow(2.0, steps[note] / 12.0);
    return 0.3 * Note(local, frequency, 0.5) + 0.08 * Note(t, root / 2.0, 2.0);
  });
}

}  // namespace

NamedSounds ShellSounds() {
  static const double first[4] = {0, 4, 7, 12};
  static const double second[4] = {0, 3, 7, 10};
  static const double third[4] = {0, 5, 9, 5};
  return {{"Menu1.wav", MenuLoop(293.66, first)},
          {"Menu2.wav", MenuLoop(246.94, second)},
          {"Menu3.wav", MenuLoop(349.23, third)}};
}

}  // namespace samples
