// The level-complete screen on the recording device: the lines it fills from the player's results, its chain of stages,
// the time count that drains the field's timer, clicks and the banner's alpha.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "StatisticFixture.h"
#include "app/LuaInterface.h"
#include "app/ScriptMap.h"
#include "core/Float.h"
#include "game/match3/RifGameFieldStatistic.h"
#include "graphics/KeyframeCurve.h"
#include "gui/ControlContainer.h"
#include "gui/ControlFactory.h"
#include "gui/MessageServer.h"
#include "storage/PermanentStorage.h"
#include "support/FailureCapture.h"

namespace match3test {
namespace {

// Checks the level-complete screen by building it from XML, sending it "continue", stepping its
// clock in fixed frames and reading back its stages, texts, drawings and messages. Results go in
// through the local values of PermanentStorage, which SetUp and SetResults fill before the screen
// is built. Messages come out at two recorders that bear the names of the field and the hint list.
// A screen lives until the next Build or TearDown. The last two tests run the sample data's own
// template, first alone and then inside its dialog.
constexpr int CUP_W = samples::STATISTIC_CUP_WIDTH;
constexpr int CUP_H = samples::STATISTIC_CUP_HEIGHT;
constexpr int MIDDLE = samples::STATISTIC_MIDDLE_SIZE;

// Two decimals: the reader takes at most seven digits and needs the point.
std::string Num(float value) {
  // 1.7f comes out as "1.70", without the tail of digits a float carries; anything finer than a
  // hundredth is rounded away.
  char text[32];
  std::snprintf(text, sizeof(text), "%.2f", static_cast<double>(value));
  return text;
}

// The font is the one Width measures, so a test can work out in pixels where the pictures of a
// right-aligned line must stand.
std::string Line(int x, int y, const std::string& text, const std::string& align, float startTime) {
  return "<line x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" font=\"boom\" text=\"" + text +
         "\" align=\"" + align + "\" time=\"0.3\" startTime=\"" + Num(startTime) + "\"/>";
}

// Lines 7 and 8 are the cup row; the total's row follows it.
const std::string LINES =
    Line(400, 420, "Results", "Center", 0.0f) + Line(400, 367, "Tiles %silverTiles%%goldenTiles% :", "Right", 0.2f) +
    Line(400, 367, "  %TilesLevelMoney%", "Left", 0.2f) + Line(400, 315, "Score :", "Right", 0.4f) +
    Line(400, 315, "  %ScoreLevelMoney%", "Left", 0.4f) + Line(400, 263, "Time :", "Right", 0.6f) +
    Line(400, 263, "  %TimeLevelMoney%", "Left", 0.6f) + Line(400, 211, "Cups%bronze%%silver%%gold% :", "Right", 0.8f) +
    Line(400, 211, "  %CupLevelMoney%", "Left", 0.8f) + Line(400, 159, "Level money", "Center", 1.7f) +
    Line(400, 107, "%LevelMoney%", "Center", 1.7f);

// Writes one key element for each pair, in the order given. The banner's alpha, height and size
// curves are made this way, with times that are shares of the banner's progress from 0 to 1.
std::string Curve(const std::string& name, const std::vector<std::pair<float, float>>& keys) {
  std::string text = "<" + name + ">";
  for (const auto& key : keys) {
    text += "<key time=\"" + Num(key.first) + "\" value=\"" + Num(key.second) + "\"/>";
  }
  return text + "</" + name + ">";
}

// A banner of 1 s at (400, 480) that stands still for 0.3 s after its first 0.4 s.
const std::string BANNER_TIME = "1.0";
// The pause adds to the banner's own time: 1.0 + 0.3 s. The tests count the delays of the chain
// from this moment, not from "continue".
constexpr float BANNER_END = 1.3f;

struct Results {
  std::vector<std::string> cups;  // "1 Cup" .. "3 Cup"
  // A single golden tile is enough to make the level a golden one.
  int golden;
  int silver;
};

class StatisticScreenTest : public StatisticTest {
 protected:
  void SetUp() override {
    StatisticTest::SetUp();
    _fieldRecorder.reset(new testsupport::RecordingReceiver("GameField"));
    _overRecorder.reset(new testsupport::RecordingReceiver("OverStatistic"));
    SetResults({{"None", "None", "None"}, 0, 12});
    PermanentStorage::SetLocalInt("CupBonusInt", 80);
    PermanentStorage::SetLocalInt("LevelScoreBonusInt", 7000);
    PermanentStorage::SetLocalFloat("LevelScoreBonusMul", 0.05f);
    PermanentStorage::SetLocalInt("TimeCountInt", 60);
    PermanentStorage::SetLocalFloat("TimeCountMul", 1.5f);
    // The total is stored as a bare number, to which the screen adds the money prefix, so 1234 is
    // shown as "$1234". The tiles money below is stored as finished text.
    PermanentStorage::SetLocalInt("Level money", 1234);
    PermanentStorage::SetLocalString("TilesLevelMoney", "$57");
    PermanentStorage::SetLocalString("Level score", "");
  }
  void TearDown() override {
    *_control = ObjectSmartPointer<Control>();
    // The screen is gone by now, but what it posted may still wait. Delivering it here, before the
    // recorders are reset, means that their names still have a receiver.
    MessageServer::ProcessPostedMessages();
    _fieldRecorder.reset();
    _overRecorder.reset();
    StatisticTest::TearDown();
  }

