// Smoke test of the sound system on the real mixer: the disk audio driver writes the mixed output to a file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "app/SoundSystem.h"
#include "core/DataFolder.h"
#include "support/DiskAudioCapture.h"
#include "support/GeneratedWav.h"
#include "support/RunFolder.h"
#include "support/TempFolder.h"

namespace {

using testsupport::DiskAudioCapture;

constexpr int FULL = 32767;

class SoundSystemDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Core::dataFolder = _folder.Path();
    // The sound system reads "sound\..." below the current directory.
    _previousDirectory = std::filesystem::current_path();
    std::filesystem::create_directory(_folder.File("sound"));
    std::filesystem::current_path(_folder.Path());
  }
  void TearDown() override {
    _sound.Free();
    std::filesystem::current_path(_previousDirectory);
    Core::dataFolder = testsupport::RunFolder();
  }

  // Largest magnitude written between two byte offsets, once the device has written that far.
  int Peak(size_t begin, size_t end) const {
    _capture.WaitUntil(end);
    return _capture.Peak(begin, end);
  }

  // The peak of the given seconds of output that begin after every change made so far.
  int NextPeak(double seconds) const { return _capture.Peak(_capture.NextWindow(seconds)); }

  // Plays the 0.2 s tone once: the peak of the output that holds the whole playback, then the
  // peak of the 0.3 s after it. The device mixes at its own pace, so the playback starts somewhere
  // between the output written before the call and the margin after it.
  std::pair<int, int> PlayToneOnce() {
    size_t before = _capture.Written();
    _sound.PlaySample("tone");
    size_t after = _capture.Written() + DiskAudioCapture::MARGIN + DiskAudioCapture::Bytes(0.2);
    return {Peak(before, after), Peak(after, after + DiskAudioCapture::Bytes(0.3))};
  }

  testsupport::TempFolder _folder;
  // Chooses the disk driver for the device the sound system opens and the dummy one again after TearDown.
  DiskAudioCapture _capture{_folder.File("out.raw")};
  std::filesystem::path _previousDirectory;
  Sound::SoundSystemImpl _sound;
};

TEST_F(SoundSystemDiskTest, ASampleSoundsForItsLengthAndStopsWhenStopped) {
  _folder.Write("sound/tone.wav", testsupport::ToneWav(22050, 4410, 0.5));  // 0.2 s
  _sound.Init(nullptr);
  _sound.LoadSample("tone", "tone.wav", 1);
  _sound.SetSoundVolume(100);
  EXPECT_EQ(NextPeak(0.2), 0) << "nothing plays yet";

  auto [full, afterFull] = PlayToneOnce();
  EXPECT_GT(full, FULL / 2 - 1000);
  EXPECT_EQ(afterFull, 0) << "the sample has ended";
  // Setting the volume of the finished playback leaves the system working.
  _sound.SetSoundVolume(50);
  auto [half, afterHalf] = PlayToneOnce();
  EXPECT_GT(half, FULL / 4 - 1000);
  EXPECT_LE(half, FULL / 4 + 100);
  EXPECT_EQ(afterHalf, 0);
  _sound.SetSoundVolume(100);

  _sound.PlaySampleEx("tone", -101, true);
  EXPECT_GT(NextPeak(0.5), FULL / 2 - 1000) << "looping";
  _sound.StopSample("tone");
  EXPECT_EQ(NextPeak(0.3), 0) << "stopped";
  EXPECT_EQ(_folder.Read("log.htm"), "") << "no failure on the way";
}

TEST_F(SoundSystemDiskTest, TwoTracksCrossFadeAndFallSilentAfterTheirFadeOut) {
  // Loud and quiet tracks, so that the mix tells which one sounds.
  _folder.Write("sound/loud.wav", testsupport::ToneWav(44100, 4410, 0.8, 441));
  _folder.Write("sound/quiet.wav", testsupport::ToneWav(22050, 3000, 0.2, 300));
  _sound.Init(nullptr);
  _sound.LoadTrack("loud", "menu", "loud.wav");
  _sound.LoadTrack("quiet", "game", "quiet.wav");
  _sound.SetMusicVolume(100);

  _sound.FadeInTrack("loud", 0.5f, true);
  _sound.Update(0.5f);
  int loud = NextPeak(0.5);
  EXPECT_GT(loud, int(0.8 * FULL) - 1000);
  EXPECT_LE(loud, int(0.8 * FULL) + 100);

  _sound.FadeOutTrack("loud", 1);
  _sound.FadeInTrack("quiet", 1, true);
  _sound.Update(0.5f);  // both at 50
  int middle = NextPeak(0.5);
  EXPECT_GT(middle, int(0.5 * 0.8 * FULL) - 500);
  EXPECT_LE(middle, int(0.5 * (0.8 + 0.2) * FULL) + 100);

  _sound.Update(0.5f);  // loud stopped, quiet at 100
  int quiet = NextPeak(0.5);
  EXPECT_GT(quiet, int(0.2 * FULL) - 500);
  EXPECT_LE(quiet, int(0.2 * FULL) + 100);

  _sound.Pause();
  EXPECT_EQ(NextPeak(0.3), 0) << "paused";
  _sound.Resume();
  EXPECT_GT(NextPeak(0.3), int(0.2 * FULL) - 500) << "resumed";

  _sound.FadeOutAllTracks(0.25f);
  _sound.Update(0.25f);
  EXPECT_EQ(NextPeak(0.5), 0) << "faded out and stopped";
  EXPECT_EQ(_folder.Read("log.htm"), "") << "no failure on the way";
}

TEST(SoundSystemNoDeviceTest, WithoutAnAudioDriverTheGameRunsSilently) {
  testsupport::TempFolder folder;
  Core::dataFolder = folder.Path();
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  Sound::SoundSystemImpl sound;
  sound.Init(nullptr);
  // Files that do not exist load without a failure: the system no longer touches them.
  sound.LoadSample("click", "missing.wav", 1);
  sound.LoadTrack("theme", "menu", "missing.wav");
  sound.PlaySample("click");
  sound.FadeInTrack("theme", 1, true);
  sound.Update(0.5f);
  sound.Free();
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Core::dataFolder = testsupport::RunFolder();
  std::string log = folder.Read("log.htm");
  EXPECT_NE(log.find("Error: Sound devices not found"), std::string::npos) << log;
  EXPECT_EQ(log.find("Error: Sound devices not found"), log.rfind("Error:")) << "one failure only";
}

}  // namespace
