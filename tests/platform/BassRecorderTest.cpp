// Tests of the recording BASS backend that the sound system's unit tests run against.
#include "platform/BassRecorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using platform::BassRecorder;
using ::testing::ElementsAre;

// Checks the recorder that answers the BASS calls in place of an audio library: it lists the calls
// as text, hands out handles, keeps a state for each channel and fails calls on request. The
// fixture installs its own recorder as the backend before a test and puts the former one back
// afterwards, so the plain BASS functions called in the tests end up in _recorder. A test
// therefore starts with an empty call list and no open device.
class BassRecorderTest : public ::testing::Test {
 protected:
  void SetUp() override { _previous = platform::SetBassBackend(&_recorder); }
  // Has to happen before _recorder is destroyed with the fixture, or the backend pointer would
  // dangle.
  void TearDown() override { platform::SetBassBackend(_previous); }

  BassRecorder _recorder;
  platform::BassBackend* _previous = nullptr;
};

TEST_F(BassRecorderTest, RecordsEveryCallWithItsArguments) {
  // A made-up handle whose value only has to turn up in the call list.
  HWND window = reinterpret_cast<HWND>(0x1234);
  ASSERT_STREQ(BASS_GetDeviceDescription(1), "Recorded device");
  ASSERT_TRUE(BASS_Init(1, 44100, 0, window, nullptr));
  HSAMPLE sample = BASS_SampleLoad(FALSE, "sound\\click.wav", 0, 0, 2, 0);
  BASS_SAMPLE info;
  ASSERT_TRUE(BASS_SampleGetInfo(sample, &info));
  HCHANNEL channel = BASS_SamplePlayEx(sample, 0, -1, 74, 25, TRUE);
  HSTREAM stream = BASS_StreamCreateFile(FALSE, "sound\\theme.wav", 0, 0, BASS_SAMPLE_LOOP);
  ASSERT_TRUE(BASS_StreamPlay(stream, TRUE, BASS_SAMPLE_LOOP));
  ASSERT_TRUE(BASS_ChannelSetAttributes(stream, -1, 18, -101));
  ASSERT_TRUE(BASS_ChannelStop(stream));
  ASSERT_TRUE(BASS_SampleStop(sample));
  ASSERT_TRUE(BASS_Pause());
  ASSERT_TRUE(BASS_Start());
  ASSERT_TRUE(BASS_Free());
  // Asking for the error code is recorded too, so this call is the last entry of the expected
  // list.
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_OK);
  // Samples, channels and streams draw their handles from one counter, here 1, 2 and 3 in order of
  // creation.
  EXPECT_EQ(sample, 1u);
  EXPECT_EQ(channel, 2u);
  EXPECT_EQ(stream, 3u);
  EXPECT_EQ(info.max, 2u);
  // ElementsAre wants exactly these entries in this order. Flags are written as numbers (TRUE as
  // 1, BASS_SAMPLE_LOOP as 4), a null pointer as null, and BASS_SampleGetInfo leaves out its
  // output pointer.
  EXPECT_THAT(_recorder.Calls(),
              ElementsAre("BASS_GetDeviceDescription(1)", "BASS_Init(1, 44100, 0, 0x1234, null)",
                          "BASS_SampleLoad(0, \"sound\\click.wav\", 0, 0, 2, 0)", "BASS_SampleGetInfo(1)",
                          "BASS_SamplePlayEx(1, 0, -1, 74, 25, 1)",
                          "BASS_StreamCreateFile(0, \"sound\\theme.wav\", 0, 0, 4)", "BASS_StreamPlay(3, 1, 4)",
                          "BASS_ChannelSetAttributes(3, -1, 18, -101)", "BASS_ChannelStop(3)", "BASS_SampleStop(1)",
                          "BASS_Pause()", "BASS_Start()", "BASS_Free()", "BASS_ErrorGetCode()"));
}

TEST_F(BassRecorderTest, QueuedFailuresAnswerWithTheirCodeInOrder) {
  _recorder.SetDevices({"First", "Second"});
  _recorder.FailNext("BASS_Init", BASS_ERROR_DRIVER);
  // Failures queue up per function: the first BASS_Init answers with BASS_ERROR_DRIVER, the second
  // with 8, and the third succeeds.
  _recorder.FailNext("BASS_Init", 8);
  EXPECT_FALSE(BASS_Init(1, 44100, 0, nullptr, nullptr));
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_DRIVER);
  EXPECT_FALSE(BASS_Init(2, 44100, 0, nullptr, nullptr));
  EXPECT_EQ(BASS_ErrorGetCode(), 8);
  // Two devices are set and numbering starts at 1, so 3 is past the list.
  EXPECT_EQ(BASS_GetDeviceDescription(3), nullptr);
  EXPECT_FALSE(_recorder.IsInitialised());
  EXPECT_TRUE(BASS_Init(2, 44100, 0, nullptr, nullptr));

  _recorder.FailNext("BASS_SampleLoad", BASS_ERROR_FILEOPEN);
  EXPECT_EQ(BASS_SampleLoad(FALSE, "sound\\missing.wav", 0, 0, 1, 0), 0u);
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_FILEOPEN);
  // The queued failure is used up, so the same path now loads.
  EXPECT_NE(BASS_SampleLoad(FALSE, "sound\\missing.wav", 0, 0, 1, 0), 0u);
}

