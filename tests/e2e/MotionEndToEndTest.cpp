// End-to-end tests of the moving panels' screens: the panel that slides in and out and reports its arrival
// to the script, the tiles of one template, the fade to black into the next screen and the ways back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameRunFixture.h"

namespace {

using gamerun::CloseAt;
using gamerun::Click;
using gamerun::Frame;
using gamerun::InkColumns;
using gamerun::TO_THE_MENU;

const std::vector<int> WATER = {0x20, 0x68, 0x88};
// The menu's rows of buttons and labels, below the sea whose fish swim along the top edge and above the
// frame counter: the same ink columns whenever the menu shows.
constexpr int MENU_FIRST_ROW = 130, MENU_LAST_ROW = 540;
// The sample picture's pixel 50 from its left and 30 from its bottom, where the panel holds it at rest
// ("in" is x 40, y 260): game position (90, 290).
const std::vector<int> PANEL_PICTURE = {128, 129, 228};
// The same picture's pixel 50 from its left and 29 from its bottom on the next screen (it lies at 350,
// 270): game position (400, 299).
const std::vector<int> NEXT_PICTURE = {128, 125, 215};

class MotionEndToEndTest : public gamerun::GameRunTest {
 protected:
  // From the first screen to the menu, a read-back of the menu as "menu", then the menu's "Motion"
  // button; the lines after it count from the moving panels' screen.
  std::string ToTheMotionScreen() const {
    return TO_THE_MENU + CaptureAt(5, "menu") + gamerun::FromTheMenuTo("motion", 6);
  }
  static int Count(const std::string& text, const std::string& what) {
    int count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
      ++count;
    }
    return count;
  }
};

TEST_F(MotionEndToEndTest, ThePanelSlidesInAndOutSpaceFadesIntoTheNextScreenAndEscapeLeadsBack) {
  // The pointer goes out of the way. The panel slides for a second (50 frames) and the veil darkens and
  // clears in half a second (25 frames): each move and fade runs its whole time before the next key.
  const std::string drive = ToTheMotionScreen() + gamerun::Move(1, 790, 9) + CaptureAt(59, "in") +
                            gamerun::Key(60, "O") + CaptureAt(119, "out") + gamerun::Key(120, "I") +
                            gamerun::Key(180, "Space") + CaptureAt(200, "darkening") +
                            // Dark, then the next screen brightens; Escape leads back to the panels, which
                            // slide in again, and from there to the menu.
                            gamerun::ScreenShown("motion_next") + CaptureAt(30, "next") + gamerun::Key(31, "Escape") +
                            gamerun::ScreenShown("motion") + CaptureAt(55, "again") + gamerun::Key(56, "Escape") +
                            gamerun::ScreenShown("menu") + CaptureAt(5, "back") + CloseAt(6);
  ASSERT_EQ(RunGame(Driven(drive)), 0) << Log();

  Frame in = Capture("in");
  EXPECT_EQ(in.AtGame(90, 290), PANEL_PICTURE) << "the panel at rest on its place in";
  EXPECT_EQ(in.AtGame(400, 299), WATER);
  // The two tiles of one template, changed into red and blue, on the sand at x 380 and 430.
  EXPECT_EQ(in.AtGame(400, 59), (std::vector<int>{0xC0, 0x00, 0x00}));
  EXPECT_EQ(in.AtGame(450, 59), (std::vector<int>{0x00, 0x00, 0xC0}));
  EXPECT_EQ(Capture("out").AtGame(90, 290), WATER) << "the panel out of sight";

  // Twenty frames after the key, the veil has taken 21 of its 25 steps (the first in the key's own frame):
  // the water is nearly black, at 4/25 of its brightness.
  Frame darkening = Capture("darkening");
  const std::vector<int> darkWater = {5, 17, 22};
  EXPECT_EQ(darkening.AtGame(400, 299), darkWater);
  EXPECT_EQ(darkening.AtGame(400, 99), darkWater);
  Frame next = Capture("next");
  EXPECT_EQ(next.AtGame(400, 299), NEXT_PICTURE) << "the next screen, bright again";
  EXPECT_EQ(next.AtGame(90, 290), WATER);
  const std::pair<int, int> caption = InkColumns(next, 5, 30);
  EXPECT_NEAR(caption.first + caption.second, 800, 3) << "the caption, built from a file of its own";
  EXPECT_GT(caption.second - caption.first, 100);

  Frame again = Capture("again");
  EXPECT_EQ(again.AtGame(90, 290), PANEL_PICTURE) << "the panels' screen once more, its panel in";
  EXPECT_EQ(again.AtGame(400, 299), WATER);
  EXPECT_EQ(InkColumns(Capture("back"), MENU_FIRST_ROW, MENU_LAST_ROW),
            InkColumns(Capture("menu"), MENU_FIRST_ROW, MENU_LAST_ROW))
      << "the menu once more";

  // Every arrival of the panel reached the script, which wrote one line for it.
  std::string log = Log();
  EXPECT_EQ(Count(log, "Moving panel arrived: in"), 3) << log;
  EXPECT_EQ(Count(log, "Moving panel arrived: out"), 1) << log;
  EXPECT_LT(log.find("Moving panel arrived: out"), log.rfind("Moving panel arrived: in"));
  EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
}

TEST_F(MotionEndToEndTest, AClickAnywhereOnTheNextScreenLeadsToTheMenuAndAMoveCutShortWritesNothing) {
  // Space at once: the screen goes dark and is gone while its panel is still sliding in and its block
  // travelling, so both moves end cut short.
  const std::string drive = ToTheMotionScreen() + gamerun::Key(1, "Space") + gamerun::ScreenShown("motion_next") +
                            CaptureAt(30, "next") +
                            Click(31, gamerun::MOTION_NEXT_BACK_X, gamerun::MOTION_NEXT_BACK_Y) +
                            gamerun::ScreenShown("menu") + CaptureAt(5, "back") + CloseAt(6);
  ASSERT_EQ(RunGame(Driven(drive)), 0) << Log();

  EXPECT_EQ(Capture("next").AtGame(400, 299), NEXT_PICTURE);
  EXPECT_EQ(InkColumns(Capture("back"), MENU_FIRST_ROW, MENU_LAST_ROW),
            InkColumns(Capture("menu"), MENU_FIRST_ROW, MENU_LAST_ROW))
      << "the menu once more";
  std::string log = Log();
  EXPECT_EQ(log.find("Moving panel arrived"), std::string::npos) << log;
  EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
}

}  // namespace
