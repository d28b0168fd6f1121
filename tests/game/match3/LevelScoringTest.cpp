// Level scoring: the counters' roll-up, the cup bonus of the player's tanks, and the settlement of a won level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MatchRulesFixture.h"
#include "game/match3/GameTimeCounter.h"
#include "game/match3/ScoreCounter.h"
#include "gui/ControlFactory.h"
#include "support/FailureCapture.h"
#include "support/SavedValue.h"

namespace {

using matchtest::MatchRulesTest;

// The real score takes an addition at once, while the shown value moves evenly from where it stood
// to the total within one second.
TEST(ScoreCounterTest, AnAdditionRollsTheShownValueUpOverOneSecond) {
  ScoreCounter counter;
  EXPECT_FALSE(counter.Update(0.1f));
  counter.Add(100);
  EXPECT_TRUE(counter.Update(1.0f));
  EXPECT_EQ(100, counter.GetScore());
  EXPECT_FALSE(counter.Update(0.1f));
  counter.Add(30);
  // From 100 towards 130: after 0.25 s the value 107.5 is cut to 107, and after 0.5 s it is 115.
  // Update still returns true on the step that arrives at 130 and false from the next one on, so
  // the last change is reported too.
  const struct {
    float step;
    int shown;
    bool rolling;
  } steps[] = {{0.25f, 107, true}, {0.25f, 115, true}, {0.5f, 130, true}, {0.5f, 130, false}};
  for (const auto& step : steps) {
    EXPECT_EQ(step.rolling, counter.Update(step.step));
    EXPECT_EQ(step.shown, counter.GetScore());
  }
  EXPECT_EQ(130, counter.GetRealScore());
}

TEST(ScoreCounterTest, AnAdditionCutsTheRunningRollUpShortAndRollsOnFromWhereItStood) {
  ScoreCounter money;
  // 0.3 s bring 27 of the 90. The 10 added then leave 73 to go in a fresh second, and half of
  // that, 36.5, is cut so that 63 is shown.
  money.Add(90);
  money.Update(3 * 0.1f);  // the field rolls money up three times as fast
  EXPECT_EQ(27, money.GetScore());
  money.Add(10);
  money.Update(0.5f);
  EXPECT_EQ(27 + 36, money.GetScore());
  money.Update(0.5f);
  EXPECT_EQ(100, money.GetScore());
}

TEST(ScoreCounterTest, TakingPointsAwayBreaksTheRollUpsInvariant) {
  ScoreCounter counter;
  // Add takes the negative amount without complaint. The failure comes from the next Update, since
  // no shown value can lie between a start of 0 and a total of -5.
  counter.Add(-5);
  testsupport::ReportedFailure failure = testsupport::CaptureFailure([&] { counter.Update(0.5f); });
  EXPECT_EQ(
      "Assertion failed: _lifeTime < MAX_LIFE_TIME && _startScore <= _score && _score <= _realScore || "
      "_lifeTime == MAX_LIFE_TIME && _score == _realScore",
      failure.Head());
}

// "GameplayCost.xml" with a cup bonus table, the timer bar at 37 % and a player who won a level.
class LevelScoringTest : public MatchRulesTest {
 protected:
  ~LevelScoringTest() noexcept override {}

