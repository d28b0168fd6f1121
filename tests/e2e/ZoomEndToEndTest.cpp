// End-to-end run of the zoom, fade and turn screen: clicks reach the zoomed and the turned buttons where they are drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameRunFixture.h"
#include "SamplePictures.h"

namespace {

using gamerun::CloseAt;
using gamerun::Frame;
using gamerun::Near;
using gamerun::Rgb;

class ZoomEndToEndTest : public gamerun::GameRunTest {};

// Game positions. The zoom stands at (60, 300) at 1.5 with its "Smaller" button
// at its own position: the click lands on the enlarged button beyond the button's plain size, and a
// pixel of the enlarged part turns to water once the zoom is back at 1. The turned button stands on
// its end about (540, 270): the click lands on its drawn upper half, above where it would lie flat,
// and it fades in the atlas at (640, 120).
constexpr int SMALLER_X = 220, SMALLER_Y = 340;
constexpr int ENLARGED_X = 220, ENLARGED_Y = 320;
constexpr int PLAIN_X = 75, PLAIN_Y = 310;
constexpr int TURNED_X = 540, TURNED_Y = 320;
constexpr int TURNED_PIXEL_X = 540, TURNED_PIXEL_Y = 315;
constexpr int FLAT_X = 590, FLAT_Y = 280;
constexpr int FADED_X = 645, FADED_Y = 125;

TEST_F(ZoomEndToEndTest, TheZoomedAndTheTurnedButtonsTakeClicksWhereTheyAreDrawn) {
  // The zoom goes back to 1 and the picture fades in within half a second of their clicks; the button's
  // looks cross-fade in sevenths of a second.
  std::string drive = gamerun::ToTheSample("zoom") +
                      CaptureAt(18, "screen") + gamerun::Click(28, SMALLER_X, SMALLER_Y) + CaptureAt(70, "shrunk") +
                      gamerun::Click(80, TURNED_X, TURNED_Y) + CaptureAt(122, "faded") + CloseAt(123);
  ASSERT_EQ(RunGame(Driven(drive)), 0) << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();

  Frame screen = Capture("screen");
  Frame shrunk = Capture("shrunk");
  Frame faded = Capture("faded");
  ASSERT_FALSE(screen.rgb.empty() || shrunk.rgb.empty() || faded.rgb.empty());
  const std::vector<int> water = Rgb(samples::BACKGROUND_DEEP_COLOR);
  const std::vector<int> normal = Rgb(samples::BUTTON_NORMAL_COLOR);

  EXPECT_TRUE(Near(screen.AtGame(ENLARGED_X, ENLARGED_Y), normal, 2)) << "the enlarged button";
  EXPECT_TRUE(Near(screen.AtGame(TURNED_PIXEL_X, TURNED_PIXEL_Y), normal, 2)) << "the turned button";
  EXPECT_TRUE(Near(screen.AtGame(FLAT_X, FLAT_Y), water, 2)) << "where the button would lie flat";
  EXPECT_TRUE(Near(screen.AtGame(FADED_X, FADED_Y), water, 2)) << "the picture before its fade";

  EXPECT_TRUE(Near(shrunk.AtGame(ENLARGED_X, ENLARGED_Y), water, 2)) << "the zoom is back at 1";
  EXPECT_TRUE(Near(shrunk.AtGame(PLAIN_X, PLAIN_Y), normal, 2)) << "the button at its plain size";
  EXPECT_TRUE(Near(shrunk.AtGame(FADED_X, FADED_Y), water, 2));

  EXPECT_TRUE(Near(faded.AtGame(TURNED_PIXEL_X, TURNED_PIXEL_Y), Rgb(samples::BUTTON_ACTIVE_COLOR), 2))
      << "the turned button under the mouse";
  EXPECT_TRUE(Near(faded.AtGame(FADED_X, FADED_Y), Rgb(samples::AtlasCellColor(0, 0)), 2)) << "the faded-in picture";
}

}  // namespace
