// SampleSounds: synthesizing the sample sounds and writing them as 16-bit mono PCM WAV files.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace samples {

constexpr int SOUND_RATE = 22050;
constexpr double SOUND_PI = 3.14159265358979323846;

using Sound = std::vector<int16_t>;

// One mono sound: a level from -1 to 1 (clipped there) for every time t in seconds.
Sound Synthesize(double seconds, const std::function<double(double)>& level);

// A sine note of the frequency that fades in over 20 ms and out over the last 100 ms of its length.
double Note(double t, double frequency, double length);

bool WriteWav(const std::string& path, const Sound& samples);

// Sounds by their file name in the sound folder. Each area of the sample game synthesizes its own in a file
// of its own, named "<Area>Sounds.cpp"; MakeSampleSounds writes them all.
using NamedSounds = std::vector<std::pair<std::string, Sound>>;

// The engine's own: the music theme, a click and a bubble.
NamedSounds EngineSounds();

}  // namespace samples
