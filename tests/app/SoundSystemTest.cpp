// The sound system on the recording backend: device start-up, loading, sample playback, volumes, and the failures that silence it.
#include <gmock/gmock.h>

#include <cstddef>
#include <functional>

#include "support/SoundSystemFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A data error the work makes, and the words its report holds.
struct DataErrorCase {
  // Printed with a failed check, so that a broken case can be told from its neighbours in the same
  // loop.
  const char* what;
  // A plain function pointer, so the cases are lambdas without captures. Everything they touch
  // comes in as arguments: the system under test and the recorder it talks to, on which a case can
  // arm a failure.
  void (*work)(Sound::SoundSystemImpl&, platform::BassRecorder&);
  // Matched as a substring, so a case may give just the part of the report that matters.
  const char* text;
};

// Adds a runner for tables of data errors to the shared fixture. The tests use the fixture's own
// system and recorder, while the table loops build a new pair for each case so that handles and
// names start over.
class SoundSystemTest : public testsupport::SoundSystemFixture {
 protected:
  // Each case on a fresh system: its report holds the text, and the system still plays afterwards,
  // since a data error is not a device failure.
  template <std::size_t N>
  void ExpectDataErrors(const DataErrorCase (&cases)[N]) {
    for (const DataErrorCase& c : cases) {
      // Declared before the system, so it is destroyed after it.
      platform::BassRecorder recorder;
      platform::SetBassBackend(&recorder);
      Sound::SoundSystemImpl sound;
      sound.Init(nullptr);
      // FailureOf gives the text of the failure the work raised, or an empty string if there was
      // none.
      EXPECT_THAT(FailureOf([&] { c.work(sound, recorder); }), HasSubstr(c.text)) << c.what;
      // Drops what loading and the failed work recorded, so that only the call made by Pause is
      // compared below.
      recorder.ClearCalls();
      // Pause serves as the probe: a disabled system would make no call here.
      sound.Pause();
      EXPECT_THAT(recorder.Calls(), ElementsAre("BASS_Pause()")) << c.what;
      // The backend is held by address and this recorder ends with the loop body, so the fixture's
      // recorder must be put back first.
      platform::SetBassBackend(&_recorder);
    }
  }
};

// Every operation after the system was disabled: none of them may reach BASS or fail.
void UseEverything(Sound::SoundSystemImpl& sound) {
  // Many arguments here would be reported as data errors by a working system: the volumes of 101,
  // the zero fade times and delay, the alias of an unknown name. Passing quietly shows that a
  // disabled system returns before it checks its arguments.
  sound.LoadSample("click", "missing.wav", 1);
  sound.LoadSampleEx("bubble", "missing.wav", 1, 50, 0, 1);
  sound.AddSampleAlias("tap", "nothing");
  sound.LoadTrack("theme", "menu", "missing.wav");
  sound.PlaySample("click");
  sound.PlaySampleEx("bubble", 0, false);
  sound.StopSample("click");
  sound.SetSoundVolume(101);
  sound.SetMusicVolume(101);
  sound.FadeInTrack("theme", 0, true);
  sound.FadeOutTrack("theme", 0);
  sound.FadeOutAllTracks(0);
  sound.DelayPlayTrack("theme", 0, 0, true);
  sound.PlayTrack("theme", true);
  sound.SetLowVolumeTime(5, 0.2f);
  // Zero fails the "dt > 0" check of a working system and would disable it.
  sound.Update(0);
  sound.Update(0.1f);
  sound.Pause();
  sound.Resume();
  // Free and Init come last. They too must make no call, so a disabled system is not brought back
  // by opening it again.
  sound.Free();
  sound.Init(nullptr);
}

TEST_F(SoundSystemTest, InitOpensTheFirstDeviceAtTheMixingRate) {
  _sound.Init(WINDOW);
  // Devices are numbered from 1. The description is asked for first, and the search ends with the
  // first device that opens, so device 2 is not asked about.
  EXPECT_THAT(TakeCalls(), ElementsAre("BASS_GetDeviceDescription(1)", "BASS_Init(1, 44100, 0, 0x1234, null)"));
  EXPECT_TRUE(_recorder.IsInitialised());
  EXPECT_EQ(Log(), "");
}