  static void SetResults(const Results& results) {
    // Tank 0 is stored as "1 Cup" and tank 2 as "3 Cup". The loop reads three entries without a
    // check, so a tank without a cup needs the word "None" rather than a shorter list.
    for (int tank = 0; tank < 3; ++tank) {
      PermanentStorage::SetLocalString(std::to_string(tank + 1) + " Cup", results.cups[tank]);
    }
    PermanentStorage::SetLocalInt("goldenCountInt", results.golden);
    PermanentStorage::SetLocalInt("silverCountInt", results.silver);
  }

  // Destroys the screen held before and creates the new one through the factory, as the game's XML
  // would. The old one is released first, so that two screens never share the receiver name. The
  // defaults give a banner that is opaque from 0.3 of its progress and ends at its own size, with
  // no offset from its place.
  RifGameFieldStatistic& Build(const std::string& alpha = Curve("alpha", {{0.0f, 0.0f}, {0.3f, 1.0f}, {1.0f, 1.0f}}),
                               const std::string& banner = "x=\"400\" y=\"480\" pause=\"0.3\" break=\"0.4\" time=\"" +
                                                           BANNER_TIME + "\"") {
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(
        "<RifGameFieldStatistic><position x=\"0\" y=\"0\"/><messageReceiver name=\"RifFieldStatistic\"/>"
        "<delayText x=\"0\" y=\"0\" startTime=\"0.0\">" +
        LINES +
        "</delayText><main texture=\"statistics_banner\" " + banner + ">" + alpha + Curve("yCoord", {{0.0f, 100.0f}, {1.0f, 0.0f}}) +
        Curve("size", {{0.0f, 2.0f}, {1.0f, 1.0f}}) + "</main></RifGameFieldStatistic>");
    *_control = ObjectSmartPointer<Control>();
    *_control = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), xe);
    // The element has to be read in full, so a misspelt or ignored attribute in the text above
    // shows up here and not as a strange failure later.
    xe->CheckAllVisited();
    // The reference points into the object that _control owns, so it is dead after the next Build.
    return *_control->DynamicCast<RifGameFieldStatistic>()._object;
  }

  // Built, continued and run past the banner.
  RifGameFieldStatistic& Continued() {
    RifGameFieldStatistic& screen = Build();
    MessageServer::SendMessage("RifFieldStatistic", "continue");
    // Ends 0.01 s after the banner, just inside the time of the chain, whose first stage is still
    // about 1.7 s away.
    Run(screen, BANNER_END + 0.01f, 0.01f);
    return screen;
  }

  static void Run(RifGameFieldStatistic& screen, float seconds, float step) {
    // The half step keeps rounding errors in t from adding or losing a frame: 0.3 s in steps of
    // 0.01 s gives 30 updates, since the last t run is about 0.29 and the next, about 0.30, is
    // above 0.295.
    for (float t = 0.0f; t < seconds - step / 2; t += step) {
      screen.Update(step);
    }
  }

  void Click(RifGameFieldStatistic& screen) {
    // The event is passed on as a weak pointer, so this owner must live until MouseDown has
    // returned. Running the posted messages afterwards lets a test read the click's result at
    // once.
    ObjectSmartPointer<MouseDownEvent> press(new MouseDownEvent(false));
    screen.MouseDown(WeakObjectSmartPointer<MouseDownEvent>(press));
    MessageServer::ProcessPostedMessages();
  }

  // Held through a plain owner: the smart pointer's destructor may fail, which a test's may not.
  std::unique_ptr<ObjectSmartPointer<Control>> _control{new ObjectSmartPointer<Control>()};
  // Made in SetUp and gone in TearDown: a receiver's destructor may fail, which a test's may not.
  std::unique_ptr<testsupport::RecordingReceiver> _fieldRecorder;
  std::unique_ptr<testsupport::RecordingReceiver> _overRecorder;
  // Both lists belong to their recorders, so neither accessor may be called once its recorder is
  // reset, as the dialog test does with the second.
  std::vector<std::string>& Field() { return _fieldRecorder->messages; }
  std::vector<std::string>& Over() { return _overRecorder->messages; }
};

// The line is an index into the text block after "continue", when the rows of the cups may already
// be gone.
struct PictureAt {
  int line;
  int x;
  int y;
};

// The pictures of the text block's lines, in line order, are those expected.
void ExpectPictures(const std::vector<DelayText>& lines, const std::vector<PictureAt>& expected,
                    const std::string& name) {
  // Flattens the pictures of all lines into one list, so that a picture in the wrong line shows as
  // a wrong index and not only as a wrong count.
  std::vector<PictureAt> pictures;
  for (size_t i = 0; i < lines.size(); ++i) {
    for (const DelayText::Picture& picture : lines[i].pictures) {
      pictures.push_back({static_cast<int>(i), picture.x, picture.y});
    }
  }
  // Stops before the loop indexes both lists side by side. It leaves only this helper; the calling
  // test goes on.
  ASSERT_EQ(pictures.size(), expected.size()) << name;
  for (size_t i = 0; i < pictures.size(); ++i) {
    EXPECT_EQ(pictures[i].line, expected[i].line) << name << " picture " << i;
    EXPECT_EQ(pictures[i].x, expected[i].x) << name << " picture " << i;
    EXPECT_EQ(pictures[i].y, expected[i].y) << name << " picture " << i;
  }
}

