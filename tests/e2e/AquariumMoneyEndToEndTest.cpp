// End-to-end run of the aquarium screen's money: the display shows the player's money and counts up to what the script adds.
#include <gtest/gtest.h>

#include <string>

#include "DeveloperModeRun.h"
#include "GameRunFixture.h"

namespace {

using gamerun::CloseAt;
using gamerun::Frame;

class AquariumMoneyEndToEndTest : public gamerun::DeveloperModeRun {};

// The rows of the money's text, drawn upwards from game y 555 and centred on x 680, and the columns
// right of the indicators and the title; the text is white over the blue water, whiter than the
// zebrafish's stripes (240 in each channel). The first visit's fish dive in from the top edge: two seconds
// in they are down, and the run looks at the text from then on.
constexpr int TEXT_FIRST_ROW = gamerun::WindowRow(582), TEXT_LAST_ROW = gamerun::WindowRow(558);
constexpr int TEXT_FIRST_COLUMN = 560;
// The aquarium screen's frame when the fish are down, and the first frame that shows a step of the count,
// three frames after the release of the click that follows.
constexpr int DOWN_FRAME = 2 * gamerun::FRAMES_PER_SECOND;
constexpr int COUNTING_FRAME = DOWN_FRAME + 6;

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
  // The first screen's link to the menu of samples, its button "Aquarium", then a click on "Earn 100": the
  // count has long ended two seconds after its first step.
  const std::string drive =
      gamerun::TO_THE_AQUARIUM + CaptureAt(DOWN_FRAME, "none") +
      gamerun::ClickSampleButton(DOWN_FRAME + 1, gamerun::AQUARIUM_EARN_X, gamerun::AQUARIUM_EARN_Y) +
      CaptureAt(COUNTING_FRAME, "counting") +
      CaptureAt(COUNTING_FRAME + 2 * gamerun::FRAMES_PER_SECOND, "counted") +
      CloseAt(COUNTING_FRAME + 2 * gamerun::FRAMES_PER_SECOND + 1);
  ASSERT_EQ(RunGame(Driven(drive)), 0) << Log();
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
  // Right after the click the count has only begun: past "$0", short of the three digits of its end.
  EXPECT_GT(TextWidth(counting), TextWidth(none));
  EXPECT_LT(TextWidth(counting), TextWidth(counted));
  EXPECT_GT(TextWidth(counted), TextWidth(none) + 25);
  const std::pair<int, int> hundred = TextColumns(counted);
  EXPECT_NEAR((hundred.first + hundred.second) / 2, 680, 3);
}

}  // namespace
