// End-to-end run of the aquarium screen's money: the display shows the player's money and counts up to what the script adds.
#include <gtest/gtest.h>

#include <string>

#include "GameRunFixture.h"

namespace {

using gamerun::CLICK_TO_MENU;
using gamerun::Frame;
using gamerun::SKIP_SPLASH;

class AquariumMoneyEndToEndTest : public gamerun::GameRunTest {};

// The rows of the money's text, drawn upwards from game y 555 and centred on x 680, and the columns
// right of the indicators and the title; the text is white over the blue water. The first visit's fish
// dive in from the top edge meanwhile: the run waits until they are down (DiveWaits), and the zebrafish's stripes
// (240 in each channel) are not taken for the text.
constexpr int TEXT_FIRST_ROW = 599 - 582, TEXT_LAST_ROW = 599 - 558;
constexpr int TEXT_FIRST_COLUMN = 560;
// The menu's "Aquarium" button and the screen's "Earn 100" button, which runs the script's EarnMoney.
constexpr int AQUARIUM_X = 620, AQUARIUM_Y = 170;
constexpr int EARN_X = 660, EARN_Y = 470;

// Frames of a tenth of a second or more, the most a fish's step takes, so that the first visit's fish
// have dived in before the first capture.
std::string DiveWaits() {
  std::string waits;
  for (int frame : {61, 62, 63, 64, 65, 67, 68, 69}) {
    waits += std::to_string(frame) + " wait 150\n";
  }
  return waits;
}

// The first and last column of the text's white, or an empty pair.
std::pair<int, int> TextColumns(const Frame& frame) {
  int left = 800, right = -1;
  for (int y = TEXT_FIRST_ROW; y <= TEXT_LAST_ROW; ++y) {
    for (int x = TEXT_FIRST_COLUMN; x < 800; ++x) {
      const std::vector<int> pixel = frame.At(x, y);
      if (pixel[0] > 245 && pixel[1] > 245 && pixel[2] > 245) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  }
  return {left, right};
}

int TextWidth(const Frame& frame) {
  const std::pair<int, int> ink = TextColumns(frame);
  return ink.second < ink.first ? 0 : ink.second - ink.first + 1;
}

TEST_F(AquariumMoneyEndToEndTest, TheScreenShowsTheMoneyAndCountsUpToWhatTheScriptAdds) {
  std::string drive = std::string(SKIP_SPLASH) + "40 " + CLICK_TO_MENU + "41 down left\n42 up left\n" +
                      gamerun::ClickMenuButton(60, AQUARIUM_X, AQUARIUM_Y) + DiveWaits() + "66 wait 600\n" +
                      gamerun::ClickMenuButton(72, EARN_X, EARN_Y) + "78 wait 1200\n79 wait 600\n";
  std::map<std::string, std::string> variables = Driven(drive, 84);
  variables["QUENBOR_CAPTURE"] =
      "70:" + _home.File("none.ppm") + ",75:" + _home.File("counting.ppm") + ",82:" + _home.File("counted.ppm");
  ASSERT_EQ(RunGame(variables), 0) << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();

  Frame none = Capture("none");
  Frame counting = Capture("counting");
  Frame counted = Capture("counted");
  ASSERT_FALSE(none.rgb.empty() || counting.rgb.empty() || counted.rgb.empty());
  // "$0" at first, centred on x 680.
  const std::pair<int, int> zero = TextColumns(none);
  EXPECT_LT(zero.first, 680);
  EXPECT_GT(zero.second, 680);
  EXPECT_LT(TextWidth(none), 45);
  // Right after the click the count has only begun; at its end the display shows three digits.
  EXPECT_LT(TextWidth(counting), TextWidth(counted));
  EXPECT_GT(TextWidth(counted), TextWidth(none) + 25);
  const std::pair<int, int> hundred = TextColumns(counted);
  EXPECT_NEAR((hundred.first + hundred.second) / 2, 680, 3);
}

}  // namespace