// The amounts of tiles, score and time fly in: their own lines hold them but stay hidden.
void ExpectAmountsFlyIn(const std::vector<DelayText>& lines, const std::string& name) {
  // The two leading blanks come from the template's text and stay in front of the amount; TotalX
  // counts on the same two.
  EXPECT_EQ(lines[2].text, "  $57");
  EXPECT_EQ(lines[4].text, "  $350");  // ceil(7000 × 0.05)
  EXPECT_EQ(lines[6].text, "  $90");   // ceil(60 × 1.5)
  // These indices hold with and without cups, because the rows that may be dropped come after
  // them.
  for (int hidden : {2, 4, 6}) {
    EXPECT_FALSE(lines[hidden].visible) << name << " " << hidden;
  }
}

TEST_F(StatisticScreenTest, ContinueFillsThePlaceholdersFromTheCupsAndTheCellsOfTheLevel) {
  // The lines of pictures are right-aligned and end in " :", so each expected x starts at 400 and
  // first goes back over this width.
  const int colon = Width(" :");
  struct Case {
    std::string name;
    Results results;
    std::string tiles;  // line 1
    std::string cups;   // line 7, "" when the cup row is gone
    std::vector<PictureAt> pictures;
  };
  // A better cup counts for the lesser ones too: Gold, Bronze and Silver make three bronze, two
  // silver and one gold, hence "x3   x2   x1". A golden or cup count of zero leaves out its number
  // and picture. Within a line the pictures are expected from right to left: the first is left of
  // the last count, the next also left of that count's blanks and of its own count.
  const std::vector<Case> cases = {
      {"no cup, silver level",
       {{"None", "None", "None"}, 0, 12},
       "Tiles x12 :",
       "",
       {{1, 400 - colon - Width("x12") - MIDDLE, 367 - MIDDLE / 2}}},
      {"one gold tank, golden level",
       {{"Gold", "None", "None"}, 3, 12},
       "Tiles x12      x3 :",
       "Cups  x1   x1   x1 :",
       {{1, 400 - colon - Width("x3") - MIDDLE, 367 - MIDDLE / 2},
        {1, 400 - colon - Width("      x3") - Width("x12") - MIDDLE, 367 - MIDDLE / 2},
        {7, 400 - colon - Width("x1") - 5 * CUP_W / 8, 211 - CUP_H / 2},
        {7, 400 - colon - Width("   x1") - Width("x1") - 5 * CUP_W / 8, 211 - CUP_H / 2},
        {7, 400 - colon - 2 * Width("   x1") - Width("x1") - 5 * CUP_W / 8, 211 - CUP_H / 2}}},
      {"mixed cups",
       {{"Gold", "Bronze", "Silver"}, 0, 5},
       "Tiles x5 :",
       "Cups  x3   x2   x1 :",
       {{1, 400 - colon - Width("x5") - MIDDLE, 367 - MIDDLE / 2},
        {7, 400 - colon - Width("x1") - 5 * CUP_W / 8, 211 - CUP_H / 2},
        {7, 400 - colon - Width("   x1") - Width("x2") - 5 * CUP_W / 8, 211 - CUP_H / 2},
        {7, 400 - colon - Width("   x1") - Width("   x2") - Width("x3") - 5 * CUP_W / 8, 211 - CUP_H / 2}}},
      {"bronze only",
       {{"None", "Bronze", "None"}, 2, 4},
       "Tiles x4      x2 :",
       "Cups  x1 :",
       {{1, 400 - colon - Width("x2") - MIDDLE, 367 - MIDDLE / 2},
        {1, 400 - colon - Width("      x2") - Width("x4") - MIDDLE, 367 - MIDDLE / 2},
        {7, 400 - colon - Width("x1") - 5 * CUP_W / 8, 211 - CUP_H / 2}}},
  };
  for (const Case& c : cases) {
    SetResults(c.results);
    RifGameFieldStatistic& screen = Build();
    EXPECT_TRUE(screen.IsBlocked()) << c.name;
    EXPECT_EQ(screen.IsGoldenLevel(), c.results.golden > 0) << c.name;
    // SendMessage takes effect before it returns, so the placeholders can be read without a frame
    // in between.
    MessageServer::SendMessage("RifFieldStatistic", "continue");
    EXPECT_FALSE(screen.IsBlocked()) << c.name;
    const std::vector<DelayText>& lines = screen.GetTextBlock().lines;
    const bool cups = !c.cups.empty();
    EXPECT_EQ(screen.AreCupsShown(), cups) << c.name;
    // Without cups their label and their amount are both removed, 11 - 2 lines. The check must
    // stop the test, as the lines are indexed below.
    ASSERT_EQ(lines.size(), cups ? 11u : 9u) << c.name;
    EXPECT_EQ(lines[1].text, c.tiles) << c.name;
    ExpectAmountsFlyIn(lines, c.name);
    const DelayText& total = lines.back();
    EXPECT_EQ(total.text, "$1234");
    EXPECT_EQ(screen.GetTotalText(), "$1234");
    EXPECT_FALSE(total.visible);
    // The rows are 52 apart, so without the cup row the total stands at 107 + 52 = 159.
    EXPECT_EQ(screen.TotalY(), cups ? 107 : 159) << c.name;
    // The total lands as a flown amount does: centred a quarter of its width with two blanks right of 400.
    EXPECT_EQ(screen.TotalX(), 400 + Width("  $1234") / 2 / 2) << c.name;
    if (cups) {
      EXPECT_EQ(lines[7].text, c.cups) << c.name;
      EXPECT_EQ(lines[8].text, "  $80") << c.name;
      EXPECT_EQ(total.y, 107);
      EXPECT_FLOAT_EQ(total.startTime, 1.7f);
    } else {
      // The rows after the cups move up into their place and come 0.9 s earlier.
      EXPECT_EQ(lines[7].text, "Level money");
      EXPECT_EQ(lines[7].y, 211);
      EXPECT_EQ(total.y, 159);
      // The shift is worked out in floats, 1.7 - 0.9, so the result is only near 0.8. That is the
      // start time the dropped cup row had.
      EXPECT_NEAR(total.startTime, 0.8f, 1e-5f);
    }
    ExpectPictures(lines, c.pictures, c.name);
  }
}

