// End-to-end tests of the moving panels' screens: the panel that slides in and out and reports its arrival
// to the script, the tiles of one template, the fade to black into the next screen and the ways back.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "GameRunFixture.h"

namespace {

using gamerun::ClickAt;
using gamerun::CLICK_TO_MENU;
using gamerun::Frame;
using gamerun::InkColumns;
using gamerun::Near;
using gamerun::SKIP_SPLASH;

// From the first screen to the menu (frames 40 to 42), a read-back of the menu at frame 55, then the
// menu's "Motion" button clicked at frames 60 to 62; the moving panels' screen opens at frame 62.
std::string ToTheMotionScreen() {
  return std::string(SKIP_SPLASH) + "40 " + CLICK_TO_MENU + "41 down left\n42 up left\n" + gamerun::ClickMenuButton(60, 260, 350);
}

const std::vector<int> WATER = {0x20, 0x68, 0x88};
// The menu's rows of buttons and labels, below the sea whose fish swim along the top edge and above the
// frame counter: the same ink columns whenever the menu shows.
constexpr int MENU_FIRST_ROW = 130, MENU_LAST_ROW = 540;
// The sample picture's pixel 50 from its left and 30 from its bottom, where the panel holds it at rest
// ("in" is x 40, y 260): window column 90, row 309.
const std::vector<int> PANEL_PICTURE = {128, 129, 228};
// The same picture's pixel 50 from its left and 29 from its bottom on the next screen (it lies at 350,
// 270): window column 400, row 300.
const std::vector<int> NEXT_PICTURE = {128, 125, 215};

class MotionEndToEndTest : public gamerun::GameRunTest {
 protected:
  // A capture list entry: the given frame into "<name>.ppm".
  std::string CaptureAt(int frame, const std::string& name) {
    return std::to_string(frame) + ":" + _home.File(name + ".ppm");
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
  // The pointer goes out of the way; the waits let each move and fade run its whole time.
  std::map<std::string, std::string> variables = Driven(
      ToTheMotionScreen() +
          "64 move 790 590\n65 wait 600\n66 wait 600\n"   // the panel slides in
          "72 key O\n73 wait 600\n74 wait 600\n"          // and out
          "76 key I\n77 wait 1200\n"                      // and in
          "80 key Space\n82 wait 400\n84 wait 600\n86 wait 600\n"  // dark, then the next screen brightens
          "90 key Escape\n92 wait 1200\n"                 // back to the panels, which slide in again
          "95 key Escape\n",                              // back to the menu
      100);
  variables["QUENBOR_CAPTURE"] = CaptureAt(55, "menu") + "," + CaptureAt(70, "in") + "," + CaptureAt(75, "out") + "," +
                                 CaptureAt(82, "darkening") + "," + CaptureAt(88, "next") + "," +
                                 CaptureAt(94, "again") + "," + CaptureAt(98, "back");
  ASSERT_EQ(RunGame(variables), 0) << Log();

  Frame in = Capture("in");
  EXPECT_EQ(in.At(90, 309), PANEL_PICTURE) << "the panel at rest on its place in";
  EXPECT_EQ(in.At(400, 300), WATER);
  // The two tiles of one template, changed into red and blue, on the sand at x 380 and 412.
  EXPECT_EQ(in.At(384, 555), (std::vector<int>{0xC0, 0x00, 0x00}));
  EXPECT_EQ(in.At(416, 555), (std::vector<int>{0x00, 0x00, 0xC0}));
  EXPECT_EQ(Capture("out").At(90, 309), WATER) << "the panel out of sight";

  // Four tenths of the fade: the water is nearly black.
  Frame darkening = Capture("darkening");
  EXPECT_TRUE(Near(darkening.At(400, 300), {0, 0, 0}, 40)) << darkening.At(400, 300)[1];
  EXPECT_TRUE(Near(darkening.At(400, 500), {0, 0, 0}, 40));
  Frame next = Capture("next");
  EXPECT_EQ(next.At(400, 300), NEXT_PICTURE) << "the next screen, bright again";
  EXPECT_EQ(next.At(90, 309), WATER);
  const std::pair<int, int> caption = InkColumns(next, 5, 30);
  EXPECT_NEAR(caption.first + caption.second, 800, 3) << "the caption, built from a file of its own";
  EXPECT_GT(caption.second - caption.first, 100);

  Frame again = Capture("again");
  EXPECT_EQ(again.At(90, 309), PANEL_PICTURE) << "the panels' screen once more, its panel in";
  EXPECT_EQ(again.At(400, 300), WATER);
  EXPECT_EQ(InkColumns(Capture("back"), MENU_FIRST_ROW, MENU_LAST_ROW), InkColumns(Capture("menu"), MENU_FIRST_ROW, MENU_LAST_ROW)) << "the menu once more";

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
  std::map<std::string, std::string> variables =
      Driven(ToTheMotionScreen() + "63 key Space\n64 wait 600\n66 wait 600\n" + ClickAt(70, 650, 450), 80);
  variables["QUENBOR_CAPTURE"] = CaptureAt(55, "menu") + "," + CaptureAt(68, "next") + "," + CaptureAt(76, "back");
  ASSERT_EQ(RunGame(variables), 0) << Log();

  EXPECT_EQ(Capture("next").At(400, 300), NEXT_PICTURE);
  EXPECT_EQ(InkColumns(Capture("back"), MENU_FIRST_ROW, MENU_LAST_ROW), InkColumns(Capture("menu"), MENU_FIRST_ROW, MENU_LAST_ROW)) << "the menu once more";
  std::string log = Log();
  EXPECT_EQ(log.find("Moving panel arrived"), std::string::npos) << log;
  EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
}

}  // namespace
