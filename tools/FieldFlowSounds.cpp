// FieldFlowSounds: fanfares for the level's start and end, sweeps for the timer and the field, a thud for a landing.
#include "FieldFlowSounds.h"

#include <cmath>
#include <vector>

#include "Pi.h"

namespace samples {

namespace {

// A soft tone gliding from one frequency to another over the whole sound.
Sound Sweep(double from, double to, double seconds) {
  return Synthesize(seconds, [from, to, seconds](double t) {
    const double share = t / seconds;
    // The phase of a linear glide: the integral of the frequency.
    const double phase = 2.0 * PI * (from * t + 0.5 * (to - from) * t * share);
    return 0.25 * std::sin(phase) * std::sin(PI * share);
  });
}

}  // namespace

NamedSounds FieldFlowSounds() {
  NamedSounds sounds;
  sounds.push_back({"level_start.wav", NoteRun({523.25, 659.25, 783.99, 1046.5}, 0.1, 0.3, 0.3, 0.0)});
  sounds.push_back({"timer_rising.wav", Sweep(220.0, 880.0, 1.2)});
  sounds.push_back({"field_appear.wav", Sweep(330.0, 660.0, 0.6)});
  sounds.push_back({"item_fall.wav", Synthesize(0.12, [](double t) {
                      return 0.5 * std::exp(-t * 40.0) * std::sin(2.0 * PI * 110.0 * t);
                    })});
  sounds.push_back({"item_success.wav", NoteRun({880.0, 1318.5}, 0.05, 0.15, 0.25, 0.0)});
  sounds.push_back({"field_hide.wav", Sweep(660.0, 330.0, 0.6)});
  sounds.push_back({"time_is_out.wav", NoteRun({880.0, 0.0, 880.0, 0.0, 880.0}, 0.15, 0.1, 0.3, 0.0)});
  sounds.push_back({"time_out.wav", NoteRun({392.0, 311.13, 261.63}, 0.25, 0.4, 0.3, 0.0)});
  return sounds;
}

}  // namespace samples
