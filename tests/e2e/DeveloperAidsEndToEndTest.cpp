// End-to-end runs of the developer's aids: "Earn 100" on the aquarium, the shop and the money screen and the
// menu's frame count show only while settings.ini turns "dev" on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DeveloperModeRun.h"
#include "GameRunFixture.h"
#include "SamplePictures.h"

namespace {

using gamerun::CloseAt;
using gamerun::Frame;
using gamerun::TO_THE_MENU;

// A screen and a point of its developer's aid, in game coordinates: the "Earn 100" button's body beside
// its arrow, or the middle of the frame count's first digit.
struct Aid {
  const char* screen;
  std::string drive;  // from the start to the screen's first frame
  int x, y;
  std::vector<int> color;
};

const std::vector<Aid>& Aids() {
  static const std::vector<Aid> aids = {
      {"aquarium", gamerun::TO_THE_AQUARIUM, 680, 498, gamerun::Rgb(samples::BUTTON_NORMAL_COLOR)},
      {"shop",
       gamerun::TO_THE_AQUARIUM + gamerun::Click(20, gamerun::AQUARIUM_SHOP_X, gamerun::AQUARIUM_SHOP_Y) +
           gamerun::ScreenShown("shop"),
       680, 498, gamerun::Rgb(samples::BUTTON_NORMAL_COLOR)},
      {"money", gamerun::ToTheSample("money"), 280, 320, gamerun::Rgb(samples::BUTTON_NORMAL_COLOR)},
      // The count of the last second, "50" at the fixed step, right-aligned at x 790 near the bottom.
      {"menu", TO_THE_MENU, 762, 30, {255, 255, 255}},
  };
  return aids;
}

class DeveloperAidsEndToEndTest : public gamerun::DeveloperModeRun {
 protected:
  // The runs start in the sample's own settings until TurnDevOn.
  void SetUp() override {}
  void TurnDevOn() { gamerun::DeveloperModeRun::SetUp(); }
  // The aid's screen two seconds in, when the count has had its first second and the shop's panel is in.
  Frame Shown(const Aid& aid, const std::string& name) {
    EXPECT_EQ(RunGame(Driven(aid.drive + CaptureAt(2 * gamerun::FRAMES_PER_SECOND, name) +
                             CloseAt(2 * gamerun::FRAMES_PER_SECOND + 1))),
              0)
        << aid.screen << Log();
    EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();
    return Capture(name);
  }
};

TEST_F(DeveloperAidsEndToEndTest, TheDevelopersAidsShowOnlyInDeveloperMode) {
  for (const Aid& aid : Aids()) {
    Frame plain = Shown(aid, std::string(aid.screen) + "_plain");
    ASSERT_FALSE(plain.rgb.empty());
    EXPECT_FALSE(gamerun::Near(plain.AtGame(aid.x, aid.y), aid.color, 8)) << aid.screen;
  }
  TurnDevOn();
  for (const Aid& aid : Aids()) {
    Frame dev = Shown(aid, std::string(aid.screen) + "_dev");
    ASSERT_FALSE(dev.rgb.empty());
    EXPECT_TRUE(gamerun::Near(dev.AtGame(aid.x, aid.y), aid.color, 8)) << aid.screen;
  }
}

}  // namespace
