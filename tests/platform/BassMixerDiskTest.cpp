// Smoke test of the mixed output: the disk audio driver writes what the mixer produces to a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "GeneratedWav.h"
#include "platform/Bass.h"
#include "support/TempFolder.h"

namespace {

constexpr size_t FRAME_BYTES = 4;             // 16-bit stereo
constexpr size_t MARGIN = 8 * 1024 * FRAME_BYTES;  // buffers mixed before a change but written after it
constexpr size_t RATE = 44100;

class BassMixerDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _output = _folder.File("out.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", _output.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    ASSERT_NE(BASS_GetDeviceDescription(1), nullptr);
    ASSERT_TRUE(BASS_Init(1, 44100, 0, nullptr, nullptr)) << BASS_ErrorGetCode();
  }
  void TearDown() override {
    EXPECT_TRUE(BASS_Free());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }

  size_t Written() const {
    std::error_code error;
    auto size = std::filesystem::file_size(_output, error);
    return error ? 0 : size_t(size);
  }

  // Waits until the device has written the given seconds of sound after offset (rounded to frames).
  size_t WaitFor(size_t offset, double seconds) const {
    size_t target = offset + size_t(seconds * RATE) * FRAME_BYTES;
    for (int i = 0; i < 10000 && Written() < target; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_GE(Written(), target) << "the disk driver stopped writing";
    return target;
  }

  // The frames written from begin to end (byte offsets), interleaved left/right.
  std::vector<int16_t> Frames(size_t begin, size_t end) const {
    begin -= begin % FRAME_BYTES;
    std::vector<int16_t> values((end - begin) / sizeof(int16_t));
    std::ifstream in(_output, std::ios::binary);
    in.seekg(std::streamoff(begin));
    in.read(reinterpret_cast<char*>(values.data()), std::streamsize(values.size() * sizeof(int16_t)));
    return values;
  }

  // Largest magnitude of one side (0 left, 1 right) between two byte offsets.
  int Peak(size_t begin, size_t end, int side) const {
    std::vector<int16_t> values = Frames(begin, end);
    int peak = 0;
    for (size_t i = size_t(side); i < values.size(); i += 2) {
      peak = std::max(peak, std::abs(int(values[i])));
    }
    return peak;
  }

  // Frames from the first to the last that sound, between two byte offsets.
  size_t SoundingSpan(size_t begin, size_t end) const {
    std::vector<int16_t> values = Frames(begin, end);
    size_t first = values.size(), last = 0;
    for (size_t i = 0; i < values.size(); ++i) {
      if (std::abs(int(values[i])) > 100) {
        first = std::min(first, i / 2);
        last = i / 2;
      }
    }
    return first > last ? 0 : last - first + 1;
  }

  testsupport::TempFolder _folder;
  std::string _output;
};

TEST_F(BassMixerDiskTest, SamplesSoundForTheirLengthAtTheirFrequency) {
  // 0.2 s at 22050 Hz: 8820 frames of output at the file's rate, half as many at twice that rate.
  _folder.Write("tone.wav", testsupport::ToneWav(22050, 4410, 0.5));
  HSAMPLE sample = BASS_SampleLoad(FALSE, _folder.File("tone.wav").c_str(), 0, 0, 1, 0);
  ASSERT_NE(sample, 0u);
  const std::pair<int, size_t> cases[] = {{-1, 8820}, {44100, 4410}, {11025, 17640}};
  for (const auto& [freq, frames] : cases) {
    size_t start = Written();
    ASSERT_NE(BASS_SamplePlayEx(sample, 0, freq, 100, 0, FALSE), 0u) << freq;
    // With no delay the driver writes faster than real time: the sound starts at the first mix after
    // the play call, however much was written meanwhile, so the window is counted from there.
    size_t end = WaitFor(Written(), 1.0);
    EXPECT_NEAR(double(SoundingSpan(start, end)), double(frames), 4.0) << freq;
    EXPECT_GT(Peak(start, end, 0), 15000) << freq;
  }
}

TEST_F(BassMixerDiskTest, TracksCrossFadeIndependentlyAndFallSilentWhenStopped) {
  _folder.Write("a.wav", testsupport::ToneWav(44100, 4410, 0.5, 441));
  _folder.Write("b.wav", testsupport::ToneWav(22050, 3000, 0.5, 300));
  HSTREAM a = BASS_StreamCreateFile(FALSE, _folder.File("a.wav").c_str(), 0, 0, BASS_SAMPLE_LOOP);
  HSTREAM b = BASS_StreamCreateFile(FALSE, _folder.File("b.wav").c_str(), 0, 0, BASS_SAMPLE_LOOP);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  // Track a sounds on the left only, track b on the right only.
  ASSERT_TRUE(BASS_ChannelSetAttributes(a, -1, 100, -100));
  ASSERT_TRUE(BASS_ChannelSetAttributes(b, -1, 0, 100));
  ASSERT_TRUE(BASS_StreamPlay(a, TRUE, BASS_SAMPLE_LOOP));
  ASSERT_TRUE(BASS_StreamPlay(b, TRUE, BASS_SAMPLE_LOOP));

  struct Step {
    int volumeA, volumeB, minLeft, maxLeft, minRight, maxRight;
  };
  const Step steps[] = {
      {100, 0, 15000, 16500, 0, 0},
      {50, 50, 7500, 8300, 7500, 8300},
      {0, 100, 0, 0, 15000, 16500},
  };
  for (const Step& step : steps) {
    ASSERT_TRUE(BASS_ChannelSetAttributes(a, -1, step.volumeA, -101));
    ASSERT_TRUE(BASS_ChannelSetAttributes(b, -1, step.volumeB, -101));
    size_t from = Written() + MARGIN;
    size_t to = WaitFor(from, 0.5);
    SCOPED_TRACE(testing::Message() << "volumes " << step.volumeA << "/" << step.volumeB);
    EXPECT_GE(Peak(from, to, 0), step.minLeft);
    EXPECT_LE(Peak(from, to, 0), step.maxLeft);
    EXPECT_GE(Peak(from, to, 1), step.minRight);
    EXPECT_LE(Peak(from, to, 1), step.maxRight);
  }

  ASSERT_TRUE(BASS_Pause());
  size_t from = Written() + MARGIN;
  size_t to = WaitFor(from, 0.3);
  EXPECT_EQ(Peak(from, to, 1), 0) << "paused";
  ASSERT_TRUE(BASS_Start());
  from = Written() + MARGIN;
  to = WaitFor(from, 0.3);
  EXPECT_GT(Peak(from, to, 1), 15000) << "started again";

  ASSERT_TRUE(BASS_ChannelStop(a));
  ASSERT_TRUE(BASS_ChannelStop(b));
  from = Written() + MARGIN;
  to = WaitFor(from, 0.5);
  EXPECT_EQ(Peak(from, to, 0), 0) << "stopped";
  EXPECT_EQ(Peak(from, to, 1), 0) << "stopped";
}

}  // namespace
