// One sounding channel of the mixer: a source of frames resampled to the device rate with volume and pan.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/WavReader.h"

namespace platform {

// Stereo float frames, one at a time.
class MixerSource {
 public:
  virtual ~MixerSource() = default;
  // The next frame; false at the end (a looping source never ends unless it is empty).
  virtual bool Next(float frame[2]) = 0;
  virtual void SetLoop(bool loop) = 0;
};

// A decoded sample in memory, played from a frame onward.
class MemorySource : public MixerSource {
 public:
  MemorySource(const std::vector<float>& frames, size_t firstFrame, bool loop)
      : _frames(frames), _index(firstFrame), _loop(loop) {}
  bool Next(float frame[2]) override;
  void SetLoop(bool loop) override { _loop = loop; }

 private:
  const std::vector<float>& _frames;
  size_t _index;
  bool _loop;
};

// A WAV file read a block at a time.
class FileSource : public MixerSource {
 public:
  explicit FileSource(std::unique_ptr<WavReader> reader) : _reader(std::move(reader)) {}
  bool Next(float frame[2]) override;
  void SetLoop(bool loop) override { _loop = loop; }
  // Back to the first frame.
  void Rewind();

 private:
  bool Refill();

  std::unique_ptr<WavReader> _reader;
  std::vector<float> _block;
  size_t _index = 0;
  size_t _count = 0;
  bool _loop = false;
};

// Playback state of one channel. Attributes are BASS values: freq in Hz, volume 0..100, pan -100..100.
class MixerVoice {
 public:
  int freq = 44100;
  int volume = 100;
  int pan = 0;

  // Takes the first two frames of source (not owned); the voice has ended when there are none.
  void Start(MixerSource* source);
  bool HasEnded() const { return _ended; }
  // Adds frames of output at mixRate to the interleaved stereo mix; false once the source is used up.
  bool MixInto(float* mix, size_t frames, int mixRate);

 private:
  bool Advance();

  MixerSource* _source = nullptr;
  float _current[2] = {0, 0};
  float _next[2] = {0, 0};
  double _fraction = 0;
  bool _exhausted = true;
  bool _ended = true;
};

}  // namespace platform
