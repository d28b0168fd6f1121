// End-to-end run of the menu's layered animation: its fish move between read-backs and stay inside the window, and
// the little sea shows whole under the screen's top edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameRunFixture.h"
#include "SamplePictures.h"

namespace {

using gamerun::CloseAt;
using gamerun::Frame;
using gamerun::Near;
using gamerun::TO_THE_MENU;

// The animation's window on the screen, drawn 30 pixels left of and 20 below its own place: columns 40 to
// 339; rows from the top edge down to game y 500.
constexpr int WINDOW_LEFT = 40;
constexpr int WINDOW_RIGHT = 339;
constexpr int WINDOW_LOWEST_ROW = gamerun::WindowRow(500);

class LayeredAnimationEndToEndTest : public gamerun::GameRunTest {};

struct FishPixels {
  std::vector<std::pair<int, int>> inside;  // (column, row) inside the window
  int outside = 0;
  int topRow = 600;  // the highest row that shows any of it
};

// The pixels of the sea's fish or weed, by their colour.
FishPixels FindFish(const Frame& frame, uint32_t color = samples::MULT_FISH_COLOR) {
  const std::vector<int> rgb = {static_cast<int>(color >> 16 & 0xFF), static_cast<int>(color >> 8 & 0xFF),
                                static_cast<int>(color & 0xFF)};
  FishPixels fish;
  for (int row = 0; row < 600; ++row) {
    for (int x = 0; x < 800; ++x) {
      if (!Near(frame.At(x, row), rgb, 3)) {
        continue;
      }
      fish.topRow = std::min(fish.topRow, row);
      if (x >= WINDOW_LEFT && x <= WINDOW_RIGHT && row <= WINDOW_LOWEST_ROW) {
        fish.inside.emplace_back(x, row);
      } else {
        ++fish.outside;
      }
    }
  }
  return fish;
}

TEST_F(LayeredAnimationEndToEndTest, TheMenusFishSwimBetweenFramesInsideTheirWindow) {
  // The first screen's link to the menu, the pointer off every control, and the fish read back three
  // times 0.7 s apart.
  const int apart = 7 * gamerun::FRAMES_PER_SECOND / 10;
  std::string drive = TO_THE_MENU + gamerun::Move(1, 790, 299) + CaptureAt(10, "first") +
                      CaptureAt(10 + apart, "second") + CaptureAt(10 + 2 * apart, "third") + CloseAt(11 + 2 * apart);
  ASSERT_EQ(RunGame(Driven(drive)), 0) << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();

  std::vector<FishPixels> shots;
  for (const char* name : {"first", "second", "third"}) {
    Frame frame = Capture(name);
    ASSERT_FALSE(frame.rgb.empty()) << name;
    shots.push_back(FindFish(frame));
    EXPECT_GT(shots.back().inside.size(), 100u) << name << ": a fish is in sight";
    EXPECT_EQ(shots.back().outside, 0) << name << ": nothing of the fish outside the window";
    EXPECT_GT(shots.back().topRow, 0) << name << ": no fish cut by the screen's top edge";
    const FishPixels weed = FindFish(frame, samples::MULT_WEED_COLOR);
    EXPECT_GT(weed.inside.size(), 100u) << name << ": the weed is in sight";
    EXPECT_GT(weed.topRow, 0) << name << ": the weed's tips stand below the screen's top edge";
  }
  for (size_t i = 1; i < shots.size(); ++i) {
    EXPECT_NE(shots[i].inside, shots[i - 1].inside) << "the fish moved before read-back " << i;
  }
}

}  // namespace