// The queue time, counted from the banner's end, at which each stage came.
std::vector<std::pair<std::string, float>> StageTimes(RifGameFieldStatistic& screen, float step) {
  // A stage is noted on the frame where it is first seen, so its time can be up to one step late.
  // Two stages within one frame would lose the earlier one, which the caller's check of the count
  // would reveal.
  std::vector<std::pair<std::string, float>> stages;
  float t = 0.0f;
  // The limit ends the loop if the chain gets stuck. At 0.005 s a frame it allows 10 s, just above
  // the longest chain expected here, 7.35 + 2.0 + 0.5 = 9.85 s.
  for (int frame = 0; frame < 2000 && screen.GetLastStage() != "first click"; ++frame) {
    screen.Update(step);
    t += step;
    // The stage is empty until the chain starts, and that empty name is not recorded.
    const bool changed = stages.empty() ? !screen.GetLastStage().empty() : stages.back().first != screen.GetLastStage();
    if (changed) {
      stages.push_back({screen.GetLastStage(), t});
    }
  }
  return stages;
}

TEST_F(StatisticScreenTest, TheStagesFollowOneAnotherWithTheirDelaysAndTheScoreCountIsClampedToATenthAndTwoSeconds) {
  struct Case {
    int score;
    float count;  // seconds of the score count
  };
  // The count runs at 3500 points a second: 35000 would take 10 s and is cut to 2, 100 would take
  // about 0.03 s and is raised to 0.1, and 1750 takes its plain 0.5 s.
  const Case cases[] = {{35000, 2.0f}, {100, 0.1f}, {1750, 0.5f}};
  for (const Case& c : cases) {
    PermanentStorage::SetLocalInt("LevelScoreBonusInt", c.score);
    RifGameFieldStatistic& screen = Build();
    MessageServer::SendMessage("RifFieldStatistic", "continue");
    // Nothing of the chain while the banner runs, its pause included.
    Run(screen, BANNER_END - 0.02f, 0.01f);
    EXPECT_EQ(screen.GetLastStage(), "") << c.score;
    Run(screen, 0.03f, 0.01f);
    // 60 / 1.2 = 50 hundredths, so 0.5 s in each case.
    const float timeCount = 60 / 1.2f * 0.01f;
    // Only the two "continue" stages wait for a count, and each later stage carries that time
    // along. With a score count of 2 s, "continue score money" comes at 5.25 s, "start timer
    // money" at 6.55 s and "first click" at 9.85 s.
    const std::vector<std::pair<std::string, float>> expected = {{"start tiles money", 1.7f},
                                                                 {"start score money", 3.0f},
                                                                 {"continue score money", 3.25f + c.count},
                                                                 {"start timer money", 4.55f + c.count},
                                                                 {"continue timer money", 4.85f + c.count + timeCount},
                                                                 {"start level money", 6.15f + c.count + timeCount},
                                                                 {"start total effect", 6.85f + c.count + timeCount},
                                                                 {"first click", 7.35f + c.count + timeCount}};
    const float step = 0.005f;
    std::vector<std::pair<std::string, float>> stages = StageTimes(screen, step);
    ASSERT_EQ(stages.size(), expected.size()) << c.score;
    const float start = 0.01f;  // queue time already run past the banner
    for (size_t i = 0; i < stages.size(); ++i) {
      EXPECT_EQ(stages[i].first, expected[i].first);
      // The tolerance is six frames of 0.005 s, room for late sightings and for the rounding that
      // adds up over the chain.
      EXPECT_NEAR(stages[i].second + start, expected[i].second, 0.03f) << c.score << " " << expected[i].first;
    }
    EXPECT_FALSE(screen.CanFastForward());
    EXPECT_EQ(Over(), (std::vector<std::string>{"template ClickToContinueTemplate", "create top instance"}));
    // The recorder outlives the screens of this loop, so the next case would otherwise see these
    // two messages again.
    Over().clear();
    // The tiles money text has been taken, the total turned in at the cupless row.
    EXPECT_EQ(PermanentStorage::GetLocalString("TilesLevelMoney"), "");
    EXPECT_EQ(screen.TotalY(), 159);
  }
}

