// The sound system's music on the recording backend: fades, delays, stops, music volume and ducking.
#include <gmock/gmock.h>

#include "support/SoundSystemFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SoundSystemMusicTest : public testsupport::SoundSystemFixture {
 protected:
  void SetUp() override {
    SoundSystemFixture::SetUp();
    Open();
    _sound.LoadTrack("theme", "menu", "music\\theme.wav");  // stream 1
    _sound.LoadTrack("game", "level", "music\\game.wav");   // stream 2
    EXPECT_THAT(TakeCalls(), ElementsAre("BASS_StreamCreateFile(0, \"sound\\music\\theme.wav\", 0, 0, 4)",
                                         "BASS_StreamCreateFile(0, \"sound\\music\\game.wav\", 0, 0, 4)"));
  }

  // The volumes that count updates of dt set on the stream, one per update ("-" for none).
  std::vector<std::string> Steps(int count, float dt) {
    std::vector<std::string> steps;
    for (int i = 0; i < count; ++i) {
      _sound.Update(dt);
      std::string step;
      for (const std::string& call : TakeCalls()) {
        step += (step.empty() ? "" : " ") + call;
      }
      steps.push_back(step.empty() ? "-" : step);
    }
    return steps;
  }

  // Brings the theme to the music volume.
  void PlayThemeFully() {
    _sound.FadeInTrack("theme", 1, true);
    Steps(1, 1);
    ASSERT_EQ(_recorder.Channel(THEME)->volume, 75);
    TakeCalls();
  }

  static constexpr DWORD THEME = 1;
  static constexpr DWORD GAME = 2;
};

TEST_F(SoundSystemMusicTest, FadeInRisesInItsStepsToTheMusicVolume) {
  _sound.FadeInTrack("theme", 2, true);
  EXPECT_THAT(TakeCalls(), ElementsAre("BASS_StreamPlay(1, 1, 4)", SetVolume(THEME, 0)));
  EXPECT_THAT(Steps(5, 0.5f), ElementsAre(SetVolume(THEME, 18), SetVolume(THEME, 37), SetVolume(THEME, 56),
                                          SetVolume(THEME, 75), "-"));
  EXPECT_TRUE(_recorder.Channel(THEME)->loop);
}

TEST_F(SoundSystemMusicTest, FadeOutFallsInItsStepsThenStops) {
  PlayThemeFully();
  _sound.FadeOutTrack("theme", 1);
  EXPECT_THAT(TakeCalls(), IsEmpty());
  EXPECT_THAT(Steps(5, 0.25f), ElementsAre(SetVolume(THEME, 56), SetVolume(THEME, 37), SetVolume(THEME, 18),
                                           SetVolume(THEME, 0) + " BASS_ChannelStop(1)", "-"));
  EXPECT_FALSE(_recorder.Channel(THEME)->playing);
  // Stopped at volume 0: a new fade in starts from silence.
  _sound.FadeInTrack("theme", 1, false);
  EXPECT_THAT(TakeCalls(), ElementsAre("BASS_StreamPlay(1, 1, 0)", SetVolume(THEME, 0)));
}

TEST_F(SoundSystemMusicTest, AFadeInTakesOverAFadeOutFromItsCurrentLevel) {
  PlayThemeFully();
  _sound.FadeOutTrack("theme", 1);
  Steps(2, 0.25f);  // 56, then 37
  _sound.FadeInTrack("theme", 1, true);
  EXPECT_THAT(TakeCalls(), IsEmpty()) << "already playing";
  // From 37 to 75: 37 + 38 × t.
  EXPECT_THAT(Steps(2, 0.5f), ElementsAre(SetVolume(THEME, 56), SetVolume(THEME, 75)));
}

TEST_F(SoundSystemMusicTest, TwoTracksCrossFade) {
  PlayThemeFully();
  _sound.FadeOutTrack("theme", 1);
  _sound.FadeInTrack("game", 1, true);
  TakeCalls();
  EXPECT_THAT(Steps(2, 0.5f), ElementsAre(SetVolume(THEME, 37) + " " + SetVolume(GAME, 37),
                                          SetVolume(THEME, 0) + " BASS_ChannelStop(1) " + SetVolume(GAME, 75)));
}

