// Incremental WAV decoding over SDL_RWops.
#include "platform/WavReader.h"

#include "platform/FilePath.h"
#include "platform/FloatBits.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace {
// Streams a WAV file as stereo float frames, holding only the frames of the current request in
// memory. Opening walks the file's chunks until it meets the sound data, checking the format on
// the way, and leaves the stream at the first sample. Each read continues from there, converts the
// samples and counts the bytes consumed, so that it stops at the end of the sound data even when
// other chunks follow. Reading and rewinding need a successful open first, since they rely on the
// frame size and the data position found then.
constexpr uint16_t FORMAT_PCM = 1;
constexpr uint16_t FORMAT_FLOAT = 3;
constexpr uint16_t FORMAT_EXTENSIBLE = 0xFFFE;

uint32_t Le32(const uint8_t* at) { return at[0] | (at[1] << 8) | (at[2] << 16) | (uint32_t(at[3]) << 24); }
uint16_t Le16(const uint8_t* at) { return uint16_t(at[0] | (at[1] << 8)); }
}  // namespace

namespace platform {

WavReader::~WavReader() {
  if (_file != nullptr) {
    SDL_RWclose(_file);
  }
}

WavReader::OpenResult WavReader::Open(const std::string& path) {
  OpenedFile opened = OpenToRead(path);
  // SDL_TRUE makes the stream close the FILE. The handle still owns it until the stream exists, so
  // a failure here leaves the closing to the handle.
  _file = opened.handle != nullptr ? SDL_RWFromFP(opened.handle.get(), SDL_TRUE) : nullptr;
  if (_file == nullptr) {
    _failure = opened.handle != nullptr ? std::string(SDL_GetError()) : opened.cause;
    return OpenResult::CANNOT_OPEN;
  }
  opened.handle.release();  // closed with the stream
  _failure = ReadHeader();
  return _failure.empty() ? OpenResult::OK : OpenResult::BAD_FORMAT;
}

std::string WavReader::ReadHeader() {
  uint8_t riff[12];
  if (SDL_RWread(_file, riff, 1, 12) != 12 || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0) {
    return "Not a WAV file: it does not begin with a RIFF WAVE header";
  }
  bool haveFormat = false;
  for (;;) {
    uint8_t chunk[8];
    if (SDL_RWread(_file, chunk, 1, 8) != 8) {
      return "The WAV file ends before its sound data";
    }
    uint32_t size = Le32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      std::string fault = ReadFormat(size);
      if (!fault.empty()) {
        return fault;
      }
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) {
        return "The WAV file's sound data comes before its format";
      }
      _dataStart = SDL_RWtell(_file);
      // A header that claims more than the file holds is cut to what is there.
      int64_t available = SDL_RWsize(_file) - _dataStart;
      _dataBytes = uint32_t(std::max<int64_t>(0, std::min<int64_t>(size, available)));
      // Drops a partial last frame: 10 bytes of 4-byte frames become 8.
      _dataBytes -= _dataBytes % _frameBytes;
      return std::string();
    } else if (SDL_RWseek(_file, int64_t(size) + (size & 1), RW_SEEK_CUR) < 0) {
      return "The WAV file ends before its sound data";
    }
  }
}

std::string WavReader::ReadFormat(uint32_t size) {
  if (size < 16 || size > 256) {
    return "The WAV file's format chunk has " + std::to_string(size) + " bytes";
  }
  uint8_t format[256];
  if (SDL_RWread(_file, format, 1, size) != size) {
    return "The WAV file ends inside its format chunk";
  }
  if (size & 1) {
    SDL_RWseek(_file, 1, RW_SEEK_CUR);
  }
  uint16_t tag = Le16(format);
  if (tag == FORMAT_EXTENSIBLE && size >= 26) {
    tag = Le16(format + 24);  // the first two bytes of the sub-format GUID
  }
  _channels = Le16(format + 2);
  // A rate above the int range turns negative here and is refused by the range check below.
  _rate = int(Le32(format + 4));
  _bits = Le16(format + 14);
  _isFloat = tag == FORMAT_FLOAT;
  bool pcmBits = _bits == 8 || _bits == 16 || _bits == 24 || _bits == 32;
  if ((tag != FORMAT_PCM || !pcmBits) && (tag != FORMAT_FLOAT || _bits != 32)) {
    return "The WAV file's encoding is not supported (format " + std::to_string(tag) + ", " +
           std::to_string(_bits) + " bits); PCM of 8, 16, 24 or 32 bits or 32-bit float is";
  }
  _frameBytes = uint32_t(_channels * _bits / 8);
  if (_channels != 1 && _channels != 2) {
    return "The WAV file has " + std::to_string(_channels) + " channels; mono or stereo is supported";
  }
  if (_rate < 100 || _rate > 1000000) {
    return "The WAV file's rate of " + std::to_string(_rate) + " Hz is not supported";
  }
  return std::string();
}

float WavReader::Decode(const uint8_t* at) const {
  switch (_bits) {
    case 8:
      // Samples of 8 bits are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255 gives
      // about 0.992.
      return (int(at[0]) - 128) / 128.f;
    case 16:
      return int16_t(Le16(at)) / 32768.f;
    case 24:
      // Starts one byte early so that the three bytes fill the top of the word and carry their
      // sign; the mask clears the stray low byte. Bytes 00 00 80 give 0x80000000, which is -1.
      return int32_t(Le32(at - 1) & 0xFFFFFF00u) / 2147483648.f;
    default:
      if (_isFloat) {
        return FloatFromBits(Le32(at));
      }
      return int32_t(Le32(at)) / 2147483648.f;
  }
}

size_t WavReader::Read(float* stereo, size_t maxFrames) {
  size_t frames = std::min<size_t>(maxFrames, (_dataBytes - _readBytes) / _frameBytes);
  _raw.resize(frames * _frameBytes + 1);
  // One spare byte in front lets a 24-bit value be read as the top of a 32-bit word.
  uint8_t* raw = _raw.data() + 1;
  frames = SDL_RWread(_file, raw, _frameBytes, frames);
  // Counts whole frames actually read, so a short read does not advance the count too far.
  _readBytes += uint32_t(frames * _frameBytes);
  int bytes = _bits / 8;
  for (size_t i = 0; i < frames; ++i) {
    const uint8_t* frame = raw + i * _frameBytes;
    stereo[2 * i] = Decode(frame);
    stereo[2 * i + 1] = _channels == 2 ? Decode(frame + bytes) : stereo[2 * i];
  }
  return frames;
}

bool WavReader::Rewind() {
  _readBytes = 0;
  return SDL_RWseek(_file, _dataStart, RW_SEEK_SET) == _dataStart;
}

}  // namespace platform