TEST_F(BassRecorderTest, NoDevicesMeansNoDescriptionAndNoInit) {
  _recorder.SetDevices({});
  EXPECT_EQ(BASS_GetDeviceDescription(1), nullptr);
  EXPECT_FALSE(BASS_Init(1, 44100, 0, nullptr, nullptr));
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_DEVICE);
  // The refused BASS_Init left no device open, hence BASS_ERROR_INIT and not a file error.
  EXPECT_EQ(BASS_SampleLoad(FALSE, "sound\\a.wav", 0, 0, 1, 0), 0u);
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_INIT);
}

TEST_F(BassRecorderTest, BusySampleRefusesUntilItsPlaybacksFinish) {
  ASSERT_TRUE(BASS_Init(1, 44100, 0, nullptr, nullptr));
  HSAMPLE sample = BASS_SampleLoad(FALSE, "sound\\a.wav", 0, 0, 1, 0);
  HCHANNEL first = BASS_SamplePlayEx(sample, 0, -1, 75, -101, FALSE);
  ASSERT_NE(first, 0u);
  EXPECT_EQ(BASS_SamplePlayEx(sample, 0, -1, 75, -101, FALSE), 0u);
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_NOCHAN);

  // Ends the playback without any waiting and so frees the only place. The finished channel keeps
  // its state and still takes attributes.
  _recorder.FinishPlaybacks(sample);
  EXPECT_FALSE(_recorder.Channel(first)->playing);
  EXPECT_TRUE(BASS_ChannelSetAttributes(first, -1, 30, -101));
  HCHANNEL second = BASS_SamplePlayEx(sample, 0, -1, 75, 40, TRUE);
  ASSERT_NE(second, 0u);
  const BassRecorder::ChannelState* state = _recorder.Channel(second);
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->sample, sample);
  EXPECT_EQ(state->volume, 75);
  EXPECT_EQ(state->pan, 40);
  EXPECT_TRUE(state->loop);
  EXPECT_TRUE(state->playing);
  // The two playbacks have separate states: the volume of 30 set on the first left the second at
  // 75.
  EXPECT_EQ(_recorder.Channel(first)->volume, 30);
}

TEST_F(BassRecorderTest, ChannelStateFollowsTheCalls) {
  ASSERT_TRUE(BASS_Init(1, 44100, 0, nullptr, nullptr));
  HSTREAM stream = BASS_StreamCreateFile(FALSE, "sound\\theme.wav", 0, 0, BASS_SAMPLE_LOOP);
  // Fetched once and read again after later calls, so the pointer has to stay valid and show the
  // current state.
  const BassRecorder::ChannelState* state = _recorder.Channel(stream);
  ASSERT_NE(state, nullptr);
  EXPECT_FALSE(state->playing);
  ASSERT_TRUE(BASS_StreamPlay(stream, TRUE, 0));
  EXPECT_TRUE(state->playing);
  // The stream was created with BASS_SAMPLE_LOOP but played with 0: the flags of the play call
  // decide.
  EXPECT_FALSE(state->loop);
  ASSERT_TRUE(BASS_ChannelSetAttributes(stream, 22050, 56, -30));
  // -1, -1 and -101 mean no change, so 22050, 56 and -30 from the line before must survive.
  ASSERT_TRUE(BASS_ChannelSetAttributes(stream, -1, -1, -101));
  EXPECT_EQ(state->freq, 22050);
  EXPECT_EQ(state->volume, 56);
  EXPECT_EQ(state->pan, -30);
  EXPECT_FALSE(BASS_ChannelSetAttributes(stream, -1, 101, -101));
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ILLPARAM);
  ASSERT_TRUE(BASS_ChannelStop(stream));
  EXPECT_FALSE(state->playing);
  EXPECT_FALSE(BASS_ChannelStop(stream + 1));
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
  ASSERT_TRUE(BASS_Pause());
  EXPECT_TRUE(_recorder.IsPaused());
}

}  // namespace
