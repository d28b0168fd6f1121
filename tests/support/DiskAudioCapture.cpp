// Capture of the mixed output through SDL's disk audio driver.
#include "support/DiskAudioCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <utility>

namespace testsupport {

DiskAudioCapture::DiskAudioCapture(std::string output) : _output(std::move(output)) {
  // SDL reads these variables when it opens its audio, so the capture has to exist before the
  // device does.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", _output.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);
}

DiskAudioCapture::~DiskAudioCapture() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

size_t DiskAudioCapture::Written() const {
  std::error_code error;
  // The overload with an error code does not throw while the file is missing.
  auto size = std::filesystem::file_size(_output, error);
  return error ? 0 : size_t(size);
}

void DiskAudioCapture::WaitUntil(size_t end) const {
  for (int i = 0; i < 10000 && Written() < end; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_GE(Written(), end) << "the disk driver stopped writing";
}

size_t DiskAudioCapture::WaitFor(size_t offset, double seconds) const {
  // Half a second is 22050 frames of 4 bytes, so end lies 88200 bytes after offset.
  size_t end = offset + Bytes(seconds);
  WaitUntil(end);
  return end;
}

DiskAudioCapture::Window DiskAudioCapture::NextWindow(double seconds) const {
  // MARGIN is 32768 bytes, about 0.19 s of sound, and skips the buffers that were mixed earlier.
  size_t begin = Written() + MARGIN;
  return {begin, WaitFor(begin, seconds)};
}

std::vector<int16_t> DiskAudioCapture::Frames(size_t begin, size_t end) const {
  // Starting inside a frame would swap left and right: 10 becomes 8.
  begin -= begin % FRAME_BYTES;
  std::vector<int16_t> values((end - begin) / sizeof(int16_t));
  std::ifstream in(_output, std::ios::binary);
  in.seekg(std::streamoff(begin));
  in.read(reinterpret_cast<char*>(values.data()), std::streamsize(values.size() * sizeof(int16_t)));
  return values;
}

int DiskAudioCapture::Peak(size_t begin, size_t end, int side) const {
  std::vector<int16_t> values = Frames(begin, end);
  size_t first = side == BOTH_SIDES ? 0 : size_t(side);
  // Samples alternate left and right, so one side is every second value, from index 0 or 1.
  size_t step = side == BOTH_SIDES ? 1 : 2;
  int peak = 0;
  for (size_t i = first; i < values.size(); i += step) {
    // Widened to int first, since the magnitude of -32768 does not fit in 16 bits.
    peak = std::max(peak, std::abs(int(values[i])));
  }
  return peak;
}

size_t DiskAudioCapture::SoundingSpan(size_t begin, size_t end) const {
  std::vector<int16_t> values = Frames(begin, end);
  size_t first = values.size(), last = 0;
  for (size_t i = 0; i < values.size(); ++i) {
    // Magnitudes up to 100 count as silence; i / 2 turns the sample's index into its frame.
    if (std::abs(int(values[i])) > 100) {
      first = std::min(first, i / 2);
      last = i / 2;
    }
  }
  // If no sample was loud enough, first still holds values.size(), beyond last. Frames 3 to 7 give
  // 5.
  return first > last ? 0 : last - first + 1;
}

}  // namespace testsupport