TEST_F(SoundSystemTest, InitTriesTheNextDeviceWhenOneFails) {
  _recorder.SetDevices({"Speakers", "Headphones"});
  // Arms a single failure: the BASS_Init for device 1 fails and the one for device 2 goes through.
  _recorder.FailNext("BASS_Init", BASS_ERROR_DRIVER);
  _sound.Init(WINDOW);
  EXPECT_TRUE(_recorder.IsInitialised());
  EXPECT_THAT(TakeCalls(), ElementsAre("BASS_GetDeviceDescription(1)", "BASS_Init(1, 44100, 0, 0x1234, null)",
                                       "BASS_ErrorGetCode()", "BASS_GetDeviceDescription(2)",
                                       "BASS_Init(2, 44100, 0, 0x1234, null)"));
  // The error of device 1 was fetched but is not logged, because a later device opened.
  EXPECT_EQ(Log(), "");
}

TEST_F(SoundSystemTest, NoDeviceIsLoggedWithoutABoxAndEveryLaterCallIsInert) {
  // With no devices the very first description request fails. That ends the search before any
  // BASS_Init and selects the "not found" message instead of the list of errors.
  _recorder.SetDevices({});
  testing::internal::CaptureStderr();
  _sound.Init(WINDOW);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "no message box";
  EXPECT_THAT(Log(), HasSubstr("ERROR : </B></Font><Font Size = 2 Color = Black Face = Verdana>"
                               "Error: Sound devices not found\n\n"));
  // Also empties the record, so that the check after UseEverything sees new calls only.
  EXPECT_THAT(TakeCalls(), ElementsAre("BASS_GetDeviceDescription(1)"));
  UseEverything(_sound);
  EXPECT_THAT(TakeCalls(), IsEmpty());
}

TEST_F(SoundSystemTest, EveryDeviceFailingLogsOneLinePerDevice) {
  _recorder.SetDevices({"Speakers", "Headphones", "Monitor"});
  // The three failures are used up in order, one per device. Code 8 has no name in the system's
  // table and is logged as a number.
  _recorder.FailNext("BASS_Init", BASS_ERROR_DRIVER);
  _recorder.FailNext("BASS_Init", 8);
  _recorder.FailNext("BASS_Init", BASS_ERROR_UNKNOWN);
  testing::internal::CaptureStderr();
  _sound.Init(WINDOW);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "no message box";
  EXPECT_THAT(Log(), HasSubstr("Error: Sound device initialization error:\nSpeakers: BASS_ERROR_DRIVER\n"
                               "Headphones: BASS_ERROR_8\nMonitor: BASS_ERROR_UNKNOWN\n\n\n"));
  TakeCalls();
  UseEverything(_sound);
  EXPECT_THAT(TakeCalls(), IsEmpty());
}

TEST_F(SoundSystemTest, InitErrorCodesAreNamed) {
  // The last two codes have no name and fall back to "BASS_ERROR_" and the number, while -1 does
  // have one.
  const std::pair<int, const char*> cases[] = {
      {1, "BASS_ERROR_MEM"},     {3, "BASS_ERROR_DRIVER"},  {6, "BASS_ERROR_FORMAT"},
      {14, "BASS_ERROR_ALREADY"}, {21, "BASS_ERROR_NO3D"},   {23, "BASS_ERROR_DEVICE"},
      {-1, "BASS_ERROR_UNKNOWN"}, {2, "BASS_ERROR_2"},       {41, "BASS_ERROR_41"},
  };
  for (const auto& [code, name] : cases) {
    platform::BassRecorder recorder;
    platform::SetBassBackend(&recorder);
    recorder.SetDevices({"Card"});
    recorder.FailNext("BASS_Init", code);
    Sound::SoundSystemImpl sound;
    sound.Init(nullptr);
    // The log is not emptied between cases. Each case looks for a different name, so a line left
    // by an earlier one cannot satisfy it.
    EXPECT_THAT(Log(), HasSubstr(std::string("Sound device initialization error:\nCard: ") + name + "\n\n"))
        << code;
    platform::SetBassBackend(&_recorder);
  }
}

TEST_F(SoundSystemTest, PauseResumeAndFreeMakeTheirOneCall) {
  Open();
  _sound.Pause();
  EXPECT_TRUE(_recorder.IsPaused());
  _sound.Resume();
  EXPECT_FALSE(_recorder.IsPaused());
  _sound.Free();
  EXPECT_FALSE(_recorder.IsInitialised());
  // The list is exact, so it also shows that Open leaves no start-up calls in the record.
  EXPECT_THAT(TakeCalls(), ElementsAre("BASS_Pause()", "BASS_Start()", "BASS_Free()"));
}

