// End-to-end run of the money screen: the display shows the player's money and counts up to what a button earns.
#include <gtest/gtest.h>

#include <string>

#include "GameRunFixture.h"

namespace {

using gamerun::CLICK_TO_MENU;
using gamerun::Frame;
using gamerun::InkColumns;
using gamerun::SKIP_SPLASH;

class MoneyEndToEndTest : public gamerun::GameRunTest {};

// The rows of the display's text (drawn upwards from game y 400) and the button "Earn 100".
constexpr int TEXT_FIRST_ROW = 599 - 427, TEXT_LAST_ROW = 599 - 403;
constexpr int EARN_X = 260, EARN_Y = 300;

int InkWidth(const Frame& frame) {
  const std::pair<int, int> ink = InkColumns(frame, TEXT_FIRST_ROW, TEXT_LAST_ROW);
  return ink.second < ink.first ? 0 : ink.second - ink.first + 1;
}

TEST_F(MoneyEndToEndTest, TheDisplayShowsTheMoneyAndCountsUpToWhatTheButtonEarns) {
  std::string drive = std::string(SKIP_SPLASH) + "40 " + CLICK_TO_MENU + "41 down left\n42 up left\n" +
                      gamerun::ClickMenuButton(60, 260, 110) + gamerun::ClickMenuButton(72, EARN_X, EARN_Y) +
                      "78 wait 1200\n79 wait 600\n";
  std::map<std::string, std::string> variables = Driven(drive, 84);
  variables["QUENBOR_CAPTURE"] =
      "70:" + _home.File("none.ppm") + ",75:" + _home.File("counting.ppm") + ",82:" + _home.File("counted.ppm");
  ASSERT_EQ(RunGame(variables), 0) << Log();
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

}  // namespace
