// MakeSampleSounds: writes the engine's sample sounds, synthesized tones as 16-bit PCM WAV files, into a folder (data/sound/ in the checkout).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int RATE = 22050;
constexpr double PI = 3.14159265358979323846;

// One mono sound: a level from -1 to 1 for every time t in seconds.
std::vector<int16_t> Synthesize(double seconds, const std::function<double(double)>& level) {
  std::vector<int16_t> samples(static_cast<size_t>(seconds * RATE));
  for (size_t i = 0; i < samples.size(); ++i) {
    double value = level(static_cast<double>(i) / RATE);
    value = value > 1.0 ? 1.0 : value < -1.0 ? -1.0 : value;
    samples[i] = static_cast<int16_t>(std::lround(value * 32767.0));
  }
  return samples;
}

void PutLittleEndian(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
  }
}

bool WriteWav(const std::string& path, const std::vector<int16_t>& samples) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::string out = "RIFF";
  PutLittleEndian(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  PutLittleEndian(out, 16, 4);        // format chunk size
  PutLittleEndian(out, 1, 2);         // PCM
  PutLittleEndian(out, 1, 2);         // mono
  PutLittleEndian(out, RATE, 4);
  PutLittleEndian(out, RATE * 2, 4);  // bytes a second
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

// A sine note of the frequency that fades in and out over its length.
double Note(double t, double frequency, double length) {
  double envelope = std::min(1.0, std::min(t / 0.02, (length - t) / 0.1));
  return envelope < 0.0 ? 0.0 : envelope * std::sin(2.0 * PI * frequency * t);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  std::string folder = argv[1];
  if (folder.back() != '/') {
    folder += '/';
  }
  // The music: four notes of a major chord, half a second each, over a quiet fifth below.
  const double melody[] = {261.63, 329.63, 392.00, 523.25};
  std::vector<int16_t> theme = Synthesize(2.0, [&melody](double t) {
    int note = static_cast<int>(t / 0.5);
    double local = t - note * 0.5;
    return 0.35 * Note(local, melody[note], 0.5) + 0.1 * std::sin(2.0 * PI * 130.81 * t);
  });
  // A click: a short high tone that dies away at once.
  std::vector<int16_t> click = Synthesize(0.05, [](double t) { return 0.6 * std::exp(-t * 80.0) * std::sin(2.0 * PI * 2000.0 * t); });
  // A bubble: a tone that rises from 300 to 900 Hz.
  std::vector<int16_t> bubble = Synthesize(0.25, [](double t) {
    double phase = 2.0 * PI * (300.0 * t + 1200.0 * t * t);
    return 0.5 * std::min(1.0, (0.25 - t) / 0.05) * std::sin(phase);
  });
  const std::pair<const char*, const std::vector<int16_t>*> sounds[] = {
      {"theme.wav", &theme}, {"click.wav", &click}, {"bubble.wav", &bubble}};
  for (const auto& sound : sounds) {
    if (!WriteWav(folder + sound.first, *sound.second)) {
      std::fprintf(stderr, "cannot write %s%s\n", folder.c_str(), sound.first);
      return 1;
    }
  }
  return 0;
}