TEST_F(StatisticScreenTest, TheTimeCountSendsAFallingTimerValueEveryFrameAndNoneAfterItsEnd) {
  RifGameFieldStatistic& screen = Continued();
  while (screen.GetLastStage() != "start timer money") {
    screen.Update(0.02f);
  }
  // Drops what came before the count, so that front() below is its first value.
  Field().clear();
  while (screen.GetLastStage() == "start timer money") {
    const size_t before = Field().size();
    screen.Update(0.02f);
    EXPECT_LE(Field().size(), before + 1);  // one value a frame at most
  }
  ASSERT_FALSE(Field().empty());
  // The count runs 60 / 1.2 hundredths of a second, 0.5 s: about 25 frames of 0.02 s.
  EXPECT_NEAR(static_cast<int>(Field().size()), 25, 1);
  // The count starts from 60 hundredths, 0.6, which is the upper bound for the first value; after
  // that each value bounds the next.
  float last = 0.6f;
  for (const std::string& message : Field()) {
    ASSERT_EQ(message.compare(0, 10, "Set timer "), 0) << message;
    // The prefix "Set timer " is 10 characters long, so the number starts at position 10.
    const float value = Float::Parse(message.substr(10));
    EXPECT_LE(value, last) << message;
    EXPECT_GE(value, 0.0f);
    last = value;
  }
  EXPECT_LT(last, 0.03f);
  // An even fall from 0.6 to 0 in 0.5 s loses 0.024 in a frame of 0.02 s. The first value is then
  // about 0.576 and the last less than about one such step from zero.
  EXPECT_GT(Float::Parse(Field().front().substr(10)), 0.57f);
  EXPECT_FALSE(screen.IsTimeCounting());
  const size_t sent = Field().size();
  // Two more seconds take the chain through its later stages, none of which may touch the field's
  // timer again.
  Run(screen, 2.0f, 0.02f);
  EXPECT_EQ(Field().size(), sent);
}

TEST_F(StatisticScreenTest, TheScoreCountWritesTheFallingScoreAndEmptiesItAtTheEnd) {
  RifGameFieldStatistic& screen = Continued();
  while (!screen.IsScoreCounting()) {
    screen.Update(0.02f);
  }
  std::vector<int> scores;
  while (screen.IsScoreCounting()) {
    screen.Update(0.02f);
    const std::string text = PermanentStorage::GetLocalString("Level score");
    // The frame that ends the count leaves the text empty, and std::stoi would throw on that.
    if (!text.empty()) {
      scores.push_back(std::stoi(text));
    }
  }
  ASSERT_GT(scores.size(), 50u);  // 7000 / 3500 = 2 s
  // 7000 points in 2 s are 70 for each frame of 0.02 s, so the first reading is within a few
  // frames of the full score and the last within two of zero.
  EXPECT_GT(scores.front(), 6800);
  EXPECT_LT(scores.back(), 100);
  for (size_t i = 1; i < scores.size(); ++i) {
    EXPECT_LE(scores[i], scores[i - 1]);
  }
  EXPECT_EQ(PermanentStorage::GetLocalString("Level score"), "");
}

TEST_F(StatisticScreenTest, AClickDoesNothingBeforeContinueOrInThePauseThenFastForwardsSilentlyThenPostsOk) {
  RifGameFieldStatistic& screen = Build();
  Run(screen, 0.2f, 0.01f);
  Click(screen);  // blocked
  // The early click is lost entirely: it neither unblocks the screen nor uses up the one
  // fast-forward.
  EXPECT_TRUE(screen.IsBlocked());
  EXPECT_TRUE(screen.CanFastForward());
  MessageServer::SendMessage("RifFieldStatistic", "continue");
  // 0.2 s have run already, so this ends at 0.5 s, in the middle of the pause.
  Run(screen, 0.3f, 0.01f);  // into the pause, which lasts from 0.4 to 0.7 s
  _bass.ClearCalls();
  Click(screen);
  EXPECT_EQ(screen.GetLastStage(), "");
  EXPECT_EQ(screen.GetEffects().GetCount(), 0u);
  // The clock stands at 0.5 s, so this brings it to 1.8 s after the banner's end, between the
  // tiles stage at 1.7 s and the score stage at 3.0 s.
  Run(screen, BANNER_END - 0.5f + 1.8f, 0.01f);  // the tiles money is flying
  ASSERT_EQ(screen.GetLastStage(), "start tiles money");
  _bass.ClearCalls();
  // The tiles stage may have left particles of its own, so the click is judged by the change in
  // their number.
  const size_t particles = screen.GetParticles().GetEffects().size();
  Click(screen);
  EXPECT_EQ(screen.GetLastStage(), "first click");
  EXPECT_FALSE(screen.CanFastForward());
  // The skipped stages play no sample and add no particles, though they would do so in their own
  // time.
  EXPECT_EQ(Plays(), 0);
  EXPECT_EQ(screen.GetParticles().GetEffects().size(), particles);
  // Whatever reached the field meanwhile was the time count's.
  for (const std::string& message : Field()) {
    EXPECT_EQ(message.compare(0, 10, "Set timer "), 0) << message;
  }
  EXPECT_EQ(Over(), (std::vector<std::string>{"template ClickToContinueTemplate", "create top instance"}));
  // Two flying amounts and the total stay; the counts have ended.
  EXPECT_EQ(screen.GetEffects().GetCount(), 4u);
  // Only the next click may be in the list, as the comparison is exact.
  Field().clear();
  Click(screen);
  EXPECT_EQ(Field(), std::vector<std::string>{"StatButtonOk"});
}