  void SetUp() override {
    MatchRulesTest::SetUp();
    // The first digit of n is the tank, the second the cup's rank, from 1 for Bronze to 3 for
    // Gold. The entries 22, 23 and 32 are left out, so tests can meet a missing one.
    WriteCupBonus("<a n=\"11\" s=\"5\"/><b n=\"12\" s=\"7\"/><c n=\"13\" s=\"11\"/><d n=\"21\" s=\"100\"/>"
                  "<e n=\"31\" s=\"3\"/><f n=\"33\" s=\"1000\"/>");
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(
        "<GameTimeCounter hideProcess=\"0.25\" minScale=\"0.5\"><position x=\"0\" y=\"0\"/></GameTimeCounter>");
    _timer = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), xe);
    Field()._gameTimeCounter = _timer.DynamicCast<GameTimeCounter>();
    // Settling stores this as the whole number 37 and multiplies it by timeBonus: 37 × 0.5 = 18.5,
    // rounded up to 19.
    Field()._gameTimeCounter->SetProgress(0.37f);
    Field()._levelTime = 90;
    Field()._levelScore.Add(1234);
    Field()._levelMoney.Add(57);
    Field()._scores["timeBonus"] = 0.5f;
    Field()._scores["levelScoreBonusMul"] = 0.1f;
    PermanentStorage::SetLocalInt("silverCountInt", 10);
    PermanentStorage::SetLocalInt("goldenCountInt", 4);
    PermanentStorage::SetLocalInt("Lap Number", 2);
    PermanentStorage::SetLocalInt("Money", 1000);
    PermanentStorage::SetLocalInt("Levels lost", 3);
    SetCups("Gold", "None", "Bronze");
  }
  void TearDown() override {
    // Both references go before the base fixture is taken down, so neither keeps the timer control
    // alive beyond it.
    Field()._gameTimeCounter = ObjectSmartPointer<GameTimeCounter>();
    _timer = ObjectSmartPointer<Control>();
    MatchRulesTest::TearDown();
  }

  void WriteCupBonus(const std::string& entries) {
    _folder.Write("GameplayCost.xml", "<GameplayCost><paintScores lock=\"1\"/><CupBonus>" + entries +
                                          "</CupBonus></GameplayCost>");
  }
  // As the save holds them: a cup of no word ("Platinum") only a save edited by hand can hold.
  void SetCups(const std::string& first, const std::string& second, const std::string& third) {
    testsupport::HoldAsSaved("1 Cup", first);
    testsupport::HoldAsSaved("2 Cup", second);
    testsupport::HoldAsSaved("3 Cup", third);
  }

  ObjectSmartPointer<Control> _timer;
};

TEST_F(LevelScoringTest, TheCupBonusIsFourTimesTheEntriesEachTanksCupEarns) {
  // A cup earns the entry of its own rank and those of the ranks below. Gold, None, Bronze reads
  // 11, 12, 13 and 31: 5 + 7 + 11 + 3 = 26, and four times that is 104. None and the unknown word
  // Platinum add nothing, so the 100 of entry 21 does not count in the last row.
  const struct {
    const char* first;
    const char* second;
    const char* third;
    int bonus;
  } rows[] = {
      {"Gold", "None", "Bronze", 4 * (5 + 7 + 11 + 3)},
      {"None", "None", "None", 0},
      {"Silver", "Bronze", "Gold", 4 * (5 + 7 + 100 + 3 + 1000)},  // "22" and "32" are missing: 0
      {"Bronze", "Platinum", "None", 4 * 5},
  };
  for (const auto& row : rows) {
    SetCups(row.first, row.second, row.third);
    EXPECT_EQ(row.bonus, Field().GetCupBonus()) << row.first << " " << row.second << " " << row.third;
  }
  // Entry 11 stands twice and the later one counts: 4 × 9 = 36, from neither the 5 nor the sum 14.
  // The changed result also shows that GetCupBonus goes by the file as it is now.
  WriteCupBonus("<a n=\"11\" s=\"5\"/><a n=\"11\" s=\"9\"/>");
  SetCups("Bronze", "None", "None");
  EXPECT_EQ(4 * 9, Field().GetCupBonus());
}

TEST_F(LevelScoringTest, ATableWithoutCupBonusIsReported) {
  _folder.Write("GameplayCost.xml", "<GameplayCost><paintScores lock=\"1\"/></GameplayCost>");
  // A single missing entry counts as 0, but a missing table is a failure.
  testsupport::ReportedFailure failure = testsupport::CaptureFailure([&] { Field().GetCupBonus(); });
  EXPECT_EQ("Error: <GameplayCost> holds no <CupBonus>", failure.Head());
}

TEST_F(LevelScoringTest, AScoreTheTableLacksIsToldAsMissingFromTheFile) {
  EXPECT_EQ(testsupport::CaptureFailure([&] { Field().ScoreOf("nothing"); }).Head(),
            "Error: \"GameplayCost.xml\" has no score \"nothing\"");
}

