// Tests of the BASS calls over SDL2_mixer with the dummy audio driver.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/Bass.h"
#include "support/GeneratedWav.h"
#include "support/TempFolder.h"

namespace {

using testsupport::ToneWav;

// Drives the BASS calls from outside and checks each result together with the code that
// BASS_ErrorGetCode gives afterwards. The first three tests run without an open device and pin
// what is refused in that state. The fixture tests start with device 1 open and a temporary folder
// that holds a one-second tone, a very short tone and a file that is no sound. The device is state
// of the whole process, so a test has to leave it as the next one expects it. The driver is chosen
// through the SDL_AUDIODRIVER environment variable.
TEST(BassMixerNoDeviceTest, EveryCallBeforeInitFailsWithErrorInit) {
  // The variable has to be set before the program starts. ASSERT_STREQ accepts a null pointer, so
  // an unset variable fails the test instead of crashing it.
  ASSERT_STREQ(std::getenv("SDL_AUDIODRIVER"), "dummy");
  BASS_SAMPLE info;
  // The calls run while the array is being initialised, in list order. The handles are made-up
  // numbers, as nothing could be loaded yet.
  const std::pair<const char*, bool> calls[] = {
      {"SampleLoad", BASS_SampleLoad(FALSE, "a.wav", 0, 0, 1, 0) != 0},
      {"SampleGetInfo", BASS_SampleGetInfo(0x10000001, &info) != FALSE},
      {"SamplePlayEx", BASS_SamplePlayEx(0x10000001, 0, -1, 100, 0, FALSE) != 0},
      {"SampleStop", BASS_SampleStop(0x10000001) != FALSE},
      {"StreamCreateFile", BASS_StreamCreateFile(FALSE, "a.wav", 0, 0, BASS_SAMPLE_LOOP) != 0},
      {"StreamPlay", BASS_StreamPlay(0x20000001, TRUE, 0) != FALSE},
      {"ChannelStop", BASS_ChannelStop(0x30000001) != FALSE},
      {"ChannelSetAttributes", BASS_ChannelSetAttributes(0x30000001, -1, 50, -101) != FALSE},
      {"Pause", BASS_Pause() != FALSE},
      {"Start", BASS_Start() != FALSE},
      {"Free", BASS_Free() != FALSE},
  };
  for (const auto& [name, succeeded] : calls) {
    EXPECT_FALSE(succeeded) << name;
  }
  // Read once after the whole list, so this is the code as it stands after BASS_Free, the last
  // entry.
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_INIT);
}

TEST(BassMixerNoDeviceTest, DeviceNumbersPastTheListFailWithErrorDevice) {
  ASSERT_NE(BASS_GetDeviceDescription(1), nullptr);
  EXPECT_EQ(BASS_GetDeviceDescription(1000), nullptr);
  // Device numbers start at 1, so 0 has no description either.
  EXPECT_EQ(BASS_GetDeviceDescription(0), nullptr);
  EXPECT_FALSE(BASS_Init(1000, 44100, 0, nullptr, nullptr));
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_DEVICE);
}

TEST(BassMixerNoDeviceTest, NoAudioDriverMeansNoDevice) {
  // Earlier tests may already have used the dummy driver in this process, so the calls below have
  // to pick up the new value.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_EQ(BASS_GetDeviceDescription(1), nullptr);
  EXPECT_FALSE(BASS_Init(1, 44100, 0, nullptr, nullptr));
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_DEVICE);
  EXPECT_EQ(BASS_SampleLoad(FALSE, "a.wav", 0, 0, 1, 0), 0u);
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_INIT);
  // Puts the driver back for the tests that follow in this process. The checks above are EXPECTs,
  // so a failed one still gets here.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

class BassMixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here skips the test body, but TearDown still runs and then reports a failed
    // BASS_Free as well.
    ASSERT_TRUE(BASS_Init(1, 44100, 0, nullptr, nullptr)) << BASS_ErrorGetCode();
    _folder.Write("long.wav", ToneWav(22050, 22050, 0.5));  // one second
    // 64 frames at 44100 Hz last about 1.5 ms, so a playback of this file ends almost at once.
    _folder.Write("short.wav", ToneWav(44100, 64, 0.5));
    _folder.Write("text.wav", "not a sound");
  }
  // Expects an open device, so a test that calls BASS_Free itself has to call BASS_Init again.
  void TearDown() override { EXPECT_TRUE(BASS_Free()); }

  // Passes the playback limit on unchecked, so that a test can provoke the parameter error with 0.
  HSAMPLE Load(const char* name, DWORD max) {
    return BASS_SampleLoad(FALSE, _folder.File(name).c_str(), 0, 0, max, 0);
  }

  testsupport::TempFolder _folder;
};

TEST_F(BassMixerTest, SecondInitFailsWithErrorAlready) {
  EXPECT_FALSE(BASS_Init(1, 44100, 0, nullptr, nullptr));
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ALREADY);
}

TEST_F(BassMixerTest, SampleLoadReportsFileErrors) {
  const std::tuple<const char*, DWORD, int> cases[] = {
      {"missing.wav", 1, BASS_ERROR_FILEOPEN},
      {"text.wav", 1, BASS_ERROR_FILEFORM},
      {"long.wav", 0, BASS_ERROR_ILLPARAM},
  };
  for (const auto& [name, max, error] : cases) {
    EXPECT_EQ(Load(name, max), 0u) << name;
    EXPECT_EQ(BASS_ErrorGetCode(), error) << name;
  }
  EXPECT_EQ(BASS_StreamCreateFile(FALSE, _folder.File("missing.wav").c_str(), 0, 0, BASS_SAMPLE_LOOP), 0u);
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_FILEOPEN);
}

TEST_F(BassMixerTest, SampleInfoDescribesTheFile) {
  HSAMPLE sample = Load("long.wav", 3);
  ASSERT_NE(sample, 0u);
  BASS_SAMPLE info;
  ASSERT_TRUE(BASS_SampleGetInfo(sample, &info));
  EXPECT_EQ(info.freq, 22050u);
  // The length is in bytes: 22050 frames of two bytes each make 44100.
  EXPECT_EQ(info.length, 44100u);
  EXPECT_EQ(info.max, 3u);
  EXPECT_EQ(info.volume, 100u);
  EXPECT_EQ(info.pan, 0);
}

TEST_F(BassMixerTest, BusySampleRefusesToPlayUntilStopped) {
  HSAMPLE sample = Load("long.wav", 2);
  HCHANNEL first = BASS_SamplePlayEx(sample, 0, -1, 75, -101, FALSE);
  // Fills the limit of 2. The tone lasts a second, so both playbacks are still running when the
  // next call is refused.
  HCHANNEL second = BASS_SamplePlayEx(sample, 0, -1, 75, 30, FALSE);
  ASSERT_NE(first, 0u);
  ASSERT_NE(second, 0u);
  EXPECT_NE(first, second);
  EXPECT_EQ(BASS_SamplePlayEx(sample, 0, -1, 75, -101, FALSE), 0u);
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_NOCHAN);

  ASSERT_TRUE(BASS_ChannelStop(first));
  // Stopping one channel frees one place, which this playback takes. BASS_SampleStop then frees
  // both places, so two more playbacks fit.
  HCHANNEL third = BASS_SamplePlayEx(sample, 0, -1, 75, -101, FALSE);
  EXPECT_NE(third, 0u);
  ASSERT_TRUE(BASS_SampleStop(sample));
  EXPECT_NE(BASS_SamplePlayEx(sample, 0, -1, 75, -101, FALSE), 0u);
  EXPECT_NE(BASS_SamplePlayEx(sample, 0, -1, 75, -101, FALSE), 0u);
}

TEST_F(BassMixerTest, PlaybackRefusesArgumentsOutOfRange) {
  HSAMPLE sample = Load("long.wav", 4);
  // Each row breaks one argument: volume 101 and -2, pan 101 and -102, then a frequency of 50. Pan
  // -101 is missing here because other tests play with it.
  const std::tuple<int, int, int> rejected[] = {{-1, 101, 0}, {-1, -2, 0}, {-1, 50, 101}, {-1, 50, -102}, {50, 50, 0}};
  for (const auto& [freq, volume, pan] : rejected) {
    EXPECT_EQ(BASS_SamplePlayEx(sample, 0, freq, volume, pan, FALSE), 0u) << freq << " " << volume << " " << pan;
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ILLPARAM);
  }
  // The sample holds bytes 0 to 44099, so 44100 is the first start position past its end.
  EXPECT_EQ(BASS_SamplePlayEx(sample, 44100, -1, 50, 0, FALSE), 0u);
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_POSITION);
  EXPECT_EQ(BASS_SamplePlayEx(sample + 1, 0, -1, 50, 0, FALSE), 0u);
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
}

