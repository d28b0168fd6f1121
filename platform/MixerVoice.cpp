// Frame sources and the resampling, volume and pan of one mixer channel.
#include "platform/MixerVoice.h"

namespace {
// A voice holds two neighbouring frames of its source and mixes values interpolated between them,
// pulling a new frame whenever its fractional position passes 1. Sources deliver interleaved
// stereo from memory or from blocks of a WAV file, and wrap by themselves when looping. Start must
// come before MixInto, and the source must outlive its use by the voice.
constexpr size_t BLOCK_FRAMES = 4096;
}  // namespace

namespace platform {

bool MemorySource::Next(float frame[2]) {
  size_t frames = _frames.size() / 2;
  if (_index >= frames) {
    if (!_loop || frames == 0) {
      return false;
    }
    _index = 0;
  }
  frame[0] = _frames[2 * _index];
  frame[1] = _frames[2 * _index + 1];
  ++_index;
  return true;
}

bool FileSource::Refill() {
  _block.resize(2 * BLOCK_FRAMES);
  _index = 0;
  _count = _reader->Read(_block.data(), BLOCK_FRAMES);
  // The rewind is tried once, so a looping file without frames ends instead of spinning here.
  if (_count == 0 && _loop && _reader->Rewind()) {
    _count = _reader->Read(_block.data(), BLOCK_FRAMES);
  }
  return _count > 0;
}

bool FileSource::Next(float frame[2]) {
  if (_index >= _count && !Refill()) {
    return false;
  }
  frame[0] = _block[2 * _index];
  frame[1] = _block[2 * _index + 1];
  ++_index;
  return true;
}

void FileSource::Rewind() {
  _reader->Rewind();
  _index = 0;
  _count = 0;
}

void MixerVoice::Start(MixerSource* source) {
  _source = source;
  _fraction = 0;
  _ended = !_source->Next(_current);
  _exhausted = _ended || !_source->Next(_next);
  if (_exhausted) {
    _next[0] = _next[1] = 0;
  }
}

bool MixerVoice::Advance() {
  _current[0] = _next[0];
  _current[1] = _next[1];
  if (_exhausted) {
    _ended = true;
    return false;
  }
  if (!_source->Next(_next)) {
    // The last frame still sounds, fading toward silence over one step.
    _exhausted = true;
    _next[0] = _next[1] = 0;
  }
  return true;
}

bool MixerVoice::MixInto(float* mix, size_t frames, int mixRate) {
  if (_ended) {
    return false;
  }
  double step = double(freq) / mixRate;
  float gain = volume / 100.f;
  // Pan only lowers the opposite side: at volume 100 and pan 50, left gets 0.5 and right 1.
  float left = gain * (pan > 0 ? (100 - pan) / 100.f : 1.f);
  float right = gain * (pan < 0 ? (100 + pan) / 100.f : 1.f);
  for (size_t i = 0; i < frames; ++i) {
    float t = float(_fraction);
    mix[2 * i] += left * (_current[0] + (_next[0] - _current[0]) * t);
    mix[2 * i + 1] += right * (_current[1] + (_next[1] - _current[1]) * t);
    _fraction += step;
    // At 44100 Hz into a 22050 Hz mix the step is 2, so each output frame advances twice.
    while (_fraction >= 1) {
      _fraction -= 1;
      if (!Advance()) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace platform
