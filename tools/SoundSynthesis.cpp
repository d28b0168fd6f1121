// SoundSynthesis: sampling a level function, notes, noise and the WAV file's bytes.
#include "SoundSynthesis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Pi.h"

namespace samples {

namespace {

// Shifts work on the value itself, so the low byte comes first whatever the machine's own byte
// order: 0x0102 in two bytes goes out as 02, 01.
void PutLittleEndian(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
  }
}

}  // namespace

Sound Synthesize(double seconds, const std::function<double(double)>& level) {
  // The count is cut down to whole samples: 0.25 seconds at 22050 gives 5512, not 5512.5.
  Sound samples(static_cast<size_t>(seconds * SOUND_RATE));
  for (size_t i = 0; i < samples.size(); ++i) {
    double value = level(static_cast<double>(i) / SOUND_RATE);
    // Clip before scaling: a level of 1.2 would become 39320, beyond what int16_t holds.
    value = value > 1.0 ? 1.0 : value < -1.0 ? -1.0 : value;
    samples[i] = static_cast<int16_t>(std::lround(value * 32767.0));
  }
  return samples;
}

double Note(double t, double frequency, double length) {
  // The lower of the two ramps wins, and it turns negative outside 0 to length, which is silence.
  // At 0.45 of a 0.5 second note the fade-out gives 0.5. A note shorter than 0.12 seconds never
  // reaches full level, since its ramps cross below 1.
  double envelope = std::min(1.0, std::min(t / 0.02, (length - t) / 0.1));
  return envelope < 0.0 ? 0.0 : envelope * std::sin(2.0 * PI * frequency * t);
}

double NotePair(double t, double first, double firstLength, double second, double secondLength) {
  // The second note gets a time of its own from 0, so it has its own fade-in and begins just where
  // the first has faded to nothing.
  return t < firstLength ? Note(t, first, firstLength) : Note(t - firstLength, second, secondLength);
}

double SquareWave(double t, double frequency) { return std::sin(2.0 * PI * frequency * t) > 0.0 ? 1.0 : -1.0; }

Sound NoteRun(const std::vector<double>& notes, double step, double length, double volume, double decay) {
  const double seconds = step * static_cast<double>(notes.size() - 1) + length;
  return Synthesize(seconds, [notes, step, length, volume, decay](double t) {
    double level = 0.0;
    // Every note is tried because length may exceed step; notes that overlap then add up, and
    // Synthesize clips the sum.
    for (size_t i = 0; i < notes.size(); ++i) {
      const double local = t - step * static_cast<double>(i);
      if (local >= 0.0 && local < length) {
        level += volume * Note(local, notes[i], length) * std::exp(-local * decay);
      }
    }
    return level;
  });
}

Sound NoteSteps(double seconds, const std::vector<double>& notes, double step, double volume) {
  return Synthesize(seconds, [notes, step, volume](double t) {
    const int note = static_cast<int>(t / step);
    const int last = static_cast<int>(notes.size()) - 1;
    // With three notes and a step of 0.2, t = 0.7 gives note 3: the index stops at 2, while the
    // local time of 0.1 still counts from that step's own start.
    return volume * Note(t - note * step, notes[note < last ? note : last], step);
  });
}

double Noise(long n, const NoiseMix& mix) {
  // Unsigned arithmetic, so an overflowing product wraps instead of being undefined.
  unsigned long x = static_cast<unsigned long>(n) * mix.multiplier + mix.increment;
  x ^= x >> mix.firstShift;
  x *= mix.factor;
  x ^= x >> mix.secondShift;
  // The low 16 bits, 0 to 65535, map onto exactly -1 to 1.
  return static_cast<double>(x & 0xFFFF) / 32767.5 - 1.0;
}

bool WriteWav(const std::string& path, const Sound& samples) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::string out = "RIFF";
  // The size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk, 8 of the
  // data chunk's header, then the samples.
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
  // fclose comes first in the condition so that the file is closed even after a short write; it
  // also flushes, so its failure counts as a failed write.
  return std::fclose(file) == 0 && written;
}

}  // namespace samples