TEST_F(StatisticScreenTest, SpaceRestartsTheSequenceWhileTheDeveloperFlagIsSetAndLeavesTheKeyUnhandled) {
  for (bool dev : {false, true}) {
    PermanentStorage::SetGlobalBool("dev", dev);
    RifGameFieldStatistic& screen = Continued();
    // The whole chain needs 1.3 + 9.85 s, so 12 s are enough to reach its end.
    Run(screen, 12.0f, 0.05f);
    ASSERT_EQ(screen.GetLastStage(), "first click");
    Over().clear();
    // A key press goes through the same entry as mouse moves; 32 is the character code of the
    // space.
    ObjectSmartPointer<KeyDownEvent> space(new KeyDownEvent(0, 0, false, 32));
    screen.MouseMove(WeakObjectSmartPointer<MouseMoveEvent>(space));
    EXPECT_FALSE(space->IsHandled());
    // A restart allows the fast-forward again, which the finished chain had used up.
    EXPECT_EQ(screen.CanFastForward(), dev);
    EXPECT_EQ(screen.GetEffects().GetCount(), dev ? 0u : 4u);
    // The click hint is taken away with the effects, as the chain will create it anew at its end.
    EXPECT_EQ(Over(), dev ? std::vector<std::string>{"clear children list"} : std::vector<std::string>{});
    if (dev) {
      EXPECT_EQ(screen.GetTextBlock().clock, 0.0f);
      // The chain starts again 1.7 s later.
      Run(screen, 1.65f, 0.05f);
      // The restart does not clear the name of the last stage, so the old one stays until the
      // first stage comes again. The banner is not waited for a second time: 1.65 s are too short,
      // 1.75 s are enough.
      EXPECT_EQ(screen.GetLastStage(), "first click");
      Run(screen, 0.1f, 0.05f);
      EXPECT_EQ(screen.GetLastStage(), "start tiles money");
    }
  }
}

TEST_F(StatisticScreenTest, TheBannerAlphaStaysWithinZeroAndOneWhereItsCurveOvershoots) {
  // Between 0.5 and 0.6 the curve falls from 1 to 0 and stays at 0: the spline dips below 0 after it.
  const std::vector<std::pair<float, float>> keys = {{0.0f, 0.0f}, {0.5f, 1.0f}, {0.6f, 0.0f}, {1.0f, 0.0f}};
  // A bare curve with the same keys shows what the spline gives before the screen limits it.
  KeyframeCurve raw;
  for (const auto& key : keys) {
    raw.AddKey(key.first, key.second);
  }
  // The keys must all be in place before this, as the gradients are worked out from them.
  raw.CalculateGradient();
  // No progress is negative, so this value means that no dip was found.
  float dip = -1.0f;
  for (float p = 0.6f; p < 1.0f; p += 0.01f) {
    if (raw.GetValue(p) < -0.01f) {
      dip = p;
      break;
    }
  }
  // Without a real dip the checks below would pass even if the screen did not limit the alpha at
  // all.
  ASSERT_GT(dip, 0.0f) << "the curve never dips";
  RifGameFieldStatistic& screen = Build(Curve("alpha", keys));
  // An exact zero is right here: the curve gives less than -0.01 at this point, so only the limit
  // itself can produce it.
  EXPECT_EQ(screen.BannerAlpha(dip), 0.0f);
  EXPECT_EQ(screen.BannerAlpha(0.5f), 1.0f);
  // Drawn through the dip, the banner is drawn transparent, centred where its curves put it.
  Run(screen, dip * 1.0f + 0.3f, 0.01f);
  // The dip lies after 0.6 of a banner of 1 s, so the pause at 0.4 s is already over and the run
  // above had to include its 0.3 s. Clearing the log leaves only the drawing that follows.
  _log->Clear();
  screen.Draw();
  std::vector<Drawn> drawn = Drawing();
  // The banner is the only thing drawn, since the text lines wait for "continue". It is drawn even
  // when nothing of it can be seen.
  ASSERT_EQ(drawn.size(), 1u);
  // The alpha is the top byte of the colour.
  EXPECT_EQ(drawn[0].color >> 24, 0u);
  EXPECT_NEAR((drawn[0].left + drawn[0].right) / 2, 400.0f, 1.0f);
}

