// End-to-end run of the load screen: the start-up bar grows while the resources load, then the first screen shows.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "GameRunFixture.h"
#include "SamplePictures.h"

namespace {

using gamerun::Frame;
using gamerun::Near;
using gamerun::Rgb;
using gamerun::SKIP_SPLASH;

// The bar lies at x 200..599 and game y 288..311: window rows 288..311.
constexpr int BAR_X = 200, BAR_ROW = 599 - 300;
// Two frames while the resource list loads, before the first screen's frame.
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

class StartupBarEndToEndTest : public gamerun::GameRunTest {};

// A first start has no stored total, so its bar is full at once; it stores the total that the second
// start measures its bar against.
TEST_F(StartupBarEndToEndTest, TheBarGrowsAgainstTheLastStartUpThenTheFirstScreenFollows) {
  ASSERT_EQ(RunGame(Driven(SKIP_SPLASH, 40)), 0) << Log();
  const std::string stored = testsupport::ReadWholeFile(GameFile("Storage.xml"));
  const std::string totalHead = "<Variable name=\"Number of UpdateLoadScreen calls\" type=\"int\" value=\"";
  const size_t totalAt = stored.find(totalHead);
  ASSERT_NE(totalAt, std::string::npos) << stored;
  const int total = std::stoi(stored.substr(totalAt + totalHead.size()));
  ASSERT_GT(total, gamerun::LoadingFrames()) << "every loaded resource counts";

  std::map<std::string, std::string> variables = Driven(SKIP_SPLASH, 46);
  variables["QUENBOR_CAPTURE"] = std::to_string(EARLY) + ":" + _home.File("early.ppm") + "," +
                                 std::to_string(LATER) + ":" + _home.File("later.ppm") + ",45:" + _home.File("first.ppm");
  ASSERT_EQ(RunGame(variables), 0) << Log();

  const Frame early = Capture("early"), later = Capture("later"), first = Capture("first");
  ASSERT_FALSE(early.rgb.empty() || later.rgb.empty() || first.rgb.empty());
  const int earlyLength = BarLength(early);
  const int laterLength = BarLength(later);
  EXPECT_GT(earlyLength, 0) << "the bar shows from its left end";
  EXPECT_GT(laterLength, earlyLength) << "the bar grows with the loading";
  EXPECT_LT(laterLength, samples::STARTUP_BAR_WIDTH) << "loading has not ended";
  // One update per frame between the two, each a share of the stored total.
  const int step = samples::STARTUP_BAR_WIDTH / total + 1;
  EXPECT_NEAR(laterLength - earlyLength, (LATER - EARLY) * samples::STARTUP_BAR_WIDTH / total, step);
  // Past the bar's end the row stays clear.
  EXPECT_FALSE(Near(later.At(BAR_X + laterLength + 1, BAR_ROW), Rgb(samples::STARTUP_BAR_COLOR), 2));
  EXPECT_TRUE(Near(first.At(BAR_X + 100, BAR_ROW), Rgb(samples::BACKGROUND_DEEP_COLOR), 2)) << "the first screen";
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();
}

}  // namespace
