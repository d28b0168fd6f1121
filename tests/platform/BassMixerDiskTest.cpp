// Smoke test of the mixed output: the disk audio driver writes what the mixer produces to a file.
#include <gtest/gtest.h>

#include <utility>

#include "platform/Bass.h"
#include "support/DiskAudioCapture.h"
#include "support/GeneratedWav.h"
#include "support/TempFolder.h"

namespace {

using testsupport::DiskAudioCapture;

class BassMixerDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(BASS_GetDeviceDescription(1), nullptr);
    ASSERT_TRUE(BASS_Init(1, 44100, 0, nullptr, nullptr)) << BASS_ErrorGetCode();
  }
  void TearDown() override { EXPECT_TRUE(BASS_Free()); }

  testsupport::TempFolder _folder;
  // Chooses the disk driver before SetUp opens the device and the dummy one again after TearDown.
  DiskAudioCapture _capture{_folder.File("out.raw")};
};

TEST_F(BassMixerDiskTest, SamplesSoundForTheirLengthAtTheirFrequency) {
  // 0.2 s at 22050 Hz: 8820 frames of output at the file's rate, half as many at twice that rate.
  _folder.Write("tone.wav", testsupport::ToneWav(22050, 4410, 0.5));
  HSAMPLE sample = BASS_SampleLoad(FALSE, _folder.File("tone.wav").c_str(), 0, 0, 1, 0);
  ASSERT_NE(sample, 0u);
  const std::pair<int, size_t> cases[] = {{-1, 8820}, {44100, 4410}, {11025, 17640}};
  for (const auto& [freq, frames] : cases) {
    size_t start = _capture.Written();
    ASSERT_NE(BASS_SamplePlayEx(sample, 0, freq, 100, 0, FALSE), 0u) << freq;
    // With no delay the driver writes faster than real time: the sound starts at the first mix after
    // the play call, however much was written meanwhile, so the window is counted from there.
    size_t end = _capture.WaitFor(_capture.Written(), 1.0);
    EXPECT_NEAR(double(_capture.SoundingSpan(start, end)), double(frames), 4.0) << freq;
    EXPECT_GT(_capture.Peak(start, end, 0), 15000) << freq;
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
    DiskAudioCapture::Window window = _capture.NextWindow(0.5);
    SCOPED_TRACE(testing::Message() << "volumes " << step.volumeA << "/" << step.volumeB);
    EXPECT_GE(_capture.Peak(window, 0), step.minLeft);
    EXPECT_LE(_capture.Peak(window, 0), step.maxLeft);
    EXPECT_GE(_capture.Peak(window, 1), step.minRight);
    EXPECT_LE(_capture.Peak(window, 1), step.maxRight);
  }

  ASSERT_TRUE(BASS_Pause());
  EXPECT_EQ(_capture.Peak(_capture.NextWindow(0.3), 1), 0) << "paused";
  ASSERT_TRUE(BASS_Start());
  EXPECT_GT(_capture.Peak(_capture.NextWindow(0.3), 1), 15000) << "started again";

  ASSERT_TRUE(BASS_ChannelStop(a));
  ASSERT_TRUE(BASS_ChannelStop(b));
  DiskAudioCapture::Window stopped = _capture.NextWindow(0.5);
  EXPECT_EQ(_capture.Peak(stopped, 0), 0) << "stopped";
  EXPECT_EQ(_capture.Peak(stopped, 1), 0) << "stopped";
}

}  // namespace
