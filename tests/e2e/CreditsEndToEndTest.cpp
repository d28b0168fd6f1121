// End-to-end run of the credits screen: the menu with its frame count opens it, and its picture rises inside its
// frame, never over the sand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DeveloperModeRun.h"
#include "GameRunFixture.h"
#include "SamplePictures.h"

namespace {

using gamerun::CloseAt;
using gamerun::FRAMES_PER_SECOND;
using gamerun::Frame;
using gamerun::InkColumns;
using gamerun::Near;
using gamerun::TO_THE_MENU;

class CreditsEndToEndTest : public gamerun::DeveloperModeRun {};

// The lowest row (counted from the top) of window column x that shows a cell of the atlas picture, or
// -1 when none does.
int LowestAtlasRow(const Frame& frame, int x) {
  for (int row = 599; row >= 0; --row) {
    for (int column = 0; column < 4; ++column) {
      for (int cellRow = 0; cellRow < 4; ++cellRow) {
        const uint32_t color = samples::AtlasCellColor(column, cellRow);
        const std::vector<int> rgb = {static_cast<int>(color >> 16 & 0xFF), static_cast<int>(color >> 8 & 0xFF),
                                      static_cast<int>(color & 0xFF)};
        if (Near(frame.At(x, row), rgb, 2)) {
          return row;
        }
      }
    }
  }
  return -1;
}

TEST_F(CreditsEndToEndTest, TheMenuShowsItsFrameCountAndOpensTheCreditsWhosePictureRisesCentred) {
  // The menu's frame count shows once its first second has closed. On the credits screen the pointer goes
  // out of the way, and the column rises: after two seconds its picture reaches up out of the frame's lower
  // edge, after four it stands wholly inside, and one more second later it has risen on.
  std::string drive = TO_THE_MENU + CaptureAt(FRAMES_PER_SECOND + 5, "menu") +
                      gamerun::FromTheMenuTo("credits", FRAMES_PER_SECOND + 6) +
                      gamerun::Move(1, 790, 9) + CaptureAt(2 * FRAMES_PER_SECOND, "rising") +
                      CaptureAt(4 * FRAMES_PER_SECOND, "early") + CaptureAt(5 * FRAMES_PER_SECOND, "later") +
                      CloseAt(5 * FRAMES_PER_SECOND + 1);
  ASSERT_EQ(RunGame(Driven(drive)), 0) << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();

  // The frame count, right-aligned at x 790 on the sand from y 10 (rows 560 to 589).
  Frame menu = Capture("menu");
  ASSERT_FALSE(menu.rgb.empty());
  const std::pair<int, int> count = InkColumns(menu, 560, 589);
  EXPECT_GE(count.first, 700);
  EXPECT_GE(count.second, 770);
  EXPECT_LE(count.second, 790);

  // The frame's lower edge at game y 100, above "Back" and the sand: the part of the picture still below
  // it is not drawn.
  Frame rising = Capture("rising");
  ASSERT_FALSE(rising.rgb.empty());
  EXPECT_EQ(LowestAtlasRow(rising, 400), gamerun::WindowRow(100));

  Frame early = Capture("early");
  Frame later = Capture("later");
  ASSERT_FALSE(early.rgb.empty());
  ASSERT_FALSE(later.rgb.empty());
  const int earlyRow = LowestAtlasRow(early, 400);
  const int laterRow = LowestAtlasRow(later, 400);
  ASSERT_GT(earlyRow, 0);
  ASSERT_GT(laterRow, 0);
  // One second at 40 pixels a second lies between the two read-backs.
  EXPECT_EQ(laterRow, earlyRow - 40);
  // The 64 pixels wide picture is centred on x 400: columns 368 to 431.
  EXPECT_EQ(LowestAtlasRow(later, 367), -1);
  EXPECT_EQ(LowestAtlasRow(later, 368), laterRow);
  EXPECT_EQ(LowestAtlasRow(later, 431), laterRow);
  EXPECT_EQ(LowestAtlasRow(later, 432), -1);
}

}  // namespace
