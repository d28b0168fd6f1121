// End-to-end run of the drag and effects screen: fireworks show in the pixels and a dragged piece lands on its frame.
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

class EffectsEndToEndTest : public gamerun::GameRunTest {};

// The fireworks' rectangle, with room above for the sparks and short of the text "Flash the text" at its
// right, in window columns and rows; spark pixels are bright and warm where the
// water is dark.
constexpr int FIREWORKS_LEFT = 30, FIREWORKS_RIGHT = 380, FIREWORKS_TOP = 90, FIREWORKS_BOTTOM = 290;
int SparkPixels(const Frame& frame) {
  int count = 0;
  for (int row = FIREWORKS_TOP; row <= FIREWORKS_BOTTOM; ++row) {
    for (int x = FIREWORKS_LEFT; x <= FIREWORKS_RIGHT; ++x) {
      const std::vector<int> pixel = frame.At(x, row);
      count += pixel[0] > 150 && pixel[1] > 120 ? 1 : 0;
    }
  }
  return count;
}

// The first piece (game 80..119 x 170..209) taken at its middle and the middle of the frame
// (game 300..399 x 160..259), where the piece is let go.
constexpr int PIECE_X = 100, PIECE_Y = 190;
constexpr int TARGET_X = 350, TARGET_Y = 210;

TEST_F(EffectsEndToEndTest, FireworksBurstOnTheScreenAndADraggedPieceLandsInsideTheFrame) {
  // The menu's button "Effects": a burst stands at its brightest in the screen's frame 20 and has died
  // away by frame 50, before the next one. Then the first piece is dragged onto the frame.
  std::string drive = gamerun::ToTheSample("effects") +
                      CaptureAt(20, "screen") + gamerun::Move(25, PIECE_X, PIECE_Y) + gamerun::Press(26) +
                      gamerun::Move(27, 200, 199) + gamerun::Move(28, TARGET_X, TARGET_Y) + gamerun::Release(29) +
                      CaptureAt(50, "dropped") + CloseAt(55);
  // The bursts come at random pauses: with this seed the next one starts after frame 50.
  std::map<std::string, std::string> variables = Driven(drive);
  variables["QUENBOR_SEED"] = "3";
  ASSERT_EQ(RunGame(variables), 0) << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();

  Frame screen = Capture("screen");
  Frame dropped = Capture("dropped");
  ASSERT_FALSE(screen.rgb.empty());
  ASSERT_FALSE(dropped.rgb.empty());
  EXPECT_GT(SparkPixels(screen), 1000) << "a burst of sparks";
  EXPECT_EQ(SparkPixels(dropped), 0) << "the burst has died away";

  const std::vector<int> piece = Rgb(samples::DRAG_PIECE_COLOR);
  EXPECT_TRUE(Near(screen.AtGame(PIECE_X, PIECE_Y), piece, 2)) << "the piece at its place";
  EXPECT_FALSE(Near(screen.AtGame(TARGET_X, TARGET_Y), piece, 2)) << "the empty frame";
  EXPECT_TRUE(Near(dropped.AtGame(TARGET_X, TARGET_Y), piece, 2)) << "the piece inside the frame";
  EXPECT_FALSE(Near(dropped.AtGame(PIECE_X, PIECE_Y), piece, 2)) << "its old place is empty";
}

}  // namespace
