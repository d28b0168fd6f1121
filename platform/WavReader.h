// Reads a WAV file piece by piece as stereo float frames, so that long tracks need not sit in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct SDL_RWops;

namespace platform {

// Supports PCM 8, 16, 24 and 32 bits and IEEE float 32 bits (plain or extensible headers), mono or
// stereo, at any rate. Mono is sent to both sides.
class WavReader {
 public:
  enum class OpenResult { OK, CANNOT_OPEN, BAD_FORMAT };

  WavReader() = default;
  ~WavReader();
  WavReader(const WavReader&) = delete;
  WavReader& operator=(const WavReader&) = delete;

  OpenResult Open(const std::string& path);
  // Why the last Open failed, in words (the system's reason, or what the header lacks); empty after
  // a successful one.
  const std::string& Failure() const { return _failure; }

  int Rate() const { return _rate; }
  // Bytes of one frame in the file, and of the whole sound data.
  uint32_t FrameBytes() const { return _frameBytes; }
  uint32_t DataBytes() const { return _dataBytes; }
  uint32_t Frames() const { return _frameBytes == 0 ? 0 : _dataBytes / _frameBytes; }

  // Reads up to maxFrames frames as interleaved left/right floats in -1..1; 0 at the end or on a read error.
  size_t Read(float* stereo, size_t maxFrames);
  // Goes back to the first frame; false when the file cannot seek.
  bool Rewind();

 private:
  // Each gives what is wrong with the header in words; empty when the sound can be read.
  std::string ReadHeader();
  std::string ReadFormat(uint32_t size);
  float Decode(const uint8_t* at) const;

  SDL_RWops* _file = nullptr;
  int64_t _dataStart = 0;
  uint32_t _dataBytes = 0;
  uint32_t _readBytes = 0;
  int _rate = 0;
  int _channels = 0;
  int _bits = 0;
  bool _isFloat = false;
  uint32_t _frameBytes = 0;
  std::vector<uint8_t> _raw;
  std::string _failure;
};

}  // namespace platform
