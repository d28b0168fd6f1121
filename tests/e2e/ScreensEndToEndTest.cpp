// End-to-end walk through every sample screen with the text bounds check on: no text leaves its holder,
// each screen's frame is kept, and the committed pictures of docs/screens/ are those frames.
//   QUENBOR_SCREENS_OUT=<folder>   also writes each kept frame there as "<screen>.png" (scripts/screens.sh)
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GameRunFixture.h"

namespace {

using gamerun::ClickAt;
using gamerun::ClickMenuButton;
using gamerun::FRAMES_PER_SECOND;

const std::string PICTURES_FOLDER = std::string(QUENBOR_SOURCE_DIR) + "/docs/screens";

// One stop of a walk: the frame kept as "<name>", reached by the lines that follow the previous stop's
// frame (counted in its section, from the frame after it: "after" is that frame) and end in the
// section of the stop's own screen, whose frame `frame` is kept.
struct Stop {
  std::string name;
  std::function<std::string(int after)> reach;
  int frame;
};

// One run of the game: where it starts (lines that end in a "screen" line) and its stops.
struct Walk {
  std::string name;
  std::string start;
  std::vector<Stop> stops;
};

std::string Line(int frame, const std::string& action) { return std::to_string(frame) + " " + action + "\n"; }

// A click on a link of the first screen, at a window row of its column of links.
std::string FirstScreenLink(int frame, int row) { return ClickAt(frame, 400, row); }
constexpr int COLLECTION_ROW = 102, PLAYERS_ROW = 162, MATCH_THREE_ROW = 192, MAIN_MENU_ROW = 222;

// From the first screen to the main menu. The start of the game is about to open on the main menu:
// then this becomes the way from the first screen back to it.
std::string FirstScreenToMainMenu(int after) { return FirstScreenLink(after + 1, MAIN_MENU_ROW) + "screen main_menu\n"; }
// The main menu's buttons (lower-left corners, 120 x 40).
constexpr int MAIN_MENU_BUTTON_X = 40, MAIN_MENU_OPTIONS_Y = 130;

// The sample menu's "Back" button of most sample screens, and the menu's button at (x, y) to the screen.
std::string MenuThenScreen(int after, int x, int y, const std::string& screen) {
  return ClickMenuButton(after + 1, 620, 50) + "screen menu\n" + ClickMenuButton(1, x, y) + "screen " + screen + "\n";
}
std::function<std::string(int)> Sample(int x, int y, const std::string& screen) {
  return [=](int after) { return MenuThenScreen(after, x, y, screen); };
}

// The sample screens, from the menu of samples and back to it, the aquarium and the shop last.
Walk SamplesWalk() {
  const int earnX = 660, earnY = 470, shopX = 380, shopY = 70;
  return {"samples",
          gamerun::TO_THE_MENU,
          {{"menu", [](int) { return std::string(); }, 10},
           {"textures", [](int after) { return ClickMenuButton(after + 1, 260, 470) + "screen textures\n"; }, 20},
           {"settings", Sample(260, 410, "settings"), 35},
           {"frames", Sample(620, 470, "frames"), 20},
           {"lists", Sample(260, 290, "lists"), 30},
           {"tooltips", Sample(620, 410, "tooltips"), 30},
           {"effects", Sample(620, 290, "effects"), 40},
           {"zoom", Sample(260, 230, "zoom"), 30},
           {"progress", Sample(620, 350, "progress"), 30},
           {"intro", Sample(620, 230, "intro"), 30},
           {"credits", Sample(260, 170, "credits"), 2 * FRAMES_PER_SECOND},
           {"title", Sample(620, 110, "title"), 5 * FRAMES_PER_SECOND},
           {"motion", Sample(260, 350, "motion"), 60},
           {"motion_next", [](int after) { return Line(after + 1, "key Space") + "screen motion_next\n"; }, 30},
           {"money",
            [](int after) {
              return ClickAt(after + 1, 650, 450) + "screen menu\n" + ClickMenuButton(1, 260, 110) + "screen money\n";
            },
            20},
           {"aquarium",
            [](int after) {
              return ClickMenuButton(after + 1, 400, 50) + "screen menu\n" + ClickMenuButton(1, 620, 170) +
                     "screen aquarium\n";
            },
            3 * FRAMES_PER_SECOND},
           {"shop",
            [=](int after) {
              return ClickMenuButton(after + 1, earnX, earnY) + ClickAt(after + 10, shopX, 599 - shopY) +
                     "screen shop\n";
            },
            3 * FRAMES_PER_SECOND}}};
}

// The first screen and what its links open: the main menu with the options dialog, the players, and the
// first level as it lays its field.
Walk ShellWalk() {
  return {"shell",
          gamerun::SKIP_SPLASH,
          {{"first", [](int) { return std::string(); }, 10},
           {"collection",
            [](int after) { return FirstScreenLink(after + 1, COLLECTION_ROW) + "screen collection\n"; }, 10},
           {"main_menu",
            [](int after) { return ClickAt(after + 1, 770, 52) + "screen first\n" + FirstScreenToMainMenu(0); },
            2 * FRAMES_PER_SECOND},
           {"options",
            [](int after) {
              return ClickMenuButton(after + 1, MAIN_MENU_BUTTON_X, MAIN_MENU_OPTIONS_Y) + "screen players\n";
            },
            3 * FRAMES_PER_SECOND},
           {"match3",
            [](int after) {
              return ClickMenuButton(after + 1, 40, 50) + "screen first\n" + FirstScreenLink(1, MATCH_THREE_ROW) +
                     "screen match3\n";
            },
            3 * FRAMES_PER_SECOND},
           {"players",
            [](int after) {
              return ClickMenuButton(after + 1, 660, 20) + "screen menu\n" + ClickMenuButton(1, 400, 50) +
                     "screen first\n" + FirstScreenLink(1, PLAYERS_ROW) + "screen players\n" + ClickAt(1, 100, 139);
            },
            2 * FRAMES_PER_SECOND}}};
}

bool IsFolder(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

class ScreensEndToEndTest : public gamerun::GameRunTest {
 protected:
  // Runs the walks; returns the check's lines of all of them.
  std::vector<std::string> RunWalks() {
    SeedDataFolder(false);
    std::vector<std::string> lines;
    RunWalk(ShellWalk(), lines);
    RunWalk(SamplesWalk(), lines);
    return lines;
  }

  void RunWalk(const Walk& walk, std::vector<std::string>& lines) {
    std::string drive = walk.start;
    int after = 0;
    for (const Stop& stop : walk.stops) {
      drive += stop.reach(after) + CaptureAt(stop.frame, stop.name);
      after = stop.frame;
      _names.push_back(stop.name);
    }
    drive += Line(after + 1, "close");
    const std::string report = _home.File(walk.name + "-bounds.txt");
    std::map<std::string, std::string> extra = Driven(drive);
    extra["QUENBOR_TEXT_BOUNDS"] = report;
    ASSERT_EQ(RunGame(extra), 0) << walk.name << Log();
    ASSERT_EQ(access(report.c_str(), R_OK), 0) << walk.name << ": the check made no report";
    const std::string text = testsupport::ReadWholeFile(report);
    for (size_t start = 0, end = text.find('\n'); end != std::string::npos;
         start = end + 1, end = text.find('\n', start)) {
      lines.push_back(text.substr(start, end - start));
    }
  }

  std::vector<std::string> _names;  // of every stop walked, in order
};

TEST_F(ScreensEndToEndTest, NoTextOfAnySampleScreenLeavesTheControlThatHoldsIt) {
  const std::vector<std::string> lines = RunWalks();
  std::string all;
  for (const std::string& line : lines) {
    all += line + "\n";
  }
  EXPECT_TRUE(lines.empty()) << lines.size() << " texts leave their holders:\n" << all;
  const char* out = std::getenv("QUENBOR_SCREENS_OUT");
  if (out == nullptr || *out == '\0') {
    return;
  }
  ASSERT_EQ(system(("mkdir -p '" + std::string(out) + "'").c_str()), 0);
  for (const std::string& name : _names) {
    const std::string command = "pnmtopng '" + _home.File(name + ".ppm") + "' > '" + out + "/" + name + ".png'";
    EXPECT_EQ(system(command.c_str()), 0) << command;
  }
}

TEST_F(ScreensEndToEndTest, TheCommittedPicturesAreTheFramesTheWalkKeeps) {
  if (!IsFolder(PICTURES_FOLDER)) {
    GTEST_SKIP() << PICTURES_FOLDER << " does not exist yet: scripts/screens.sh makes it";
  }
  RunWalks();
  std::set<std::string> names(_names.begin(), _names.end());
  for (const std::string& name : _names) {
    const std::string decoded = _home.File(name + "-committed.ppm");
    const std::string command = "pngtopnm '" + PICTURES_FOLDER + "/" + name + ".png' > '" + decoded + "'";
    ASSERT_EQ(system(command.c_str()), 0) << command << ": run scripts/screens.sh";
    gamerun::Frame committed;
    ASSERT_TRUE(committed.Load(decoded)) << name;
    const gamerun::Frame kept = Capture(name);
    EXPECT_TRUE(committed.rgb == kept.rgb) << "docs/screens/" << name << ".png is not the screen as it shows now: "
                                           << "run scripts/screens.sh";
  }
}

}  // namespace
