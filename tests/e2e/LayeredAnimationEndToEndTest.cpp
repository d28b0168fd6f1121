// End-to-end run of the menu's layered animation: its fish move between read-backs and stay inside the window.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "GameRunFixture.h"
#include "SamplePictures.h"

namespace {

using gamerun::CLICK_TO_MENU;
using gamerun::Frame;
using gamerun::Near;
using gamerun::SKIP_SPLASH;

// The animation's window on the screen: columns 70 to 369; rows from the top edge down to game y 520.
constexpr int WINDOW_LEFT = 70;
constexpr int WINDOW_RIGHT = 369;
constexpr int WINDOW_LOWEST_ROW = 599 - 520;

class LayeredAnimationEndToEndTest : public gamerun::GameRunTest {
 protected:
  Frame Load(const std::string& name) {
    Frame frame;
    EXPECT_TRUE(frame.Load(_home.File(name + ".ppm"))) << name;
    return frame;
  }
};

struct FishPixels {
  std::vector<std::pair<int, int>> inside;  // (column, row) inside the window
  int outside = 0;
};

FishPixels FindFish(const Frame& frame) {
  const uint32_t color = samples::MULT_FISH_COLOR;
  const std::vector<int> rgb = {static_cast<int>(color >> 16 & 0xFF), static_cast<int>(color >> 8 & 0xFF),
                                static_cast<int>(color & 0xFF)};
  FishPixels fish;
  for (int row = 0; row < 600; ++row) {
    for (int x = 0; x < 800; ++x) {
      if (!Near(frame.At(x, row), rgb, 3)) {
        continue;
      }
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
  std::map<std::string, std::string> variables =
      Driven(std::string(SKIP_SPLASH) + "40 " + CLICK_TO_MENU + "41 down left\n42 up left\n" +
                 "50 move 790 300\n52 wait 700\n55 wait 700\n58 wait 700\n",
             64);
  variables["QUENBOR_CAPTURE"] =
      "53:" + _home.File("first.ppm") + ",56:" + _home.File("second.ppm") + ",60:" + _home.File("third.ppm");
  ASSERT_EQ(RunGame(variables), 0) << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();

  std::vector<FishPixels> shots;
  for (const char* name : {"first", "second", "third"}) {
    Frame frame = Load(name);
    ASSERT_FALSE(frame.rgb.empty()) << name;
    shots.push_back(FindFish(frame));
    EXPECT_GT(shots.back().inside.size(), 100u) << name << ": a fish is in sight";
    EXPECT_EQ(shots.back().outside, 0) << name << ": nothing of the fish outside the window";
  }
  for (size_t i = 1; i < shots.size(); ++i) {
    EXPECT_NE(shots[i].inside, shots[i - 1].inside) << "the fish moved before read-back " << i;
  }
}

}  // namespace
