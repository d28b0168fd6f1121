// SoundSynthesis: the synthesizer every sound generator shares, its noise and notes, and the WAV writer.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace samples {

constexpr int SOUND_RATE = 22050;

using Sound = std::vector<int16_t>;

// Sounds by their file name in the sound folder.
using NamedSounds = std::vector<std::pair<std::string, Sound>>;

// One mono sound: a level from -1 to 1 (clipped there) for every time t in seconds.
Sound Synthesize(double seconds, const std::function<double(double)>& level);

// A sine note of the frequency that fades in over 20 ms and out over the last 100 ms of its length.
double Note(double t, double frequency, double length);

// The first note for firstLength seconds, then the second for secondLength seconds.
double NotePair(double t, double first, double firstLength, double second, double secondLength);

// A square wave of the frequency: 1 while its sine is above 0, else -1.
double SquareWave(double t, double frequency);

// The notes one after another, each step seconds after the previous one and sounding length seconds at
// the volume, dying away by the factor e every 1 / decay seconds (0: not at all).
Sound NoteRun(const std::vector<double>& notes, double step, double length, double volume, double decay);

// The notes one after another, each step seconds long at the volume, over seconds seconds: whatever
// time is left after the last note's step sounds the last note again.
Sound NoteSteps(double seconds, const std::vector<double>& notes, double step, double volume);

// How a deterministic noise mixes the number of a sample: x = n × multiplier + increment, then
// x ^= x >> firstShift, x *= factor, x ^= x >> secondShift. Each sound picks the mix it was made with.
struct NoiseMix {
  unsigned long multiplier;
  unsigned long increment;
  int firstShift;
  unsigned long factor;
  int secondShift;
};

// A deterministic noise in -1..1 for sample n: the sounds come out the same on every run.
double Noise(long n, const NoiseMix& mix);

// Writes the sound as a 16-bit mono PCM WAV file; false when it cannot be written.
bool WriteWav(const std::string& path, const Sound& samples);

}  // namespace samples