TEST_F(StatisticScreenTest, TheBannerGrowsDownIntoPlaceAndTheScreenIgnoresOtherMessages) {
  RifGameFieldStatistic& screen = Build();
  MessageServer::SendMessage("RifFieldStatistic", "no such stage");
  EXPECT_EQ(screen.GetLastStage(), "");
  // Longer than the 1.3 s of the banner, so its curves stand at their last keys: size 1, offset 0
  // and alpha 1.
  Run(screen, 2.0f, 0.01f);
  _log->Clear();
  screen.Draw();
  std::vector<Drawn> drawn = Drawing();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_NEAR(drawn[0].left, 400.0f - samples::STATISTIC_BANNER_WIDTH / 2, 0.5f);
  // The banner is centred on its point, and y grows upwards, so its lower edge is half its height
  // below 480.
  EXPECT_NEAR(drawn[0].bottom, 480.0f - samples::STATISTIC_BANNER_HEIGHT / 2, 0.5f);
  EXPECT_NEAR(drawn[0].right - drawn[0].left, samples::STATISTIC_BANNER_WIDTH, 0.5f);
  EXPECT_EQ(drawn[0].color >> 24, 255u);
  // Still blocked: the chain has not started.
  EXPECT_EQ(screen.GetLastStage(), "");
}

// The banner's pause and show are flares, whose progress is a share of their time; its place is a
// screen point. Each is told when the screen is read.
TEST_F(StatisticScreenTest, ABannerWhoseTimesOrPlaceCannotBeUsedIsToldWhenTheScreenIsRead) {
  const std::string alpha = Curve("alpha", {{0.0f, 0.0f}, {1.0f, 1.0f}});
  const std::string attribute = "Error: The attribute ";
  // Each row spoils one attribute and leaves the others usable, so the message can only be about
  // that one. A break of 0 is within its range, while a pause or a time needs at least 0.001; the
  // third row's time is above zero and still too small.
  const struct {
    const char* banner;
    std::string head;
  } rows[] = {
      {"x=\"400\" y=\"480\" pause=\"0.0\" break=\"0.4\" time=\"1.0\"",
       attribute + "\"pause\" of <main> is \"0.0\": it must be between 0.001 and 86400"},
      {"x=\"400\" y=\"480\" pause=\"0.3\" break=\"-0.4\" time=\"1.0\"",
       attribute + "\"break\" of <main> is \"-0.4\": it must be between 0 and 86400"},
      {"x=\"400\" y=\"480\" pause=\"0.3\" break=\"0.4\" time=\"1.401298e-045/0x00000001\"",
       attribute + "\"time\" of <main> is \"1.401298e-045/0x00000001\": it must be between 0.001 and 86400"},
      {"x=\"2147483647\" y=\"480\" pause=\"0.3\" break=\"0.4\" time=\"1.0\"",
       attribute + "\"x\" of <main> is \"2147483647\": it must be between -100000 and 100000"},
  };
  for (const auto& row : rows) {
    // The failure comes while the control is being created, when Build has already let go of the
    // earlier screen, so each row starts without one.
    EXPECT_EQ(testsupport::CaptureFailure([&] { Build(alpha, row.banner); }).Head(), row.head) << row.banner;
  }
}

// The element of the screen in the sample data's template.
WeakObjectSmartPointer<XmlElement> SampleScreenElement(ObjectSmartPointer<XmlElement>& file) {
  // The caller's pointer owns the parsed tree and the returned one is weak, so the result is
  // usable only as long as file is kept.
  file = testsupport::ParseElement(
      testsupport::ReadWholeFile(std::string(QUENBOR_SOURCE_DIR) + "/data/screens/parts/statistics.xml"));
  WeakObjectSmartPointer<XmlElement> children = file->GetFirstChildElement("children");
  for (WeakObjectSmartPointer<XmlElement> entry = children->GetFirstChildElement("Template"); entry != NULL;
       entry = entry->GetNextElement()) {
    if (entry->GetStringAttribute("templateName") == "RifFieldStatisticTemplate") {
      // The screen sits two levels down, in the children of the template's single control.
      WeakObjectSmartPointer<XmlElement> holder = entry->GetFirstChildElement()->GetFirstChildElement("children");
      return holder->GetFirstChildElement("RifGameFieldStatistic");
    }
  }
  // Empty when the file has no template of that name; the caller has to check before using it.
  return WeakObjectSmartPointer<XmlElement>();
}