// Brings a freshly loaded theme (stream 1) to the music volume.
void PlayThemeFully(Sound::SoundSystemImpl& sound, platform::BassRecorder& recorder) {
  // A fade of 1 s followed by one update of 1 s completes in a single step and lands on 75, the
  // music volume a new system starts with. The signature matches Step, so the function can stand
  // in the table below as a preparation.
  sound.LoadTrack("theme", "menu", "music\\theme.wav");
  sound.FadeInTrack("theme", 1, true);
  sound.Update(1);
  ASSERT_EQ(recorder.Channel(1)->volume, 75);
}

// Contrast with the data errors: here a device call or an internal check fails, which is logged as
// a failed assertion and leaves the system inert for good.
TEST_F(SoundSystemTest, AFailingCallDisablesTheSystemWithoutABox) {
  using Step = std::function<void(Sound::SoundSystemImpl&, platform::BassRecorder&)>;
  struct Case {
    const char* what;
    // Runs before the failure is armed, so it may use the same BASS function successfully.
    Step prepare;
    const char* failingFunction;  // made to fail once, or null
    Step fail;
    const char* check;  // the failed check, as the log escapes it
  };
  const Step nothing = [](Sound::SoundSystemImpl&, platform::BassRecorder&) {};
  // Two cases make the same FadeInTrack call and differ only in the function armed. A fade in
  // first starts the stream and then sets its volume, so each case stops it at another step. The
  // zero update needs no armed failure, since the system's own check refuses it.
  const Case cases[] = {
      {"pause", nothing, "BASS_Pause", [](Sound::SoundSystemImpl& sound, platform::BassRecorder&) { sound.Pause(); },
       "BASS_Pause()"},
      {"the sound volume of a playing sample",
       [](Sound::SoundSystemImpl& sound, platform::BassRecorder&) {
         sound.LoadSample("a", "a.wav", 1);
         sound.PlaySample("a");
       },
       "BASS_ChannelSetAttributes",
       [](Sound::SoundSystemImpl& sound, platform::BassRecorder&) { sound.SetSoundVolume(20); },
       "BASS_ChannelSetAttributes(it-&gt;second, -1, volume, BASS_PAN_DEFAULT)"},
      {"an update of zero", PlayThemeFully, nullptr,
       [](Sound::SoundSystemImpl& sound, platform::BassRecorder&) { sound.Update(0); }, "dt &gt; 0"},
      {"playing a stream",
       [](Sound::SoundSystemImpl& sound, platform::BassRecorder&) { sound.LoadTrack("theme", "menu", "theme.wav"); },
       "BASS_StreamPlay",
       [](Sound::SoundSystemImpl& sound, platform::BassRecorder&) { sound.FadeInTrack("theme", 1, true); },
       "BASS_StreamPlay(handle, true, loop ? BASS_SAMPLE_LOOP : 0)"},
      {"the volume of a stream",
       [](Sound::SoundSystemImpl& sound, platform::BassRecorder&) { sound.LoadTrack("theme", "menu", "theme.wav"); },
       "BASS_ChannelSetAttributes",
       [](Sound::SoundSystemImpl& sound, platform::BassRecorder&) { sound.FadeInTrack("theme", 1, true); },
       "BASS_ChannelSetAttributes(handle, -1, volume, BASS_PAN_DEFAULT)"},
      {"the stop inside a delayed play", PlayThemeFully, "BASS_ChannelStop",
       [](Sound::SoundSystemImpl& sound, platform::BassRecorder&) { sound.DelayPlayTrack("theme", 1, 1, true); },
       "BASS_ChannelStop(handle)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Empties the log, so that the assertion of an earlier case cannot be found in place of this
    // one.
    _folder.Write("log.htm", "");
    platform::BassRecorder recorder;
    platform::SetBassBackend(&recorder);
    {
      // The inner block ends the system's life while its own recorder is still the backend.
      Sound::SoundSystemImpl sound;
      sound.Init(WINDOW);
      ASSERT_TRUE(recorder.IsInitialised());
      c.prepare(sound, recorder);
      if (c.failingFunction != nullptr) {
        // Armed only after Init and the preparation, so that the failure hits the step under test.
        recorder.FailNext(c.failingFunction, BASS_ERROR_UNKNOWN);
      }
      testing::internal::CaptureStderr();
      c.fail(sound, recorder);
      EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "no message box";
      EXPECT_THAT(Log(), HasSubstr(std::string("Assertion failed: ") + c.check));
      // From here on the record must stay empty, through the updates as well as through
      // UseEverything.
      recorder.ClearCalls();
      // A fade or delay under way when the system was disabled goes no further.
      for (float dt : {0.5f, 0.5f, 1.0f, 1.0f, 1.0f}) {
        // The updates add up to 4 s, well past the delay of 1 s and the fade of 1 s that the cases
        // start. Work still pending would show up as a call.
        sound.Update(dt);
      }
      UseEverything(sound);
      EXPECT_THAT(recorder.Calls(), IsEmpty());
    }
    platform::SetBassBackend(&_recorder);
  }
}

TEST_F(SoundSystemTest, LoadedSamplesPlayAtTheSoundVolume) {
  Open();
  _sound.LoadSample("click", "ui\\click.wav", 3);
  _sound.PlaySample("click");
  // The path gets the "sound\" prefix, the 3 is the number of simultaneous playbacks, and 75 is
  // the sound volume a new system starts with. PlaySample passes pan -101, meaning no pan of its
  // own, and does not loop.
  EXPECT_THAT(TakeCalls(), ElementsAre("BASS_SampleLoad(0, \"sound\\ui\\click.wav\", 0, 0, 3, 0)",
                                       "BASS_SampleGetInfo(1)", "BASS_SamplePlayEx(1, 0, -1, 75, -101, 0)"));
}

TEST_F(SoundSystemTest, NullIsNoSoundEvenBeforeAnyLoad) {
  Open();
  // The name has to be caught before the lookup. Nothing is loaded here, so any other name would
  // be reported as not found.
  _sound.PlaySample("null");
  _sound.PlaySampleEx("null", 0, true);
  _sound.StopSample("null");
  EXPECT_THAT(TakeCalls(), IsEmpty());
}

TEST_F(SoundSystemTest, ABusySampleRefusesTheSecondPlaybackWhichIsIgnored) {
  Open();
  // One playback at a time. The sample takes handle 1 and its first playback channel 2, as samples
  // and channels are numbered from one sequence.
  _sound.LoadSample("click", "click.wav", 1);
  _sound.PlaySample("click");
  _sound.PlaySample("click");
  // Checked before the error code is asked for, because BASS_ErrorGetCode is recorded too and
  // would become the last call.
  EXPECT_EQ(_recorder.Calls().back(), "BASS_SamplePlayEx(1, 0, -1, 75, -101, 0)");
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_NOCHAN);
  TakeCalls();
  // Only the first playback is remembered.
  _sound.SetSoundVolume(40);
  EXPECT_THAT(TakeCalls(), ElementsAre(SetVolume(2, 40)));
  EXPECT_EQ(_recorder.Channel(2)->volume, 40);
}

