// End-to-end runs of the money screen: the display shows the player's money and counts up to what a developer's
// button earns; without developer mode no button there changes the money.
#include <gtest/gtest.h>

#include <string>

#include "DeveloperModeRun.h"
#include "GameRunFixture.h"

namespace {

using gamerun::CloseAt;
using gamerun::Frame;
using gamerun::InkColumns;

class MoneyEndToEndTest : public gamerun::DeveloperModeRun {};

// The rows of the display's text (drawn upwards from game y 400) and the button "Earn 100".
constexpr int TEXT_FIRST_ROW = gamerun::WindowRow(427), TEXT_LAST_ROW = gamerun::WindowRow(403);
constexpr int EARN_X = 260, EARN_Y = 300;

int InkWidth(const Frame& frame) {
  const std::pair<int, int> ink = InkColumns(frame, TEXT_FIRST_ROW, TEXT_LAST_ROW);
  return ink.second < ink.first ? 0 : ink.second - ink.first + 1;
}

TEST_F(MoneyEndToEndTest, TheDisplayShowsTheMoneyAndCountsUpToWhatTheButtonEarns) {
  // The first screen's link to the menu of samples, its button "Money", then a click on "Earn 100": the
  // count has only begun two frames later and has long ended after two seconds.
  std::string drive = gamerun::ToTheSample("money") + CaptureAt(5, "none") +
                      gamerun::ClickSampleButton(6, EARN_X, EARN_Y) + CaptureAt(10, "counting") +
                      CaptureAt(10 + 2 * gamerun::FRAMES_PER_SECOND, "counted") + CloseAt(120);
  ASSERT_EQ(RunGame(Driven(drive)), 0) << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();

  Frame none = Capture("none");
  Frame counting = Capture("counting");
  Frame counted = Capture("counted");
  ASSERT_FALSE(none.rgb.empty() || counting.rgb.empty() || counted.rgb.empty());
  // "$0" at first, centred on x 400.
  const std::pair<int, int> zero = InkColumns(none, TEXT_FIRST_ROW, TEXT_LAST_ROW);
  EXPECT_LT(zero.first, 400);
  EXPECT_GT(zero.second, 400);
  EXPECT_LT(InkWidth(none), 45);
  // Right after the click the count has only begun: one digit still, where the end shows three.
  EXPECT_EQ(InkWidth(counting), InkWidth(none));
  EXPECT_GT(InkWidth(counted), InkWidth(none) + 25);
  const std::pair<int, int> hundred = InkColumns(counted, TEXT_FIRST_ROW, TEXT_LAST_ROW);
  EXPECT_NEAR((hundred.first + hundred.second) / 2, 400, 3);
}

class MoneyPlayerEndToEndTest : public gamerun::GameRunTest {};

TEST_F(MoneyPlayerEndToEndTest, WithoutDeveloperModeTheScreenLeavesThePlayersMoneyAsItWas) {
  // A player who has earned 310. Clicks where the developer's "Earn 100" and "Spend 50" stand in
  // developer mode, each followed by a second for a count to run; then back to the menu, which saves.
  SeedDataFolder(false);
  std::string storage = Storage();
  ASSERT_TRUE(gamerun::AddPlayer(storage, "Player"));
  ASSERT_TRUE(gamerun::SetStoredVariable(storage, "Player", "Money", "int", "310"));
  WriteStorage(storage);
  constexpr int SPEND_X = 580, SPEND_Y = 300;
  const std::string drive = gamerun::ToTheSample("money") + gamerun::ClickSampleButton(6, EARN_X, EARN_Y) +
                            gamerun::ClickSampleButton(60, SPEND_X, SPEND_Y) + CaptureAt(110, "after") +
                            gamerun::ClickSampleButton(111, gamerun::MONEY_BACK_X, gamerun::MONEY_BACK_Y) +
                            gamerun::ScreenShown("menu") + CloseAt(5);
  ASSERT_EQ(RunGame(Driven(drive)), 0) << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();

  EXPECT_EQ(StoredValue("Money"), "310") << Storage();
  EXPECT_EQ(StoredType("Money"), "int");
  // The display shows "$310", centred on x 400, wider than the "$0" of a player without money.
  const Frame after = Capture("after");
  ASSERT_FALSE(after.rgb.empty());
  const std::pair<int, int> shown = InkColumns(after, TEXT_FIRST_ROW, TEXT_LAST_ROW);
  EXPECT_NEAR((shown.first + shown.second) / 2, 400, 3);
  EXPECT_GT(InkWidth(after), 45);
}

}  // namespace