TEST_F(SoundSystemMusicTest, DelayedPlayStopsAtOnceThenFadesFromTheOldLevel) {
  PlayThemeFully();
  _sound.DelayPlayTrack("theme", 1, 2, true);
  EXPECT_THAT(TakeCalls(), ElementsAre(SetVolume(THEME, 0), "BASS_ChannelStop(1)"));
  // Lowering the music while the theme waits leaves its own level (75) as it was.
  _sound.SetMusicVolume(35);
  EXPECT_THAT(TakeCalls(), IsEmpty());
  // Not before more than 1 s; then it starts at 75 and falls toward 35 over 2 s.
  EXPECT_THAT(Steps(7, 0.5f), ElementsAre("-", "-", "BASS_StreamPlay(1, 1, 4) " + SetVolume(THEME, 75),
                                          SetVolume(THEME, 65), SetVolume(THEME, 55), SetVolume(THEME, 45),
                                          SetVolume(THEME, 35)));
}

TEST_F(SoundSystemMusicTest, FadingOutADelayedTrackCancelsItWithoutCalls) {
  _sound.DelayPlayTrack("theme", 1, 1, false);
  _sound.DelayPlayTrack("game", 1, 1, false);
  _sound.FadeOutTrack("theme", 1);
  _sound.FadeOutAllTracks(1);
  EXPECT_THAT(TakeCalls(), IsEmpty());
  EXPECT_THAT(Steps(4, 1), ElementsAre("-", "-", "-", "-"));
}

TEST_F(SoundSystemMusicTest, FadingOutADelayedTrackThatWasStartedMeanwhileStopsIt) {
  _sound.DelayPlayTrack("theme", 1, 1, false);
  _sound.PlayTrack("theme", false);
  _sound.DelayPlayTrack("game", 1, 1, false);
  _sound.PlayTrack("game", false);
  TakeCalls();
  _sound.FadeOutTrack("theme", 1);
  EXPECT_THAT(TakeCalls(), ElementsAre(SetVolume(THEME, 0), "BASS_ChannelStop(1)"));
  _sound.FadeOutAllTracks(1);
  EXPECT_THAT(TakeCalls(), ElementsAre(SetVolume(GAME, 0), "BASS_ChannelStop(2)"));
  EXPECT_FALSE(_recorder.Channel(THEME)->playing);
  EXPECT_FALSE(_recorder.Channel(GAME)->playing);
  EXPECT_THAT(Steps(3, 1), ElementsAre("-", "-", "-"));
}

TEST_F(SoundSystemMusicTest, FadeOutAllFadesEveryPlayingTrack) {
  PlayThemeFully();
  _sound.PlayTrack("game", false);
  EXPECT_THAT(TakeCalls(), ElementsAre("BASS_StreamPlay(2, 1, 0)", SetVolume(GAME, 0)))
      << "a track never faded in plays at 0";
  _sound.FadeOutAllTracks(2);
  EXPECT_THAT(Steps(2, 1), ElementsAre(SetVolume(THEME, 37) + " " + SetVolume(GAME, 0),
                                       SetVolume(THEME, 0) + " BASS_ChannelStop(1) " + SetVolume(GAME, 0) +
                                           " BASS_ChannelStop(2)"));
}

TEST_F(SoundSystemMusicTest, PlayTrackKeepsStateLevelAndLooping) {
  PlayThemeFully();
  _sound.FadeOutTrack("theme", 0.5f);
  Steps(1, 0.5f);
  TakeCalls();
  _sound.PlayTrack("theme", false);
  // Stopped at 0 with the looping its fade in set; no fade follows.
  EXPECT_THAT(TakeCalls(), ElementsAre("BASS_StreamPlay(1, 1, 4)", SetVolume(THEME, 0)));
  EXPECT_THAT(Steps(2, 1), ElementsAre("-", "-"));
  _sound.PlayTrack("theme", true);
  EXPECT_THAT(TakeCalls(), IsEmpty()) << "already playing";
}

TEST_F(SoundSystemMusicTest, MusicVolumeReachesEveryPlayingTrackAtOnce) {
  PlayThemeFully();
  _sound.SetMusicVolume(0);
  EXPECT_THAT(TakeCalls(), ElementsAre(SetVolume(THEME, 0))) << "the game track is not playing";
  _sound.SetMusicVolume(60);
  _sound.FadeInTrack("game", 1, true);
  TakeCalls();
  EXPECT_THAT(Steps(1, 0.5f), ElementsAre(SetVolume(GAME, 30)));
}