TEST_F(SoundSystemTest, PlaySampleExPanAndVolumeArithmetic) {
  struct Case {
    // A volume of -1 means the sampleEx has no share of its own and plays at the plain sound
    // volume. Otherwise it is a percentage of that volume. A pan of -101 means none is set.
    int recordVolume, recordPan;
    float panFactor;
    // A call pan of -101 means the sampleEx's own pan is used. Any other value replaces it, and
    // the pan factor scales whichever was chosen.
    int soundVolume, pan, playedVolume, playedPan;
  };
  // Fractions are cut toward zero: 50 % of 75 is 37.5 and plays at 37, and -33 × 0.5 is -16.5 and
  // gives -16. A full share lands one below, 100 % of 75 at 74, while a share of -1 keeps 75. A
  // call pan of 100 with factor 0.25 gives 25 whatever the sampleEx's own -100. When both pans are
  // -101 the value passes through unscaled.
  const Case cases[] = {
      {-1, 0, 0.5f, 75, 50, 75, 25},          {-1, -101, 0.5f, 75, -101, 75, -101},
      {-1, 0, 0.5f, 75, -33, 75, -16},        {50, 0, 1, 75, -101, 37, 0},
      {-1, 0, 1, 75, -101, 75, 0},            {100, 0, 1, 100, -101, 99, 0},
      {100, 0, 1, 75, -101, 74, 0},           {0, 40, 0.5f, 75, -101, 0, 20},
      {100, -100, 0.25f, 60, 100, 59, 25},    {100, 100, 1, 0, -101, 0, 100},
  };
  for (const Case& c : cases) {
    platform::BassRecorder recorder;
    platform::SetBassBackend(&recorder);
    Sound::SoundSystemImpl sound;
    sound.Init(nullptr);
    sound.LoadSampleEx("bubble", "bubble.wav", 2, c.recordVolume, c.recordPan, c.panFactor);
    // Must precede the playback: the share is taken when it starts, and a later change would
    // overwrite it with the plain volume.
    sound.SetSoundVolume(c.soundVolume);
    sound.PlaySampleEx("bubble", c.pan, true);
    EXPECT_EQ(recorder.Calls().back(), "BASS_SamplePlayEx(1, 0, -1, " + std::to_string(c.playedVolume) + ", " +
                                           std::to_string(c.playedPan) + ", 1)")
        << c.recordVolume << " % of " << c.soundVolume << ", pan " << c.pan << " on " << c.recordPan;
    platform::SetBassBackend(&_recorder);
  }
}