TEST_F(LevelScoringTest, AWonLevelSettlesItsMoneyAndTheValuesTheScreenShows) {
  // Each multiplier is the paint money plus its share of the lap addon, divided by the number of
  // cells. In the second lap silver gets 25 + 8.82 over 10 cells, about 3.38, and golden 26 + 9.18
  // over 4, about 8.79. At lap 0 there is no addon, and golden is 6.5 and not 6.4 because 25.6 is
  // rounded up before the division. Without golden cells silver takes all 18, and without paint
  // both multipliers are 0.
  const struct {
    const char* name;
    int lap;
    int silverCells;
    int goldenCells;
    float silverMul;
    float goldenMul;
  } rows[] = {
      // Paint money S = ceil(10 × 2.5) = 25 and G = ceil(4 × 6.4) = 26 share the lap addon 2 × 9 = 18.
      {"second lap", 2, 10, 4, (25 + 25 * 18 / 51.0f) / 10, (26 + 26 * 18 / 51.0f) / 4},
      {"first lap", 0, 10, 4, 2.5f, 6.5f},
      {"no golden cell", 2, 10, 0, (25 + 18) / 10.0f, 0.0f},
      {"no paint", 2, 0, 0, 0.0f, 0.0f},
  };
  for (const auto& row : rows) {
    // SettleWonLevel adds to Money, so without this the second row would start from 1304.
    PermanentStorage::SetLocalInt("Money", 1000);
    PermanentStorage::SetLocalInt("Lap Number", row.lap);
    PermanentStorage::SetLocalInt("silverCountInt", row.silverCells);
    PermanentStorage::SetLocalInt("goldenCountInt", row.goldenCells);
    Field().SettleWonLevel();
    EXPECT_NEAR(row.silverMul, PermanentStorage::GetLocalFloat("silverCountMul"), 1e-5f) << row.name;
    EXPECT_NEAR(row.goldenMul, PermanentStorage::GetLocalFloat("goldenCountMul"), 1e-5f) << row.name;
    EXPECT_EQ(1234, PermanentStorage::GetLocalInt("LevelScoreBonusInt")) << row.name;
    EXPECT_EQ(0.1f, PermanentStorage::GetLocalFloat("LevelScoreBonusMul")) << row.name;
    EXPECT_EQ(37, PermanentStorage::GetLocalInt("TimeCountInt")) << row.name;
    EXPECT_EQ(0.5f, PermanentStorage::GetLocalFloat("TimeCountMul")) << row.name;
    EXPECT_EQ(4 * (5 + 7 + 11 + 3), PermanentStorage::GetLocalInt("CupBonusInt")) << row.name;
    EXPECT_EQ(1.0f, PermanentStorage::GetLocalFloat("CupBonusMul")) << row.name;
    EXPECT_EQ(90, PermanentStorage::GetLocalInt("Level time")) << row.name;
    // ceil(123.4) + 57 + 104 + ceil(18.5).
    EXPECT_EQ(124 + 57 + 104 + 19, PermanentStorage::GetLocalInt("Level money")) << row.name;
    // The same 304 in all four rows although the paint differs: the paint money goes into the
    // stored multipliers but not into this sum.
    EXPECT_EQ(1000 + 304, PermanentStorage::GetLocalInt("Money")) << row.name;
    EXPECT_EQ("$57!", PermanentStorage::GetLocalString("TilesLevelMoney")) << row.name;
    EXPECT_TRUE(PermanentStorage::GetLocalBool("Show next shop tip")) << row.name;
    EXPECT_EQ(0, PermanentStorage::GetLocalInt("Levels lost")) << row.name;
  }
}

TEST_F(LevelScoringTest, LevelMoneyReadsTheFactorsOfTheLevelJustPlayed) {
  // Changed after SetUp, and the level's money follows with 248 instead of 304: the settlement
  // takes both factors from _scores when it runs.
  Field()._scores["timeBonus"] = 2.0f;
  Field()._scores["levelScoreBonusMul"] = 0.01f;
  Field().SettleWonLevel();
  // ceil(12.34) + 57 + 104 + 74.
  EXPECT_EQ(13 + 57 + 104 + 74, PermanentStorage::GetLocalInt("Level money"));
}

