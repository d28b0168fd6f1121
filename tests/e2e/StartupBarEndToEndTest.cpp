// End-to-end run of the load screen: the start-up bar grows while the resources load, then the first screen shows.
#include <gtest/gtest.h>

#include <string>

#include "GameRunFixture.h"
#include "SamplePictures.h"

namespace {

using gamerun::Frame;
using gamerun::Near;
using gamerun::Rgb;

// The bar lies at x 200..599 and game y 288..311: window rows 288..311.
constexpr int BAR_X = 200, BAR_ROW = 599 - 300;
// Two frames of the load screen while the resource list loads.
constexpr int EARLY = 14, LATER = 30;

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
// the update made for the bar's own picture came before the load screen was there.
TEST_F(StartupBarEndToEndTest, TheBarGrowsAgainstTheLastStartUpThenTheFirstScreenFollows) {
  ASSERT_EQ(RunGame(Driven(std::string(gamerun::SKIP_SPLASH) + "1 close\n")), 0) << Log();
  const std::string stored = testsupport::ReadWholeFile(GameFile("Storage.xml"));
  const std::string totalHead = "<Variable name=\"Number of UpdateLoadScreen calls\" type=\"int\" value=\"";
  const size_t totalAt = stored.find(totalHead);
  ASSERT_NE(totalAt, std::string::npos) << stored;
  const int total = std::stoi(stored.substr(totalAt + totalHead.size()));
  ASSERT_GT(total, LATER + 1) << "the load screen lasts beyond the later frame";

  // The second start skips the splash and counts from the load screen. It loads what the first did: its
  // load screen's last frame, total - 2, lacks only the bar picture's update, and the first screen follows.
  const std::string drive = "screen splash\n1 down left\n2 up left\nscreen loading\n" + CaptureAt(EARLY, "early") +
                            CaptureAt(LATER, "later") + CaptureAt(total - 2, "last") +
                            CaptureAt(total - 1, "first") + std::to_string(total) + " close\n";
  ASSERT_EQ(RunGame(Driven(drive)), 0) << Log();

  const Frame early = Capture("early"), later = Capture("later"), last = Capture("last"), first = Capture("first");
  ASSERT_FALSE(early.rgb.empty() || later.rgb.empty() || last.rgb.empty() || first.rgb.empty());
  const int earlyLength = BarLength(early);
  const int laterLength = BarLength(later);
  EXPECT_GT(earlyLength, 0) << "the bar shows from its left end";
  EXPECT_GT(laterLength, earlyLength) << "the bar grows with the loading";
  EXPECT_LT(laterLength, samples::STARTUP_BAR_WIDTH) << "loading has not ended";
  // One update per frame, each a share of the stored total.
  EXPECT_EQ(earlyLength, SharedLength(EARLY + 1, total));
  EXPECT_EQ(laterLength, SharedLength(LATER + 1, total));
  EXPECT_EQ(BarLength(last), SharedLength(total - 1, total)) << "every loaded resource counts";
  // Past the bar's end the row stays clear.
  EXPECT_FALSE(Near(later.At(BAR_X + laterLength + 1, BAR_ROW), Rgb(samples::STARTUP_BAR_COLOR), 2));
  EXPECT_TRUE(Near(first.At(BAR_X + 100, BAR_ROW), Rgb(samples::BACKGROUND_DEEP_COLOR), 2)) << "the first screen";
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();
}

}  // namespace