TEST_F(BassMixerTest, FinishedPlaybackAcceptsAttributes) {
  HSAMPLE sample = Load("short.wav", 1);
  HCHANNEL first = BASS_SamplePlayEx(sample, 0, -1, 100, 0, FALSE);
  ASSERT_NE(first, 0u);
  // The only playback frees itself once it has played to its end.
  HCHANNEL next = 0;
  // With a limit of 1, a second playback can start only after the first has ended. The loop waits
  // for that, at most 500 × 10 ms = 5 seconds.
  for (int i = 0; i < 500 && next == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    next = BASS_SamplePlayEx(sample, 0, -1, 100, 0, FALSE);
  }
  ASSERT_NE(next, 0u);
  EXPECT_TRUE(BASS_ChannelSetAttributes(first, -1, 40, -101));
  // The refused attempts in the loop may have left BASS_ERROR_NOCHAN behind, so a successful call
  // has to reset the code.
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_OK);
  EXPECT_TRUE(BASS_ChannelStop(first));
  // The channel is over, yet its arguments are still checked: volume 101 is refused.
  EXPECT_FALSE(BASS_ChannelSetAttributes(first, -1, 101, -101));
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ILLPARAM);
  EXPECT_FALSE(BASS_ChannelSetAttributes(next + 1, -1, 40, -101));
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
}

TEST_F(BassMixerTest, StreamsPlayStopAndTakeAttributes) {
  HSTREAM a = BASS_StreamCreateFile(FALSE, _folder.File("long.wav").c_str(), 0, 0, BASS_SAMPLE_LOOP);
  HSTREAM b = BASS_StreamCreateFile(FALSE, _folder.File("long.wav").c_str(), 0, 0, BASS_SAMPLE_LOOP);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  EXPECT_TRUE(BASS_StreamPlay(a, TRUE, BASS_SAMPLE_LOOP));
  EXPECT_TRUE(BASS_StreamPlay(b, TRUE, 0));
  EXPECT_TRUE(BASS_ChannelSetAttributes(a, -1, 30, -101));
  EXPECT_TRUE(BASS_ChannelSetAttributes(b, 0, 70, -100));
  EXPECT_TRUE(BASS_ChannelSetAttributes(a, 0, 0, -101));
  EXPECT_TRUE(BASS_ChannelStop(a));
  // A stopped stream keeps its handle: it takes attributes and can be played again below.
  EXPECT_TRUE(BASS_ChannelSetAttributes(a, -1, 0, -101));
  EXPECT_TRUE(BASS_ChannelStop(b));
  EXPECT_TRUE(BASS_StreamPlay(a, FALSE, 0));
  EXPECT_TRUE(BASS_Pause());
  EXPECT_TRUE(BASS_Start());
  // The offset of 100 steps well past b, whose handle may directly follow a.
  EXPECT_FALSE(BASS_StreamPlay(a + 100, TRUE, 0));
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
}

TEST_F(BassMixerTest, FreeInvalidatesEveryHandle) {
  HSAMPLE sample = Load("long.wav", 1);
  HCHANNEL channel = BASS_SamplePlayEx(sample, 0, -1, 100, 0, FALSE);
  ASSERT_NE(channel, 0u);
  ASSERT_TRUE(BASS_Free());
  // Opens the device again so that the old handles are refused as unknown, not for want of a
  // device, and so that TearDown has something to free.
  ASSERT_TRUE(BASS_Init(1, 44100, 0, nullptr, nullptr));
  EXPECT_FALSE(BASS_ChannelSetAttributes(channel, -1, 50, -101));
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
  EXPECT_EQ(BASS_SamplePlayEx(sample, 0, -1, 100, 0, FALSE), 0u);
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
}

}  // namespace
