// End-to-end run of the aquarium screen: after a thousand frames every decoration of its living scenery stands in its place.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "GameRunFixture.h"
#include "OpeningDecorPictures.h"
#include "SceneryPictures.h"

namespace {

using gamerun::CloseAt;
using gamerun::Frame;
using gamerun::Near;
using gamerun::Rgb;

class AquariumSceneryEndToEndTest : public gamerun::GameRunTest {};

// The opaque colours of every picture whose path starts with prefix.
std::set<uint32_t> OpaqueColors(const samples::NamedPictures& pictures, const std::string& prefix) {
  std::set<uint32_t> colors;
  for (const auto& picture : pictures) {
    if (picture.first.rfind(prefix, 0) == 0) {
      for (uint32_t pixel : picture.second.pixels) {
        if (pixel >> 24 == 0xFF) {
          colors.insert(pixel);
        }
      }
    }
  }
  return colors;
}

// The pixels of a box of the screen (game coordinates, lower-left corner and size) that show one of the
// colours, give or take what the caustic light adds over them.
int PixelsOf(const Frame& frame, int left, int bottom, int width, int height, const std::set<uint32_t>& colors) {
  int count = 0;
  for (int y = bottom; y < bottom + height; ++y) {
    for (int x = left; x < left + width; ++x) {
      for (uint32_t color : colors) {
        if (Near(frame.AtGame(x, y), Rgb(color), 24)) {
          ++count;
          break;
        }
      }
    }
  }
  return count;
}

TEST_F(AquariumSceneryEndToEndTest, AfterAThousandFramesEveryDecorationStandsInItsPlace) {
  // The first screen's link to the menu of samples, its button "Aquarium", then a thousand frames of the
  // screen.
  const std::string drive = gamerun::TO_THE_AQUARIUM +
                            CaptureAt(1000, "tank") + CloseAt(1001);
  ASSERT_EQ(RunGame(Driven(drive)), 0) << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();
  const Frame tank = Capture("tank");
  ASSERT_FALSE(tank.rgb.empty());

  // The crab's rock and the mill's rim keep their colours; the decorations that open and shut show
  // some frame of theirs at the places the part file gives them.
  EXPECT_EQ(tank.AtGame(687, 34), Rgb(samples::CRAB_ROCK_COLOR));
  EXPECT_EQ(tank.AtGame(767, 41), Rgb(samples::MILL_COLOR));
  const samples::NamedPictures decor = samples::OpeningDecorPictures();
  const struct {
    const char* prefix;
    int left, bottom, width, height;
  } places[] = {{"opening_decor/shell", 200, 18, 64, 40},
                {"opening_decor/chest", 520, 16, 64, 56},
                {"opening_decor/helmet", 420, 20, 64, 64},
                {"opening_decor/diver", 300, 22, 48, 64}};
  for (const auto& place : places) {
    EXPECT_GT(PixelsOf(tank, place.left, place.bottom, place.width, place.height, OpaqueColors(decor, place.prefix)), 200)
        << place.prefix;
  }
}

}  // namespace