TEST_F(SoundSystemTest, PlaySampleExOfAPlainSampleUsesDefaultSettings) {
  Open();
  _sound.LoadSample("click", "click.wav", 2);
  _sound.SetSoundVolume(100);
  _sound.PlaySampleEx("click", -101, false);
  _sound.PlaySampleEx("click", -37, true);
  // A plain sample has no share and no pan factor: 100 stays 100 instead of dropping to 99, and
  // pan -37 is passed on as it is.
  EXPECT_THAT(TakeCalls(), ElementsAre("BASS_SampleLoad(0, \"sound\\click.wav\", 0, 0, 2, 0)",
                                       "BASS_SampleGetInfo(1)", "BASS_SamplePlayEx(1, 0, -1, 100, -101, 0)",
                                       "BASS_SamplePlayEx(1, 0, -1, 100, -37, 1)"));
}

TEST_F(SoundSystemTest, APanBassRejectsFailsThePlaybackSilently) {
  Open();
  _sound.LoadSample("click", "click.wav", 2);
  // The pan of a call is not range-checked by the system, unlike the one given to LoadSampleEx.
  // BASS refuses it, and the refusal is treated like a busy sample: no report, no disabling.
  _sound.PlaySampleEx("click", 150, false);
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ILLPARAM);
  TakeCalls();
  _sound.SetSoundVolume(10);
  EXPECT_THAT(TakeCalls(), IsEmpty()) << "the refused playback was not remembered";
}

TEST_F(SoundSystemTest, SoundVolumeGivesEveryRememberedPlaybackThePlainVolumeInNameOrder) {
  Open();
  // Loaded and played out of alphabetical order, so that name order (bubble, drop, zap: channels
  // 5, 6, 4) differs from both load and channel order.
  _sound.LoadSample("zap", "zap.wav", 1);                  // handle 1
  _sound.LoadSampleEx("bubble", "bubble.wav", 1, 30, 0, 1);  // handle 2
  _sound.LoadSampleEx("drop", "drop.wav", 1, -1, 0, 1);      // handle 3
  _sound.PlaySample("zap");                                // channel 4
  _sound.PlaySampleEx("bubble", -101, false);              // channel 5
  _sound.PlaySampleEx("drop", -101, false);                // channel 6
  EXPECT_EQ(_recorder.Channel(5)->volume, 22) << "30 % of 75 when it started";
  TakeCalls();
  _sound.SetSoundVolume(60);
  // The sampleEx's 30 % is not applied again: its playback takes the whole sound volume too.
  EXPECT_THAT(TakeCalls(), ElementsAre(SetVolume(5, 60), SetVolume(6, 60), SetVolume(4, 60)));
  EXPECT_EQ(_recorder.Channel(5)->volume, 60);
  // A playback started afterwards still starts at its share of the new volume (30 % of 60 truncates to 17).
  _sound.PlaySampleEx("bubble", -101, false);
  // A refused playback is still recorded with its arguments, which is enough to read the volume it
  // asked for.
  EXPECT_EQ(_recorder.Calls().back(), "BASS_SamplePlayEx(2, 0, -1, 17, 0, 0)") << "refused: bubble is still busy";
  _sound.PlaySample("zap");
  EXPECT_EQ(_recorder.Calls().back(), "BASS_SamplePlayEx(1, 0, -1, 60, -101, 0)") << "refused: zap is still busy";
}