// The level's money and the player's are totals of 64-bit sums: however large the parts, the player's
// money grows up to two billion and never shrinks or wraps.
TEST_F(LevelScoringTest, TheMoneyOfAWonLevelAddsUpWithoutLeavingAnInt) {
  // 1999999900 + 304 would be 2000000204 and stops at 2000000000. Money that already lies above
  // this limit stays as it is and is not cut down to it. In the last row the score times 100 is
  // far beyond an int, so the level's money is itself limited before the player gets it.
  const struct {
    const char* name;
    int money;
    int levelScore;
    float scoreFactor;
    int levelMoney;
    int expected;
  } rows[] = {
      {"the sample", 1000, 1234, 0.1f, 304, 1304},
      {"near the largest total", 1999999900, 1234, 0.1f, 304, 2000000000},
      {"the largest int", 2147483647, 1234, 0.1f, 304, 2147483647},
      {"the largest score and factor", 0, 2147483647, 100.0f, 2000000000, 2000000000},
  };
  for (const auto& row : rows) {
    // Add only accumulates, so each row needs a fresh counter for its score to stand alone.
    Field()._levelScore = ScoreCounter();
    Field()._levelScore.Add(row.levelScore);
    Field()._scores["levelScoreBonusMul"] = row.scoreFactor;
    PermanentStorage::SetLocalInt("Money", row.money);
    Field().SettleWonLevel();
    EXPECT_EQ(row.levelMoney, PermanentStorage::GetLocalInt("Level money")) << row.name;
    EXPECT_EQ(row.expected, PermanentStorage::GetLocalInt("Money")) << row.name;
  }
}

// The stored values that a won level computes with keep the rules of their use; one that breaks its
// rule is told naming the variable.
TEST_F(LevelScoringTest, AStoredValueOutsideTheRuleOfItsUseIsToldWhenTheLevelIsSettled) {
  // The smallest int is written as -2147483647 - 1 because the literal 2147483648 is already too
  // large for an int before the minus is applied.
  const struct {
    const char* name;
    int value;
    const char* head;
  } rows[] = {
      {"Money", -5, "Error: The value \"Money\" is \"-5\": it must be 0 or more"},
      {"Lap Number", -1, "Error: The value \"Lap Number\" is \"-1\": it must be between 0 and 1000000"},
      {"Lap Number", 2147483647, "Error: The value \"Lap Number\" is \"2147483647\": it must be between 0 and 1000000"},
      {"silverCountInt", 196, "Error: The value \"silverCountInt\" is \"196\": it must be between 0 and 195"},
      {"goldenCountInt", -2147483647 - 1,
       "Error: The value \"goldenCountInt\" is \"-2147483648\": it must be between 0 and 195"},
  };
  for (const auto& row : rows) {
    // All four go back to valid values first, and the row's bad value is written last. Otherwise
    // the one from the row before would stay and could be reported in its place.
    PermanentStorage::SetLocalInt("Money", 1000);
    PermanentStorage::SetLocalInt("Lap Number", 2);
    PermanentStorage::SetLocalInt("silverCountInt", 10);
    PermanentStorage::SetLocalInt("goldenCountInt", 4);
    testsupport::HoldAsSaved(row.name, row.value);
    EXPECT_EQ(testsupport::CaptureFailure([&] { Field().SettleWonLevel(); }).Head(), row.head) << row.name;
  }
}

TEST(ScoreCounterTest, ATotalStopsAtTwoBillionAndStillRollsUp) {
  ScoreCounter counter;
  // The two additions would sum to 4294967294, beyond an int, so the total has to be limited as it
  // grows. After a full second the shown value must still land exactly on that total, which
  // Update's own invariant demands at the end of a roll-up.
  counter.Add(2147483647);
  counter.Add(2147483647);
  EXPECT_EQ(2000000000, counter.GetRealScore());
  EXPECT_TRUE(counter.Update(0.5f));
  EXPECT_TRUE(counter.Update(0.5f));
  EXPECT_EQ(2000000000, counter.GetScore());
}

}  // namespace
