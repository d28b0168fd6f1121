// End-to-end run of the title screen: the logo's letters are not yet there as it opens, and stand in their bubbles after the show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameRunFixture.h"
#include "LogoPictures.h"

namespace {

using gamerun::CloseAt;
using gamerun::FRAMES_PER_SECOND;
using gamerun::Frame;
using gamerun::Near;
using gamerun::Rgb;

class LogoEndToEndTest : public gamerun::GameRunTest {};

// The title screen's third bubble, the "E": its lower-left corner stands at game position (292, 368)
// (the logo at (172, 380), the bubble's centre 152 right of it and 20 up, less half of its 64 pixels),
// and the letter is centred in it.
constexpr int BUBBLE_LEFT = 292, BUBBLE_BOTTOM = 368;
// Inside the letter's left bar, halfway up; in the bubble's fill right of the letter; in the glint.
constexpr int LETTER_PIXEL_X = 2, LETTER_PIXEL_Y = 19;
constexpr int FILL_X = 50, FILL_Y = 32;
constexpr int GLINT_X = 19, GLINT_Y = 47;

// The pixel of a frame at a point of the bubble.
std::vector<int> BubbleAt(const Frame& frame, int x, int y) { return frame.AtGame(BUBBLE_LEFT + x, BUBBLE_BOTTOM + y); }

TEST_F(LogoEndToEndTest, AfterTheShowTheLettersStandInTheirBubbles) {
  const samples::Picture letter = samples::LogoLetterPicture('E');
  ASSERT_EQ(samples::LOGO_LETTER_COLOR, letter.At(LETTER_PIXEL_X, LETTER_PIXEL_Y));
  // The letter's corner inside the bubble: the bubble's centre less half the letter's size.
  const int letterX = samples::LOGO_BUBBLE_SIZE / 2 - letter.width / 2 + LETTER_PIXEL_X;
  const int letterY = samples::LOGO_BUBBLE_SIZE / 2 - letter.height / 2 + LETTER_PIXEL_Y;

  // The menu's "Title" button; the title screen's first frame, and its frame five seconds on, when the
  // three-second show is over.
  const int shownFrame = 5 * FRAMES_PER_SECOND;
  std::string drive = gamerun::ToTheSample("title") + CaptureAt(1, "rising") +
                      CaptureAt(shownFrame, "shown") + CloseAt(shownFrame + 1);
  ASSERT_EQ(RunGame(Driven(drive)), 0) << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();

  Frame rising = Capture("rising");
  Frame shown = Capture("shown");
  ASSERT_FALSE(rising.rgb.empty() || shown.rgb.empty());
  const std::vector<int> ink = Rgb(samples::LOGO_LETTER_COLOR);
  const std::vector<int> fill = Rgb(samples::LOGO_BUBBLE_COLOR);
  EXPECT_FALSE(Near(BubbleAt(rising, letterX, letterY), ink, 8)) << "the third bubble has not risen yet";
  EXPECT_FALSE(Near(BubbleAt(rising, FILL_X, FILL_Y), fill, 8));
  EXPECT_TRUE(Near(BubbleAt(shown, letterX, letterY), ink, 2));
  EXPECT_TRUE(Near(BubbleAt(shown, FILL_X, FILL_Y), fill, 2));
  EXPECT_TRUE(Near(BubbleAt(shown, GLINT_X, GLINT_Y), Rgb(samples::LOGO_GLINT_COLOR), 2));
}

}  // namespace