TEST_F(SoundSystemTest, SoundVolumeGivesAFullShareSampleExTheVolumeItselfNotOneLess) {
  Open();
  _sound.LoadSampleEx("bubble", "bubble.wav", 1, 100, 0, 1);  // handle 1
  _sound.PlaySampleEx("bubble", -101, true);                  // channel 2
  EXPECT_EQ(_recorder.Channel(2)->volume, 74) << "100 % of 75 starts one below, as the start rounds down";
  TakeCalls();
  _sound.SetSoundVolume(50);
  EXPECT_THAT(TakeCalls(), ElementsAre(SetVolume(2, 50)));
  // The playback gets 50 itself, without a second pass through the percentage that cost it one at
  // the start.
  EXPECT_EQ(_recorder.Channel(2)->volume, 50);
}

TEST_F(SoundSystemTest, FinishedPlaybacksDoNotSilenceTheGame) {
  Open();
  _sound.LoadSample("zap", "zap.wav", 1);
  _sound.PlaySample("zap");  // channel 2
  _recorder.FinishPlaybacks(1);
  // The finished playback may still be remembered at this point. Setting its volume must not count
  // as a device failure.
  _sound.SetSoundVolume(30);
  _sound.PlaySample("zap");  // channel 3
  // The sample allows one playback, so this one starts only because the first has ended. It gets a
  // new channel number, and the volume set in between applies to it.
  EXPECT_EQ(_recorder.Calls().back(), "BASS_SamplePlayEx(1, 0, -1, 30, -101, 0)");
  ASSERT_NE(_recorder.Channel(3), nullptr);
  EXPECT_TRUE(_recorder.Channel(3)->playing);
  EXPECT_EQ(Log(), "");
}

TEST_F(SoundSystemTest, APlaybackWhoseHandleIsGoneIsForgottenNotFatal) {
  Open();
  _sound.LoadSample("a", "a.wav", 1);  // handle 1
  _sound.LoadSample("b", "b.wav", 1);  // handle 2
  _sound.PlaySample("a");              // channel 3
  _sound.PlaySample("b");              // channel 4
  // The error code decides the outcome. BASS_ERROR_HANDLE means the channel no longer exists and
  // is just dropped, whereas BASS_ERROR_UNKNOWN from the same function disables the system in the
  // table above.
  _recorder.FailNext("BASS_ChannelSetAttributes", BASS_ERROR_HANDLE);
  TakeCalls();
  _sound.SetSoundVolume(20);
  // After the failure the code is looked up and the loop goes on to b, so one lost channel does
  // not keep the others from their new volume.
  EXPECT_THAT(TakeCalls(), ElementsAre(SetVolume(3, 20), "BASS_ErrorGetCode()", SetVolume(4, 20)));
  _sound.SetSoundVolume(10);
  // Channel 3 is no longer tried.
  EXPECT_THAT(TakeCalls(), ElementsAre(SetVolume(4, 10)));
  EXPECT_EQ(Log(), "");
}

TEST_F(SoundSystemTest, StopSampleStopsEveryPlaybackAndForgetsTheChannel) {
  Open();
  // Two playbacks may run at once, so a single stop has two channels to silence.
  _sound.LoadSampleEx("bubble", "bubble.wav", 2, -1, -101, 1);
  _sound.PlaySampleEx("bubble", -101, true);  // channel 2
  _sound.PlaySampleEx("bubble", -101, true);  // channel 3
  TakeCalls();
  _sound.StopSample("bubble");
  EXPECT_FALSE(_recorder.Channel(2)->playing);
  EXPECT_FALSE(_recorder.Channel(3)->playing);
  _sound.SetSoundVolume(5);
  // One stop by sample handle covers both playbacks. No volume call follows it, which shows that
  // the remembered channel was dropped.
  EXPECT_THAT(TakeCalls(), ElementsAre("BASS_SampleStop(1)"));
}

