// SampleSounds: the synthesizer, the WAV writer and the engine's own sample sounds.
#include "SampleSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace samples {

namespace {

void PutLittleEndian(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
  }
}

}  // namespace

Sound Synthesize(double seconds, const std::function<double(double)>& level) {
  Sound samples(static_cast<size_t>(seconds * SOUND_RATE));
  for (size_t i = 0; i < samples.size(); ++i) {
    double value = level(static_cast<double>(i) / SOUND_RATE);
    value = value > 1.0 ? 1.0 : value < -1.0 ? -1.0 : value;
    samples[i] = static_cast<int16_t>(std::lround(value * 32767.0));
  }
  return samples;
}

double Note(double t, double frequency, double length) {
  double envelope = std::min(1.0, std::min(t / 0.02, (length - t) / 0.1));
  return envelope < 0.0 ? 0.0 : envelope * std::sin(2.0 * SOUND_PI * frequency * t);
}

bool WriteWav(const std::string& path, const Sound& samples) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::string out = "RIFF";
  PutLittleEndian(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  PutLittleEndian(out, 16, 4);        // format chunk size
  PutLittleEndian(out, 1, 2);         // PCM
  PutLittleEndian(out, 1, 2);         // mono
  PutLittleEndian(out, SOUND_RATE, 4);
  PutLittleEndian(out, SOUND_RATE * 2, 4);  // bytes a second
  PutLittleEndian(out, 2, 2);         // bytes a frame
  PutLittleEndian(out, 16, 2);        // bits a sample
  out += "data";
  PutLittleEndian(out, dataBytes, 4);
  for (int16_t sample : samples) {
    PutLittleEndian(out, static_cast<uint16_t>(sample), 2);
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    return false;
  }
  bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
  return std::fclose(file) == 0 && written;
}

NamedSounds EngineSounds() {
  // The music: four notes of a major chord, half a second each, over a quiet fifth below.
  const double melody[] = {261.63, 329.63, 392.00, 523.25};
  Sound theme = Synthesize(2.0, [&melody](double t) {
    int note = static_cast<int>(t / 0.5);
    double local = t - note * 0.5;
    return 0.35 * Note(local, melody[note], 0.5) + 0.1 * std::sin(2.0 * SOUND_PI * 130.81 * t);
  });
  // A click: a short high tone that dies away at once.
  Sound click = Synthesize(0.05, [](double t) { return 0.6 * std::exp(-t * 80.0) * std::sin(2.0 * SOUND_PI * 2000.0 * t); });
  // A bubble: a tone that rises from 300 to 900 Hz.
  Sound bubble = Synthesize(0.25, [](double t) {
    double phase = 2.0 * SOUND_PI * (300.0 * t + 1200.0 * t * t);
    return 0.5 * std::min(1.0, (0.25 - t) / 0.05) * std::sin(phase);
  });
  return {{"theme.wav", theme}, {"click.wav", click}, {"bubble.wav", bubble}};
}

}  // namespace samples
