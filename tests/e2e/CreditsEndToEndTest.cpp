// End-to-end run of the credits screen: the menu with its frame count opens it, and its picture rises.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "GameRunFixture.h"
#include "SamplePictures.h"

namespace {

using gamerun::CLICK_TO_MENU;
using gamerun::Frame;
using gamerun::InkColumns;
using gamerun::Near;
using gamerun::SKIP_SPLASH;

class CreditsEndToEndTest : public gamerun::GameRunTest {};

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
  // The wait on the menu closes its first second; on the credits screen the pointer goes out of the
  // way and each wait lets the column rise for a whole second.
  std::map<std::string, std::string> variables =
      Driven(std::string(SKIP_SPLASH) + "40 " + CLICK_TO_MENU + "41 down left\n42 up left\n50 wait 1000\n" +
                 gamerun::ClickMenuButton(60, 260, 170) + "80 move 790 590\n81 wait 1000\n82 wait 1000\n" +
                 "86 wait 1000\n",
             95);
  variables["QUENBOR_CAPTURE"] = "55:" + _home.File("menu.ppm") + ",84:" + _home.File("early.ppm") + ",90:" + _home.File("later.ppm");
  ASSERT_EQ(RunGame(variables), 0) << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();

  // The frame count, right-aligned at x 790 on the sand from y 10 (rows 560 to 589).
  const std::pair<int, int> count = InkColumns(Capture("menu"), 560, 589);
  EXPECT_GE(count.first, 700);
  EXPECT_GE(count.second, 770);
  EXPECT_LE(count.second, 790);

  Frame early = Capture("early");
  Frame later = Capture("later");
  ASSERT_FALSE(early.rgb.empty());
  ASSERT_FALSE(later.rgb.empty());
  const int earlyRow = LowestAtlasRow(early, 400);
  const int laterRow = LowestAtlasRow(later, 400);
  ASSERT_GT(earlyRow, 0);
  ASSERT_GT(laterRow, 0);
  // At least one second at 40 pixels a second lies between the two read-backs.
  EXPECT_LE(laterRow, earlyRow - 30) << earlyRow << " " << laterRow;
  // The 64 pixels wide picture is centred on x 400: columns 368 to 431.
  EXPECT_EQ(LowestAtlasRow(later, 367), -1);
  EXPECT_EQ(LowestAtlasRow(later, 368), laterRow);
  EXPECT_EQ(LowestAtlasRow(later, 431), laterRow);
  EXPECT_EQ(LowestAtlasRow(later, 432), -1);
}

}  // namespace