TEST_F(SoundSystemTest, AliasesPlayTheSameSampleAndShareItsPlaybacks) {
  Open();
  _sound.LoadSample("click", "click.wav", 1);
  _sound.LoadSampleEx("bubble", "bubble.wav", 1, 50, 20, 0.5f);
  // An alias needs its target loaded first and loads nothing itself. Playing "tap" uses handle 1
  // directly.
  _sound.AddSampleAlias("tap", "click");
  _sound.AddSampleAlias("pop", "bubble");
  TakeCalls();
  _sound.PlaySample("tap");
  _sound.PlaySample("click");
  _sound.PlaySampleEx("pop", -101, false);
  EXPECT_THAT(TakeCalls(), ElementsAre("BASS_SamplePlayEx(1, 0, -1, 75, -101, 0)",
                                       "BASS_SamplePlayEx(1, 0, -1, 75, -101, 0)",
                                       "BASS_SamplePlayEx(2, 0, -1, 37, 10, 0)"));
  // click was busy with tap's playback: channel 3 is tap's, channel 4 pop's, and there is no third.
  EXPECT_EQ(_recorder.Channel(3)->sample, 1u);
  EXPECT_EQ(_recorder.Channel(4)->sample, 2u);
  // The refused playback of click would otherwise have taken number 5, the next in the sequence.
  EXPECT_EQ(_recorder.Channel(5), nullptr);
}

TEST_F(SoundSystemTest, LoadingErrorsAreReportedInWords) {
  // The text given with an armed failure is the cause printed under the path. For BASS_ERROR_MEM
  // the text "stale" must not appear, so that line stays empty. The duplicate cases run both ways
  // round because plain samples and sampleExes share one set of names. Tracks are unique by name
  // even when their second argument differs, as with "menu" and "game".
  const DataErrorCase cases[] = {
      {"null name", [](auto& s, auto&) { s.LoadSample("null", "a.wav", 1); },
       "Error: The value \"sound name\" is \"null\": it must be a name other than \"null\", which means no sound\n"},
      {"no playback", [](auto& s, auto&) { s.LoadSample("a", "a.wav", 0); },
       "Error: The value \"mix\" is 0: it must be between 1 and 65535\n"},
      {"more playbacks than the mixer takes", [](auto& s, auto&) { s.LoadSample("a", "a.wav", 65536); },
       "Error: The value \"mix\" is 65536: it must be between 1 and 65535\n"},
      {"missing file",
       [](auto& s, auto& r) {
         r.FailNext("BASS_SampleLoad", BASS_ERROR_FILEOPEN, "No such file or directory");
         s.LoadSample("a", "gone\\a.wav", 1);
       },
       "Error: Cannot load sound\\gone\\a.wav\nNo such file or directory\n"},
      {"undecodable file",
       [](auto& s, auto& r) {
         r.FailNext("BASS_SampleLoad", BASS_ERROR_FILEFORM, "Not a WAV file");
         s.LoadSample("a", "a.wav", 1);
       },
       "Error: Cannot load sound\\a.wav\nNot a WAV file\n"},
      {"other failure without a cause",
       [](auto& s, auto& r) {
         r.FailNext("BASS_SampleLoad", BASS_ERROR_MEM, "stale");
         s.LoadSample("a", "a.wav", 1);
       },
       "Error: Cannot load sound\\a.wav\n\n"},
      {"no information",
       [](auto& s, auto& r) {
         r.FailNext("BASS_SampleGetInfo", BASS_ERROR_HANDLE);
         s.LoadSample("a", "a.wav", 1);
       },
       "BASS_SampleGetInfo(sampleHandle, &sampleInfo)"},
      {"duplicate sample",
       [](auto& s, auto&) {
         s.LoadSampleEx("a", "a.wav", 1, -1, -101, 1);
         s.LoadSample("a", "b.wav", 1);
       },
       "Error: Sound name \"a\" is used twice\n"},
      {"duplicate sampleEx",
       [](auto& s, auto&) {
         s.LoadSample("a", "a.wav", 1);
         s.LoadSampleEx("a", "b.wav", 1, -1, -101, 1);
       },
       "Error: Sound name \"a\" is used twice\n"},
      {"volume", [](auto& s, auto&) { s.LoadSampleEx("a", "a.wav", 1, 101, 0, 1); },
       "Error: The value \"volume\" is 101: it must be between 0 and 100\n"},
      {"pan", [](auto& s, auto&) { s.LoadSampleEx("a", "a.wav", 1, 0, -102, 1); },
       "Error: The value \"pan\" is -102: it must be between -100 and 100\n"},
      {"pan factor", [](auto& s, auto&) { s.LoadSampleEx("a", "a.wav", 1, 0, 0, 1.5f); },
       "Error: The value \"panFactor\" is 1.5: it must be between 0 and 1\n"},
      {"alias of nothing", [](auto& s, auto&) { s.AddSampleAlias("b", "a"); },
       "Error: Sound \"b\" is an alias of \"a\", which names no sound loaded before it\n"},
      {"missing track",
       [](auto& s, auto& r) {
         r.FailNext("BASS_StreamCreateFile", BASS_ERROR_FILEOPEN, "Is a directory");
         s.LoadTrack("theme", "menu", "music\\theme.wav");
       },
       "Error: Cannot load sound\\music\\theme.wav\nIs a directory\n"},
      {"duplicate track",
       [](auto& s, auto&) {
         s.LoadTrack("theme", "menu", "a.wav");
         s.LoadTrack("theme", "game", "b.wav");
       },
       "Error: Track name \"theme\" is used twice\n"},
  };
  ExpectDataErrors(cases);
}