TEST_F(SoundSystemMusicTest, DuckingGoesDownStaysAndComesBack) {
  PlayThemeFully();
  _sound.SetLowVolumeTime(5, 0.2f);
  std::vector<int> levels;
  // One more update than the period holds: the sum of the steps may fall a rounding short of 5 s.
  for (int i = 0; i < 51; ++i) {
    _sound.Update(0.1f);
    std::vector<std::string> calls = TakeCalls();
    levels.push_back(calls.empty() ? -1 : _recorder.Channel(THEME)->volume);
  }
  EXPECT_EQ(levels[0], -1) << "the first update changes nothing";
  EXPECT_EQ(levels[1], 63) << "75 × (1 - 0.8 × 0.2)";
  // Down to 15 (75 × 0.2) within the first 0.5 s, steadily.
  for (int i = 2; i <= 5; ++i) {
    EXPECT_LT(levels[i], levels[i - 1]) << i;
  }
  // At 15 until 1.5 s remain, then steadily back toward 75.
  for (int i = 6; i <= 35; ++i) {
    EXPECT_EQ(levels[i], 15) << i;
  }
  for (int i = 36; i < 50; ++i) {
    EXPECT_GT(levels[i], levels[i - 1]) << i;
  }
  EXPECT_GE(levels[49], 75 - 6) << "within a step of full";
  EXPECT_LE(levels[50], 75);
  // After the period nothing more is set, and the track's own level stayed 75.
  EXPECT_THAT(Steps(2, 0.1f), ElementsAre("-", "-"));
  _sound.FadeOutTrack("theme", 1);
  EXPECT_THAT(Steps(1, 0.5f), ElementsAre(SetVolume(THEME, 37)));
}

TEST_F(SoundSystemMusicTest, ADuckingLevelAboveOneIsTakenAndSilencesTheGameOncePastFull) {
  PlayThemeFully();
  EXPECT_EQ(FailureOf([&] { _sound.SetLowVolumeTime(5, 2); }), "") << "no check at the call";
  // 75 × 1.2 still fits; 75 × 1.4 = 105 is refused by the channel.
  EXPECT_THAT(Steps(3, 0.1f), ElementsAre("-", SetVolume(THEME, 90), SetVolume(THEME, 105)));
  EXPECT_THAT(Log(),
              ::testing::HasSubstr("Assertion failed: BASS_ChannelSetAttributes(handle, -1, value, BASS_PAN_DEFAULT)"));
  EXPECT_EQ(_recorder.Channel(THEME)->volume, 90);
  // The system is disabled: nothing reaches the device any more.
  _sound.FadeOutTrack("theme", 1);
  EXPECT_THAT(Steps(3, 0.5f), ElementsAre("-", "-", "-"));
}

TEST_F(SoundSystemMusicTest, ADuckingPeriodIsSetAlsoWhileDisabledAndTheEndsOfTheRangeAreLevels) {
  PlayThemeFully();
  _sound.SetLowVolumeTime(5, 1);
  _sound.SetLowVolumeTime(5, 0);
  Steps(10, 0.1f);
  EXPECT_EQ(_recorder.Channel(THEME)->volume, 0);
  _sound.Update(0);  // disables the system
  TakeCalls();
  EXPECT_EQ(FailureOf([&] { _sound.SetLowVolumeTime(5, -3); }), "");
  EXPECT_THAT(Steps(2, 0.1f), ElementsAre("-", "-"));
}

TEST_F(SoundSystemMusicTest, ANewDuckingPeriodRestartsFromFull) {
  PlayThemeFully();
  _sound.SetLowVolumeTime(5, 0.2f);
  Steps(10, 0.1f);
  ASSERT_EQ(_recorder.Channel(THEME)->volume, 15);
  _sound.SetLowVolumeTime(5, 0.6f);
  EXPECT_THAT(Steps(2, 0.1f), ElementsAre("-", SetVolume(THEME, 69)));  // 75 × (1 - 0.4 × 0.2)
}

}  // namespace
