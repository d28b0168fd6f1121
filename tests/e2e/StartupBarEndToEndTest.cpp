// End-to-end run of the load screen: the title over the water, the start-up bar growing in its trough while the
// resources load, then the first screen.
#include <gtest/gtest.h>

#include <string>

#include "GameRunFixture.h"
#include "SamplePictures.h"
#include "StartupPictures.h"

namespace {

using gamerun::Frame;
using gamerun::Near;
using gamerun::Rgb;

// The bar lies at x 200..599 and game y 288..311: window rows 288..311.
constexpr int BAR_X = 200, BAR_ROW = 599 - 300;
// Two frames of the load screen while the resource list loads.
constexpr int EARLY = 14, LATER = 30;
// The start-up list's pictures, each loaded with one update before the load screen is there: the backdrop,
// the title, the trough and the bar.
constexpr int STARTUP_PICTURES = 4;
// Where the title picture stands, its lower-left corner in game coordinates.
constexpr int TITLE_X = 160, TITLE_Y = 370;

// How many of the title picture's opaque pixels the frame does not show in their colour.
int TitleMisses(const Frame& frame) {
  const samples::Picture title = samples::StartupTitlePicture();
  int misses = 0;
  for (int y = 0; y < title.height; ++y) {
    for (int x = 0; x < title.width; ++x) {
      const uint32_t pixel = title.At(x, y);
      if (pixel >> 24 != 0 && !Near(frame.At(TITLE_X + x, 599 - (TITLE_Y + y)), Rgb(pixel), 2)) {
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
         Near(frame.At(BAR_X + length, BAR_ROW), Rgb(samples::STARTUP_BAR_COLOR), 2)) {
    ++length;
  }
  return length;
}

// The bar's length after the given number of load-screen updates, each a share of the total.
int SharedLength(int updates, int total) { return updates * samples::STARTUP_BAR_WIDTH / total; }

class StartupBarEndToEndTest : public gamerun::GameRunTest {};

// A first start has no stored total, so its bar is full at once; it stores the total that the second
// start measures its bar against. The load screen's frame k shows k + 1 updates (its frame 0 the first);
// the updates made for the start-up list's own pictures came before the load screen was there.
TEST_F(StartupBarEndToEndTest, TheBarGrowsAgainstTheLastStartUpThenTheFirstScreenFollows) {
  ASSERT_EQ(RunGame(Driven(std::string(gamerun::SKIP_SPLASH) + "1 close\n")), 0) << Log();
  const std::string stored = testsupport::ReadWholeFile(GameFile("Storage.xml"));
  const std::string totalHead = "<Variable name=\"Number of UpdateLoadScreen calls\" type=\"int\" value=\"";
  const size_t totalAt = stored.find(totalHead);
  ASSERT_NE(totalAt, std::string::npos) << stored;
  const int total = std::stoi(stored.substr(totalAt + totalHead.size()));
  ASSERT_GT(total, LATER + 1) << "the load screen lasts beyond the later frame";

  // The second start skips the splash and counts from the load screen. It loads what the first did: its
  // load screen's last frame lacks only the start-up pictures' updates, and the first screen follows.
  const int last = total - STARTUP_PICTURES - 1;
  const std::string drive = "screen splash\n1 down left\n2 up left\nscreen loading\n" + CaptureAt(EARLY, "early") +
                            CaptureAt(LATER, "later") + CaptureAt(last, "last") + CaptureAt(last + 1, "first") +
                            std::to_string(total) + " close\n";
  ASSERT_EQ(RunGame(Driven(drive)), 0) << Log();

  const Frame early = Capture("early"), later = Capture("later"), lastFrame = Capture("last"), first = Capture("first");
  ASSERT_FALSE(early.rgb.empty() || later.rgb.empty() || lastFrame.rgb.empty() || first.rgb.empty());
  const int earlyLength = BarLength(early);
  const int laterLength = BarLength(later);
  EXPECT_GT(earlyLength, 0) << "the bar shows from its left end";
  EXPECT_GT(laterLength, earlyLength) << "the bar grows with the loading";
  EXPECT_LT(laterLength, samples::STARTUP_BAR_WIDTH) << "loading has not ended";
  // One update per frame, each a share of the stored total.
  EXPECT_EQ(earlyLength, SharedLength(EARLY + 1, total));
  EXPECT_EQ(laterLength, SharedLength(LATER + 1, total));
  EXPECT_EQ(BarLength(lastFrame), SharedLength(last + 1, total)) << "every loaded resource counts";
  // Past the bar's end its trough shows.
  EXPECT_TRUE(Near(later.At(BAR_X + laterLength + 1, BAR_ROW), Rgb(samples::STARTUP_TROUGH_COLOR), 2));
  // The title stands over the main menu's water and sand.
  EXPECT_EQ(TitleMisses(early), 0);
  EXPECT_EQ(TitleMisses(lastFrame), 0);
  EXPECT_TRUE(Near(early.At(100, 599 - 200), Rgb(samples::BACKGROUND_DEEP_COLOR), 2));
  EXPECT_TRUE(Near(early.At(100, 599 - 40), Rgb(samples::BACKGROUND_SAND_COLOR), 2));
  EXPECT_TRUE(Near(first.At(BAR_X + 100, BAR_ROW), Rgb(samples::BACKGROUND_DEEP_COLOR), 2)) << "the first screen";
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();
}

}  // namespace
