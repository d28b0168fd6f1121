// The mixed output of a real audio device, captured through SDL's disk audio driver into a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// While alive, audio devices opened in this process write 16-bit stereo at 44100 Hz to the given file
// as fast as they mix (no delay); afterwards the dummy driver is chosen again.
class DiskAudioCapture {
 public:
  static constexpr size_t FRAME_BYTES = 4;  // 16-bit stereo
  static constexpr size_t RATE = 44100;
  // Buffers mixed before a change but written after it.
  static constexpr size_t MARGIN = 8 * 1024 * FRAME_BYTES;
  static constexpr int BOTH_SIDES = -1;

  // A stretch of the output in byte offsets, begin included, end excluded.
  struct Window {
    size_t begin;
    size_t end;
  };

  explicit DiskAudioCapture(std::string output);
  ~DiskAudioCapture();
  DiskAudioCapture(const DiskAudioCapture&) = delete;
  DiskAudioCapture& operator=(const DiskAudioCapture&) = delete;

  // Bytes written so far; 0 before the device has opened the file.
  size_t Written() const;

  // Bytes of the given seconds of output, rounded to frames.
  static size_t Bytes(double seconds) { return size_t(seconds * RATE) * FRAME_BYTES; }

  // Waits (10 s at most, a failure after that) until the device has written up to end.
  void WaitUntil(size_t end) const;

  // Waits until the given seconds after offset are written; returns the end of them.
  size_t WaitFor(size_t offset, double seconds) const;

  // The given seconds of output beginning after every change made so far, once written.
  Window NextWindow(double seconds) const;

  // The frames written from begin (rounded down to a frame) to end, interleaved left/right.
  std::vector<int16_t> Frames(size_t begin, size_t end) const;

  // Largest magnitude of one side (0 left, 1 right) or of both between two byte offsets.
  int Peak(size_t begin, size_t end, int side = BOTH_SIDES) const;
  int Peak(Window window, int side = BOTH_SIDES) const { return Peak(window.begin, window.end, side); }

  // Frames from the first to the last that sound, between two byte offsets.
  size_t SoundingSpan(size_t begin, size_t end) const;

 private:
  std::string _output;
};

}  // namespace testsupport