TEST_F(SoundSystemTest, PlaybackErrorsAreReportedInWords) {
  // Times are checked before any track is looked up: DelayPlayTrack reports its delay although
  // "theme" was never loaded, and FadeOutAllTracks fails with no track at all. 1e-45f becomes the
  // smallest positive float, 1.4013e-45. It is above zero, so only the lower limit of 0.001 turns
  // it away. A sampleEx given to PlaySample has its own wording, since the name exists but belongs
  // to the other kind.
  const DataErrorCase cases[] = {
      {"unknown sample", [](auto& s, auto&) { s.PlaySample("a"); }, "Error: Sound \"a\" not found\n"},
      {"sampleEx by PlaySample",
       [](auto& s, auto&) {
         s.LoadSampleEx("a", "a.wav", 1, -1, -101, 1);
         s.PlaySample("a");
       },
       "Error: Sound \"a\" not found: it is a <sampleEx>, not a plain sample\n"},
      {"unknown sample stopped", [](auto& s, auto&) { s.StopSample("a"); }, "Error: Sound \"a\" not found\n"},
      {"unknown track", [](auto& s, auto&) { s.FadeInTrack("theme", 1, false); }, "Error: Track \"theme\" not found\n"},
      {"fade time", [](auto& s, auto&) { s.FadeOutAllTracks(0); },
       "Error: The value \"fade time\" is 0: it must be between 0.001 and 86400\n"},
      {"fade time of a denormal", [](auto& s, auto&) { s.FadeOutAllTracks(1e-45f); },
       "Error: The value \"fade time\" is 1.4013e-45: it must be between 0.001 and 86400\n"},
      {"delay", [](auto& s, auto&) { s.DelayPlayTrack("theme", 0, 1, false); },
       "Error: The value \"delay\" is 0: it must be between 0.001 and 86400\n"},
      {"music volume", [](auto& s, auto&) { s.SetMusicVolume(101); },
       "Error: The value \"music volume\" is 101: it must be between 0 and 100\n"},
      {"sound volume", [](auto& s, auto&) { s.SetSoundVolume(-1); },
       "Error: The value \"sound volume\" is -1: it must be between 0 and 100\n"},
  };
  ExpectDataErrors(cases);
}

TEST_F(SoundSystemTest, ADuplicateNameHasItsFileLoadedBeforeItFails) {
  Open();
  _sound.LoadSample("a", "a.wav", 1);
  FailureOf([&] { _sound.LoadSample("a", "b.wav", 1); });
  // The second file already got handle 2 and had its information read, so the name is compared
  // only after loading. Faults in the file are therefore reported ahead of the duplicate name.
  EXPECT_EQ(_recorder.Calls().back(), "BASS_SampleGetInfo(2)");
}

TEST_F(SoundSystemTest, AMissingSoundFileEndsTheProgram) {
  // The block runs in a child process, so opening the system and arming the failure there leave
  // this process untouched. Without FailureOf around it, the data error ends the program with code
  // 1. The expected text is a regular expression, in which the four backslashes of the literal
  // match a single one.
  EXPECT_EXIT(
      {
        Open();
        _recorder.FailNext("BASS_SampleLoad", BASS_ERROR_FILEOPEN);
        _sound.LoadSample("click", "click.wav", 1);
      },
      testing::ExitedWithCode(1), "Error: Cannot load sound\\\\click.wav");
}

}  // namespace
