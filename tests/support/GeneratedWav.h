// WAV files made on the fly for the audio tests.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// A RIFF/WAVE file around raw sound data. formatTag 1 is PCM, 3 is float.
inline std::string WavFile(int rate, int channels, int bits, const std::string& data, int formatTag = 1) {
  auto le = [](uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) {
      out += char((value >> (8 * i)) & 0xFF);
    }
    return out;
  };
  int frameBytes = channels * bits / 8;
  std::string format = le(uint32_t(formatTag), 2) + le(uint32_t(channels), 2) + le(uint32_t(rate), 4) +
                       le(uint32_t(rate * frameBytes), 4) + le(uint32_t(frameBytes), 2) + le(uint32_t(bits), 2);
  std::string body = "WAVE" + std::string("fmt ") + le(16, 4) + format + "LIST" + le(2, 4) + "xx" + "data" +
                     le(uint32_t(data.size()), 4) + data;
  return "RIFF" + le(uint32_t(body.size()), 4) + body;
}

// A 16-bit mono sine of the given amplitude (0..1).
inline std::string ToneWav(int rate, int frames, double amplitude, double hz = 440) {
  std::string data;
  for (int i = 0; i < frames; ++i) {
    auto value = int16_t(std::lround(32767 * amplitude * std::sin(2 * M_PI * hz * i / rate)));
    data += char(value & 0xFF);
    data += char((value >> 8) & 0xFF);
  }
  return WavFile(rate, 1, 16, data);
}

}  // namespace testsupport