TEST_F(StatisticScreenTest, TheSampleTemplateHoldsEveryPlaceholderAndRunsToItsEndWithAndWithoutCups) {
  for (const char* cup : {"Gold", "None"}) {
    // Both passes have golden and silver tiles, so every placeholder for tiles has something to
    // show, and only the cup row differs.
    SetResults({{cup, "None", "None"}, 4, 20});
    ObjectSmartPointer<XmlElement> file;
    WeakObjectSmartPointer<XmlElement> xe = SampleScreenElement(file);
    ASSERT_TRUE(xe != NULL);
    *_control = ObjectSmartPointer<Control>();
    *_control = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), xe);
    // Only the screen's own element must have been read, not the rest of the file.
    xe->CheckAllVisited();
    RifGameFieldStatistic& screen = *_control->DynamicCast<RifGameFieldStatistic>()._object;
    MessageServer::SendMessage("RifFieldStatistic", "continue");
    for (const DelayText& line : screen.GetTextBlock().lines) {
      EXPECT_EQ(line.text.find('%'), std::string::npos) << line.text;
    }
    // The caption of the total ends in a colon at the labels' column, on the total's own row: the row
    // after the cups, or after the time bonus without them.
    const std::vector<DelayText>& lines = screen.GetTextBlock().lines;
    // The total's amount is the last line, so its caption is the one before it, with or without
    // cups.
    const DelayText& caption = lines[lines.size() - 2];
    const DelayText& timeLabel = lines[5];
    EXPECT_EQ(caption.text, "Level money:");
    EXPECT_EQ(caption.x, timeLabel.x);
    EXPECT_EQ(caption.align, timeLabel.align);
    EXPECT_EQ(caption.y, screen.TotalY());
    // The rows are 52 apart here as well: with a cup the total is two rows below the time, 104,
    // and without one it takes the cups' place, 52 below.
    EXPECT_EQ(screen.TotalY(), timeLabel.y - (std::string(cup) == "Gold" ? 2 : 1) * 52);
    Run(screen, 3.0f, 0.02f);
    // The first click skips to the end of the chain, and only the second one is the answer that
    // goes to the field.
    Click(screen);
    EXPECT_EQ(screen.GetLastStage(), "first click") << cup;
    Click(screen);
    EXPECT_EQ(Field().back(), "StatButtonOk") << cup;
    Field().clear();
    // The other templates of the file were not read, so they are marked before the tree is
    // released at the end of the pass.
    file->MarkAllVisited();
  }
}

TEST_F(StatisticScreenTest, TheSampleDialogOpensTheScreenWhoseLastClickReachesTheFieldAndClosesOnHide) {
  ASSERT_EQ(::mkdir(_folder.File("screens").c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(_folder.File("screens/parts").c_str(), 0755), 0);
  for (const std::string part : {"statistics.xml", "statistics_dialog.xml"}) {
    _folder.Write("screens/parts/" + part,
                  testsupport::ReadWholeFile(std::string(QUENBOR_SOURCE_DIR) + "/data/screens/parts/" + part));
  }
  _overRecorder.reset();  // the template holds the real list of that name
  // The click hint tells the script that the level is settled, so that it saves.
  if (ScriptMap::luaState == nullptr) {
    ScriptMap::Open();
    // The bindings belong to the Lua state, so they are registered only when it is opened here.
    RegisterLuaBindings();
  }
  // Replaces the script's function with one that only notes its argument, which the test reads
  // back under "settled".
  ScriptMap::RunString("function LevelSettled(how) PermanentStorage.SetGlobalString('settled', how) end");
  SetResults({{"Silver", "None", "Bronze"}, 2, 9});
  // The first file holds the templates and the second the dialog that is told to instantiate one
  // of them.
  ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(
      "<ControlContainer><FixedAlphaControl alphaMul=\"1.0\"><position x=\"0\" y=\"0\"/><children>"
      "<XmlFileControl><position x=\"0\" y=\"0\"/><file name=\"screens\\parts\\statistics.xml\"/></XmlFileControl>"
      "<XmlFileControl><position x=\"0\" y=\"0\"/><file name=\"screens\\parts\\statistics_dialog.xml\"/>"
      "</XmlFileControl></children></FixedAlphaControl></ControlContainer>");
  ObjectSmartPointer<ControlContainer> root(new ControlContainer(xe));
  const std::string dialog = "Statistics modal dialog";
  MessageServer::SendMessage(dialog, "instantiate RifFieldStatisticTemplate");
  root->Update(0.05f);
  // After one frame the dialog may still be on its way in, so the test asks only that it is no
  // longer invisible; the second that follows lets it finish.
  EXPECT_NE(MessageServer::SendMessageReply(dialog, "get state"), "invisible");
  for (int frame = 0; frame < 20; ++frame) {
    root->Update(0.05f);
  }
  MessageServer::SendMessage("RifFieldStatistic", "continue");
  // 300 frames of 0.05 s are 15 s, time for the chain to reach its end without a click. The single
  // click below is then the last one and no fast-forward.
  for (int frame = 0; frame < 300; ++frame) {
    root->Update(0.05f);
  }
  EXPECT_EQ(MessageServer::SendMessageReply(dialog, "get state"), "showing");
  EXPECT_EQ(PermanentStorage::GetGlobalStringOrDef("settled", ""), "won");
  Field().clear();
  // The press enters at the root, so it has to find its way through the containers and the dialog
  // to the screen.
  root->MouseDown(400, 300);
  root->MouseUp(400, 300);
  EXPECT_EQ(Field(), std::vector<std::string>{"StatButtonOk"});
  MessageServer::SendMessage(dialog, "hide");
  for (int frame = 0; frame < 20; ++frame) {
    root->Update(0.05f);
  }
  EXPECT_EQ(MessageServer::SendMessageReply(dialog, "get state"), "invisible");
  // The controls go while the field's recorder and the XML they were made from still exist; the
  // fixture does not own this tree and would not release it.
  root = ObjectSmartPointer<ControlContainer>();
  xe->MarkAllVisited();
}

}  // namespace
}  // namespace match3test
