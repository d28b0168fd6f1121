// End-to-end run of the load screen: the title over the water, the start-up bar growing in its trough while the
// resources load, then the first screen.
#include <gtest/gtest.h>

#include <string>

#include "GameRunFixture.h"
#include "SamplePictures.h"
#include "StartupPictures.h"

namespace {

using gamerun::CloseAt;
using gamerun::Frame;
using gamerun::Near;
using gamerun::Rgb;

// The bar lies at x 200..599 and game y 288..311.
constexpr int BAR_X = 200, BAR_Y = 300;
// Two frames of the load screen while the resource list loads.
constexpr int EARLY = 7, LATER = 15;
// The start-up list's pictures, each loaded with one load-screen turn before the load screen is there: the
// title, the trough and the bar.
constexpr int STARTUP_PICTURES = 3;
// At the fixed step a load-screen turn takes 20 ms of the game's clock, so the screen is drawn on the
// first turn and then on every second one, when a thirtieth of a second has passed since the last drawing.
constexpr int TURNS_PER_DRAWING = 2;
// Where the title picture stands, its lower-left corner in game coordinates.
constexpr int TITLE_X = 160, TITLE_Y = 370;

// How many of the title picture's opaque pixels the frame does not show in their colour.
int TitleMisses(const Frame& frame) {
  const samples::Picture title = samples::StartupTitlePicture();
  int misses = 0;
  for (int y = 0; y < title.height; ++y) {
    for (int x = 0; x < title.width; ++x) {
      const uint32_t pixel = title.At(x, y);
      if (pixel >> 24 != 0 && !Near(frame.AtGame(TITLE_X + x, TITLE_Y + y), Rgb(pixel), 2)) {
        ++misses;
      }
    }
  }
  return misses;
}

// How far the bar reaches from its left end along the row, in pixels.
int BarLength(const Frame& frame) {
  int length = 0;
  while (length < samples::STARTUP_BAR_WIDTH &&
         Near(frame.AtGame(BAR_X + length, BAR_Y), Rgb(samples::STARTUP_BAR_COLOR), 2)) {
    ++length;
  }
  return length;
}

// The bar's length after the given number of load-screen updates, each a share of the total.
int SharedLength(int updates, int total) { return updates * samples::STARTUP_BAR_WIDTH / total; }

// The updates a frame of the load screen shows, by its bar's length: with fewer updates in all than the bar
// has pixels, each number of updates has a length of its own.
int UpdatesShown(int length, int total) {
  int updates = 0;
  while (SharedLength(updates, total) < length) {
    ++updates;
  }
  return updates;
}

class StartupBarEndToEndTest : public gamerun::GameRunTest {};

// A first start has no stored total, so its bar is full at once; it stores the total that the second
// start measures its bar against. Each turn of the load screen updates its bar by a share of the total, and
// every TURNS_PER_DRAWING-th turn draws it: its frame 0 shows the first or the first few updates, and each
// later frame TURNS_PER_DRAWING more. The turns made for the start-up list's own pictures came before the
// load screen was there.
TEST_F(StartupBarEndToEndTest, TheBarGrowsAgainstTheLastStartUpThenTheFirstScreenFollows) {
  ASSERT_EQ(RunGame(Driven(gamerun::TO_THE_GALLERY + CloseAt(1))), 0) << Log();
  const std::string totalText = StoredValue("Number of UpdateLoadScreen calls", gamerun::GLOBALS);
  ASSERT_NE(totalText, "") << Storage();
  EXPECT_EQ(StoredType("Number of UpdateLoadScreen calls", gamerun::GLOBALS), "int");
  const int total = std::stoi(totalText);
  const int loadScreenTurns = total - STARTUP_PICTURES;
  ASSERT_LT(total, samples::STARTUP_BAR_WIDTH) << "each update lengthens the bar";
  // The load screen's last frame, for each number of updates its frame 0 may show; the frame after it is
  // the first screen's.
  const auto lastFrame = [&](int firstUpdates) { return (loadScreenTurns - firstUpdates) / TURNS_PER_DRAWING; };
  const int lastEarliest = lastFrame(TURNS_PER_DRAWING), lastLatest = lastFrame(1);
  ASSERT_GT(lastEarliest, LATER) << "the load screen lasts beyond the later frame";

  // The second start skips the splash and counts from the load screen. It loads what the first did.
  std::string drive = gamerun::ScreenShown("splash") + gamerun::Press(1) + gamerun::Release(2) +
                      gamerun::ScreenShown("loading") + CaptureAt(1, "frame1") + CaptureAt(EARLY, "early") +
                      CaptureAt(LATER, "later");
  for (int frame = lastEarliest; frame <= lastLatest + 1; ++frame) {
    drive += CaptureAt(frame, "frame" + std::to_string(frame));
  }
  ASSERT_EQ(RunGame(Driven(drive + CloseAt(total))), 0) << Log();

  const Frame frame1 = Capture("frame1"), early = Capture("early"), later = Capture("later");
  ASSERT_FALSE(frame1.rgb.empty() || early.rgb.empty() || later.rgb.empty());
  const int firstUpdates = UpdatesShown(BarLength(frame1), total) - TURNS_PER_DRAWING;
  ASSERT_GE(firstUpdates, 1) << "the bar shows from the load screen's first frame";
  ASSERT_LE(firstUpdates, TURNS_PER_DRAWING);
  const int last = lastFrame(firstUpdates);
  const Frame lastOne = Capture("frame" + std::to_string(last)), first = Capture("frame" + std::to_string(last + 1));
  ASSERT_FALSE(lastOne.rgb.empty() || first.rgb.empty());
  const int earlyLength = BarLength(early);
  const int laterLength = BarLength(later);
  EXPECT_LT(laterLength, samples::STARTUP_BAR_WIDTH) << "loading has not ended";
  // Every turn updates the bar by a share of the stored total, drawn or not.
  EXPECT_EQ(earlyLength, SharedLength(firstUpdates + EARLY * TURNS_PER_DRAWING, total));
  EXPECT_EQ(laterLength, SharedLength(firstUpdates + LATER * TURNS_PER_DRAWING, total));
  EXPECT_EQ(BarLength(lastOne), SharedLength(firstUpdates + last * TURNS_PER_DRAWING, total))
      << "every loaded resource counts";
  // Past the bar's end its trough shows.
  EXPECT_TRUE(Near(later.AtGame(BAR_X + laterLength + 1, BAR_Y), Rgb(samples::STARTUP_TROUGH_COLOR), 2));
  // The title stands over the main menu's water and sand.
  EXPECT_EQ(TitleMisses(early), 0);
  EXPECT_EQ(TitleMisses(lastOne), 0);
  EXPECT_TRUE(Near(early.AtGame(100, 200), Rgb(samples::BACKGROUND_DEEP_COLOR), 2));
  EXPECT_TRUE(Near(early.AtGame(100, 40), Rgb(samples::BACKGROUND_SAND_COLOR), 2));
  EXPECT_TRUE(Near(first.AtGame(BAR_X + 100, BAR_Y), Rgb(samples::BACKGROUND_DEEP_COLOR), 2)) << "the first screen";
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();
}

}  // namespace
