// End-to-end tests of the real game binary: started headless on the sample data with a home folder of
// its own, driven by posted input and judged by its exit code, its log, its saved files and read-backs
// of chosen frames.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "GameRunFixture.h"

namespace {

using gamerun::CLICK_TO_COLLECTION;
using gamerun::DATA_FOLDER;
using gamerun::Frame;
using gamerun::InkColumns;
using gamerun::Near;
using gamerun::SKIP_SPLASH;

class GameEndToEndTest : public gamerun::GameRunTest {};

TEST_F(GameEndToEndTest, AFirstStartSeedsTheDataFolderRunsAndShutsDownWithAWholeLog) {
  // A press skips the splash picture once it shows, so that the main script runs.
  ASSERT_EQ(RunGame(Driven("3 wait 1000\n4 down left\n4 up left\n5 wait 600\n", 40)), 0);
  std::string log = Log();
  size_t start = log.find("Application start!");
  size_t memory = log.find("Max video memory usage: ");
  size_t shutdown = log.find("Application shutdown!");
  ASSERT_NE(start, std::string::npos) << log;
  ASSERT_NE(memory, std::string::npos) << log;
  ASSERT_NE(shutdown, std::string::npos) << log;
  EXPECT_LT(start, memory);
  EXPECT_LT(memory, shutdown);
  EXPECT_EQ(log.find("<Html>"), log.find("<"));
  EXPECT_EQ(log.substr(log.size() - std::string("</Body> </Html>\n").size()), "</Body> </Html>\n");
  EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
  // The seeded variables were saved again at exit, the seeded copy kept as the backup.
  std::string saved = testsupport::ReadWholeFile(GameFile("Storage.xml"));
  EXPECT_NE(saved.find("\"Number of UpdateLoadScreen calls\""), std::string::npos) << saved;
  EXPECT_EQ(testsupport::ReadWholeFile(GameFile("Storage.xml.bak")),
            testsupport::ReadWholeFile(DATA_FOLDER + "/Storage.xml"));
}

TEST_F(GameEndToEndTest, ASecondStartWhileTheFirstRunsEndsAtOnceAndLeavesTheLogAlone) {
  pid_t first = StartGame(Driven("2 wait 3000\n", 4), {});
  // The first game holds the lock once its log has begun.
  for (int i = 0; i < 300 && Log().find("Application start!") == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_NE(Log().find("Application start!"), std::string::npos);
  auto before = std::chrono::steady_clock::now();
  EXPECT_EQ(RunGame(), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
  EXPECT_EQ(WaitForGame(first), 0);
  // The second start neither emptied the log nor wrote to it: the first game's run is there whole, once.
  std::string log = Log();
  EXPECT_EQ(log.find("<Html>"), 0u);
  EXPECT_EQ(log.find("<Html>"), log.rfind("<Html>"));
  EXPECT_EQ(log.find("Application start!"), log.rfind("Application start!"));
  EXPECT_EQ(log.find("Application shutdown!"), log.rfind("Application shutdown!"));
  EXPECT_LT(log.find("Application start!"), log.find("Application shutdown!"));
}

TEST_F(GameEndToEndTest, TheSplashThenTheCustomCursorAtThePointerThenThePausedOverlayAreDrawn) {
  SeedDataFolder(true);
  // The splash fades in for half a second: a wait lets frame 3 step past it. A press skips the
  // picture, a wait ends its fade-out; loading the sample list then draws a frame per resource.
  std::map<std::string, std::string> variables = Driven(
      "3 wait 1000\n6 down left\n6 up left\n7 wait 600\n40 move 120 120\n50 focus lost\n50 paint\n51 close\n", 80);
  variables["QUENBOR_CAPTURE"] = "5:" + _home.File("splash.ppm") + ",45:" + _home.File("cursor.ppm") + ",50:" +
                                 _home.File("paused.ppm");
  ASSERT_EQ(RunGame(variables), 0) << Log();

  Frame splash;
  ASSERT_TRUE(splash.Load(_home.File("splash.ppm")));
  EXPECT_TRUE(Near(splash.At(400, 300), {0xF0, 0xC0, 0x00}, 12)) << "the yellow panel";
  EXPECT_TRUE(Near(splash.At(400, 385), {0xC0, 0x20, 0x20}, 12)) << "the red bar";
  EXPECT_TRUE(Near(splash.At(40, 40), {0x10, 0x20, 0x40}, 12)) << "the blue field";

  // Full screen: the window's point reaches the game through the letterbox.
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
  SDL_DisplayMode mode;
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &mode), 0);
  SDL_Quit();
  double scale = std::min(mode.w / 800.0, mode.h / 600.0);
  int mouseX = static_cast<int>(std::lround((120 - (mode.w - 800 * scale) / 2) / scale));
  int mouseRow = static_cast<int>(std::lround((120 - (mode.h - 600 * scale) / 2) / scale));
  // The first screen's water, as the picture generator made it: lighter in the upper third.
  const std::vector<int> deep = {0x20, 0x68, 0x88};
  const std::vector<int> shallow = {0x30, 0x80, 0xA0};
  auto water = [&](int row) { return row < 200 ? shallow : deep; };
  Frame cursor;
  ASSERT_TRUE(cursor.Load(_home.File("cursor.ppm")));
  EXPECT_EQ(cursor.At(400, 300), deep);
  EXPECT_EQ(cursor.At(40, 100), shallow);
  // The 32 x 32 pointer lies with its hot spot (4, 1) on the pointer: nothing else in its
  // neighbourhood differs from the water.
  int drawn = 0;
  for (int y = std::max(0, mouseRow - 40); y < mouseRow + 40; ++y) {
    for (int x = std::max(0, mouseX - 40); x < mouseX + 40; ++x) {
      if (cursor.At(x, y) != water(y)) {
        ++drawn;
        EXPECT_TRUE(x >= mouseX - 5 && x < mouseX - 3 + 32 && y >= mouseRow - 1 && y < mouseRow + 32)
            << x << "," << y << " for the pointer at " << mouseX << "," << mouseRow;
      }
    }
  }
  EXPECT_GT(drawn, 40);

  // The overlay darkens everything by half and prints "Paused" in the middle of the screen.
  Frame paused;
  ASSERT_TRUE(paused.Load(_home.File("paused.ppm")));
  EXPECT_TRUE(Near(paused.At(400, 200), {deep[0] / 2, deep[1] / 2, deep[2] / 2}, 2));
  int text = 0;
  for (int y = 280; y < 320; ++y) {
    for (int x = 330; x < 470; ++x) {
      text += paused.At(x, y)[0] > 100 ? 1 : 0;
    }
  }
  EXPECT_GT(text, 50);
}


TEST_F(GameEndToEndTest, TheCollectionScreenShowsItsTilesPlaysItsSampleAndTheScriptLogsItsFlag) {
  // The first screen's link makes no sound, so what the mixer wrote is the collection's entry.
  std::map<std::string, std::string> variables = Driven(
      std::string(SKIP_SPLASH) + "40 " + CLICK_TO_COLLECTION + "41 down left\n42 up left\n", 60);
  variables["QUENBOR_CAPTURE"] = "55:" + _home.File("collection.ppm");
  variables["SDL_AUDIODRIVER"] = "disk";
  variables["SDL_DISKAUDIOFILE"] = _home.File("audio.raw");
  variables["SDL_DISKAUDIODELAY"] = "0";
  // Exit code 0: every receiver and object the screen's definitions made was gone at exit.
  ASSERT_EQ(RunGame(variables), 0) << Log();

  // Three 8 x 8 tiles on the sand: red, blue, red.
  Frame frame;
  ASSERT_TRUE(frame.Load(_home.File("collection.ppm")));
  const std::vector<int> red = {0xC0, 0x00, 0x00};
  const std::vector<int> blue = {0x00, 0x00, 0xC0};
  const std::pair<int, std::vector<int>> tiles[] = {{600, red}, {620, blue}, {640, red}};
  for (const auto& tile : tiles) {
    EXPECT_EQ(frame.At(tile.first + 4, 600 - 40 - 4), tile.second) << "the tile at " << tile.first;
  }
  EXPECT_EQ(frame.At(400, 300), (std::vector<int>{0x20, 0x68, 0x88})) << "the water";
  // The caption stands right-aligned against x 790 at the top.
  std::pair<int, int> caption = InkColumns(frame, 5, 40);
  EXPECT_NEAR(caption.second, 789, 3);
  EXPECT_GT(caption.second - caption.first, 100);

  // The entry's click reached the mixer: the output is not silent.
  std::string audio = testsupport::ReadWholeFile(_home.File("audio.raw"));
  int peak = 0;
  for (size_t i = 0; i + 1 < audio.size(); i += 2) {
    auto low = static_cast<unsigned char>(audio[i]);
    auto high = static_cast<unsigned char>(audio[i + 1]);
    auto sample = static_cast<int16_t>(low | high << 8);
    peak = std::max(peak, std::abs(static_cast<int>(sample)));
  }
  EXPECT_GT(peak, 1000);

  // The creation message led the script to read the flag the screen defined.
  std::string log = Log();
  EXPECT_NE(log.find("Collection screen: temp:collectionShown = three tiles"), std::string::npos) << log;
  EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
}

TEST_F(GameEndToEndTest, TheFirstScreenGreetsThePlayerAndItsLinksGoBetweenTheScreensAgainAndAgain) {
  // A first start; on the second the stored visits count on.
  ASSERT_EQ(RunGame(Driven(SKIP_SPLASH, 30)), 0) << Log();
  // "Back" is the collection caption's second line, right-aligned at 790.
  std::map<std::string, std::string> variables = Driven(
      std::string(SKIP_SPLASH) + "40 " + CLICK_TO_COLLECTION + "41 down left\n42 up left\n" +
          "60 move 770 52\n61 down left\n62 up left\n" + "80 " + CLICK_TO_COLLECTION +
          "81 down left\n82 up left\n",
      100);
  variables["QUENBOR_CAPTURE"] =
      "39:" + _home.File("first.ppm") + ",70:" + _home.File("back.ppm") + ",95:" + _home.File("again.ppm");
  ASSERT_EQ(RunGame(variables), 0) << Log();

  Frame first, back, again;
  ASSERT_TRUE(first.Load(_home.File("first.ppm")));
  ASSERT_TRUE(back.Load(_home.File("back.ppm")));
  ASSERT_TRUE(again.Load(_home.File("again.ppm")));
  // The title and the greeting are centred on x 400; the greeting names the active player "Player" and
  // his second visit, so it is as wide as that text.
  std::pair<int, int> title = InkColumns(first, 5, 37);
  EXPECT_NEAR(title.first + title.second, 800, 3);
  std::pair<int, int> greeting = InkColumns(first, 39, 61);
  EXPECT_NEAR(greeting.first + greeting.second, 800, 3);
  EXPECT_NEAR(greeting.second - greeting.first, 299, 12) << "\"Player has visited 2 times\"";
  EXPECT_EQ(InkColumns(first, 5, 40), InkColumns(back, 5, 40)) << "back on the first screen";
  // The collection again, after its first visit ended: its caption right-aligned at 790.
  EXPECT_NEAR(InkColumns(again, 5, 40).second, 789, 3);
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();
  std::string stored = testsupport::ReadWholeFile(GameFile("Storage.xml"));
  EXPECT_NE(stored.find("<Variable name=\"visits\" type=\"int\" value=\"2\"/>"), std::string::npos) << stored;
}

// The first screen's tide ticker: a reminder makes the script add a line every quarter second to a
// list of eight places, the oldest giving way. After some seconds every place holds a white line of
// text at the left, one below the other, and nothing is drawn below the eighth.
TEST_F(GameEndToEndTest, TheFirstScreensTickerFillsItsEightPlacesAndGoesOn) {
  std::string lines = SKIP_SPLASH;
  for (int frame = 41; frame <= 70; ++frame) {
    lines += std::to_string(frame) + " wait 150\n";
  }
  std::map<std::string, std::string> variables = Driven(lines, 74);
  variables["QUENBOR_CAPTURE"] = "72:" + _home.File("ticker.ppm");
  ASSERT_EQ(RunGame(variables), 0) << Log();

  Frame frame;
  ASSERT_TRUE(frame.Load(_home.File("ticker.ppm")));
  // The white pixels of the text in the rows of one place (24 rows apart, from row 161).
  auto inkOfPlace = [&frame](int place) {
    int ink = 0;
    for (int y = 161 + 24 * place; y <= 181 + 24 * place; ++y) {
      for (int x = 15; x < 330; ++x) {
        ink += frame.At(x, y) == std::vector<int>{255, 255, 255} ? 1 : 0;
      }
    }
    return ink;
  };
  for (int place = 0; place < 8; ++place) {
    EXPECT_GT(inkOfPlace(place), 200) << "place " << place;
  }
  EXPECT_EQ(inkOfPlace(8), 0);
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();
}

TEST_F(GameEndToEndTest, ARestingMouseOverTheFirstScreensPictureShowsItsHelpPanelAboveIt) {
  // The picture lies at x 560..660 and window rows 480..540; its help line is centred on x 610 at row 400.
  std::map<std::string, std::string> variables =
      Driven(std::string(SKIP_SPLASH) + "40 move 610 510\n41 move 611 510\n42 wait 1000\n", 60);
  variables["QUENBOR_CAPTURE"] = "39:" + _home.File("before.ppm") + ",55:" + _home.File("help.ppm");
  ASSERT_EQ(RunGame(variables), 0) << Log();

  Frame before, help;
  ASSERT_TRUE(before.Load(_home.File("before.ppm")));
  ASSERT_TRUE(help.Load(_home.File("help.ppm")));
  // Every changed pixel away from the pointer, and right of the ticker that grows at the left, belongs
  // to the help line, centred on x 610.
  int left = 800, right = -1, top = 600, bottom = -1;
  for (int y = 0; y < 470; ++y) {
    for (int x = 340; x < 800; ++x) {
      if (before.At(x, y) != help.At(x, y)) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  ASSERT_GE(right, left) << "the help line is drawn";
  EXPECT_NEAR(left + right, 2 * 610, 4);
  EXPECT_GT(right - left, 100);
  EXPECT_GE(top, 340);
  EXPECT_LE(bottom, 440) << "above the picture, which starts at row 480";
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();
}

TEST_F(GameEndToEndTest, TheScreensaverDrawsOneFrameBeforeLoadingAndAKeyEndsIt) {
  std::map<std::string, std::string> variables = Driven("30 key A\n", 60);
  variables["QUENBOR_CAPTURE"] = "1:" + _home.File("first.ppm");
  variables["QUENBOR_TIMING"] = _home.File("timing.txt");
  ASSERT_EQ(RunGame(variables, {"-screensaver"}), 0) << Log();
  // No splash frames: the first frame shows the splash tree before any picture was faded in.
  Frame first;
  ASSERT_TRUE(first.Load(_home.File("first.ppm")));
  EXPECT_EQ(first.At(400, 300), (std::vector<int>{0, 0, 0}));
  // The key's "Screen saver done" reached the script, which closed the game long before the limit.
  std::string timing = testsupport::ReadWholeFile(_home.File("timing.txt"));
  EXPECT_EQ(timing.find("frames 60"), std::string::npos) << timing;
  EXPECT_NE(timing.find("frames "), std::string::npos) << timing;
}

TEST_F(GameEndToEndTest, AnEngineObjectLeftAtExitFailsTheExitCheck) {
  EXPECT_EQ(RunGame({{"QUENBOR_EXIT_AFTER_FRAMES", "3"}}, {}, QUENBOR_LEAKING_GAME_BINARY), 1);
  std::string log = Log();
  EXPECT_NE(log.find("Application shutdown!"), std::string::npos) << log;
  EXPECT_NE(log.find("ERROR"), log.npos) << log;
  EXPECT_GT(log.find("ERROR"), log.find("Application shutdown!")) << log;
}

}  // namespace
