// End-to-end tests of the real game binary: started headless on the sample data with a home folder of
// its own, driven by posted input and judged by its exit code, its log, its saved files and read-backs
// of chosen frames.
#include <gtest/gtest.h>

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "GameRunFixture.h"
#include "SplashPictures.h"

namespace {

using gamerun::CloseAt;
using gamerun::DATA_FOLDER;
using gamerun::Frame;
using gamerun::FRAMES_PER_SECOND;
using gamerun::HeldFrame;
using gamerun::InkColumns;
using gamerun::Near;
using gamerun::TO_THE_GALLERY;

class GameEndToEndTest : public gamerun::GameRunTest {};

// The loudest sample of the 16-bit output that the audio device writes to the file, once it is louder than
// level, or after ten seconds: the mixer runs on a thread of its own, outside the game's frames, and the
// device writes at the pace of real playback.
int WaitForPeak(const std::string& path, int level) {
  int peak = 0;
  std::streamoff offset = 0;
  for (int attempt = 0; attempt < 1000 && peak <= level; ++attempt) {
    // At most a few seconds of output at a time, however far the writer has run ahead.
    std::ifstream file(path, std::ios::binary);
    file.seekg(offset);
    std::string bytes(size_t{1} << 20, '\0');
    file.read(&bytes[0], static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(file.gcount()));
    size_t whole = bytes.size() & ~size_t{1};
    for (size_t i = 0; i < whole; i += 2) {
      auto low = static_cast<unsigned char>(bytes[i]);
      auto high = static_cast<unsigned char>(bytes[i + 1]);
      auto sample = static_cast<int16_t>(low | high << 8);
      peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    offset += static_cast<std::streamoff>(whole);
    if (peak <= level) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  return peak;
}

TEST_F(GameEndToEndTest, AFirstStartSeedsTheDataFolderRunsAndShutsDownWithAWholeLog) {
  // A press skips the splash picture once it shows, so that the main script runs; the main menu ends it.
  ASSERT_EQ(RunGame(Driven(gamerun::TO_THE_MAIN_MENU + CloseAt(1))), 0);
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
  EXPECT_NE(StoredValue("Number of UpdateLoadScreen calls", gamerun::GLOBALS), "") << Storage();
  EXPECT_EQ(testsupport::ReadWholeFile(GameFile("Storage.xml.bak")),
            testsupport::ReadWholeFile(DATA_FOLDER + "/Storage.xml"));
}

TEST_F(GameEndToEndTest, ASecondStartWhileTheFirstRunsEndsAtOnceAndLeavesTheLogAlone) {
  // The first game keeps its first screen's first frame in a pipe that nobody reads yet: it waits there,
  // holding the lock, until the second start has ended and the test reads the frame.
  HeldFrame held(_home.File("held.ppm"));
  ASSERT_TRUE(held.IsOpen());
  pid_t first = StartGame(Driven(TO_THE_GALLERY + CaptureAt(1, "held") + CloseAt(2)), {});
  ASSERT_TRUE(held.WaitForWriter(first)) << Log();
  ASSERT_NE(Log().find("Application start!"), std::string::npos);
  // Had the second start run, it would have kept its first frame.
  EXPECT_EQ(RunGame({{"QUENBOR_CAPTURE", "1:" + _home.File("second.ppm")}, {"QUENBOR_EXIT_AFTER_FRAMES", "1"}}), 0);
  EXPECT_FALSE(_home.Exists("second.ppm")) << "the second start drew no frame";
  int status = 0;
  EXPECT_EQ(waitpid(first, &status, WNOHANG), 0) << "the first game still runs";
  _home.Write("first screen.ppm", held.Release());
  EXPECT_EQ(WaitForGame(first), 0);
  Frame firstScreen = Capture("first screen");
  ASSERT_FALSE(firstScreen.rgb.empty());
  EXPECT_EQ(firstScreen.AtGame(400, 299), (std::vector<int>{0x20, 0x68, 0x88})) << "the first screen's water";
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
  // Full screen: the window's point reaches the game through the letterbox.
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
  SDL_DisplayMode mode;
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &mode), 0);
  SDL_Quit();
  double scale = std::min(mode.w / 800.0, mode.h / 600.0);
  // The main menu's "Gallery" in the full-screen window's columns and rows.
  const int galleryColumn = static_cast<int>(
      std::lround((gamerun::MAIN_MENU_X + gamerun::MAIN_MENU_WIDTH / 2) * scale + (mode.w - 800 * scale) / 2));
  const int galleryRow = static_cast<int>(std::lround(
      gamerun::WindowRow(gamerun::GALLERY_Y + gamerun::MAIN_MENU_HEIGHT / 2) * scale + (mode.h - 600 * scale) / 2));
  // The splash fades in for half a second, and a press then skips it. On the gallery's first screen the pointer
  // moves, and the lost focus pauses the game; the expose draws the paused frame. The paused game's waits
  // count as frames, so the regained focus comes and the game goes on.
  ASSERT_EQ(RunGame(Driven(gamerun::ScreenShown("splash") + CaptureAt(FRAMES_PER_SECOND, "splash") +
                           gamerun::Press(FRAMES_PER_SECOND + 1) + gamerun::Release(FRAMES_PER_SECOND + 2) +
                           gamerun::ScreenShown("main_menu") + gamerun::MoveInWindow(1, galleryColumn, galleryRow) +
                           gamerun::Press(2) + gamerun::Release(3) + gamerun::ScreenShown("first") +
                           gamerun::Move(1, 120, 479) + CaptureAt(6, "cursor") + gamerun::Line(11, "focus lost") +
                           gamerun::Line(11, "paint") + CaptureAt(11, "paused") + gamerun::Line(20, "focus gained") +
                           CaptureAt(30, "resumed") + CloseAt(31))),
            0)
      << Log();

  Frame splash = Capture("splash");
  ASSERT_FALSE(splash.rgb.empty());
  // Fully faded in: the middle of the title's "E" top bar, and the left fish's body (a JPEG keeps each
  // within a few steps of the drawn colour).
  EXPECT_TRUE(Near(splash.AtGame(302, 391), gamerun::Rgb(samples::SPLASH_TITLE_COLOR), 3)) << "the title";
  EXPECT_TRUE(Near(splash.AtGame(200, 129), gamerun::Rgb(samples::SPLASH_FISH_COLOR), 3)) << "a fish";

  int mouseX = static_cast<int>(std::lround((120 - (mode.w - 800 * scale) / 2) / scale));
  int mouseRow = static_cast<int>(std::lround((120 - (mode.h - 600 * scale) / 2) / scale));
  // The first screen's water, as the picture generator made it: lighter in the upper third.
  const std::vector<int> deep = {0x20, 0x68, 0x88};
  const std::vector<int> shallow = {0x30, 0x80, 0xA0};
  auto water = [&](int row) { return row < 200 ? shallow : deep; };
  Frame cursor = Capture("cursor");
  ASSERT_FALSE(cursor.rgb.empty());
  EXPECT_EQ(cursor.AtGame(400, 299), deep);
  EXPECT_EQ(cursor.AtGame(40, 499), shallow);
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
  Frame paused = Capture("paused");
  ASSERT_FALSE(paused.rgb.empty());
  EXPECT_TRUE(Near(paused.AtGame(400, 399), {deep[0] / 2, deep[1] / 2, deep[2] / 2}, 2));
  int text = 0;
  for (int y = 280; y < 320; ++y) {
    for (int x = 330; x < 470; ++x) {
      text += paused.At(x, y)[0] > 100 ? 1 : 0;
    }
  }
  EXPECT_GT(text, 50);
  // With the focus back the overlay is gone.
  Frame resumed = Capture("resumed");
  ASSERT_FALSE(resumed.rgb.empty());
  EXPECT_EQ(resumed.AtGame(400, 399), deep);
  EXPECT_EQ(resumed.AtGame(400, 299), deep);
}

TEST_F(GameEndToEndTest, TheCollectionScreenShowsItsTilesPlaysItsSampleAndTheScriptLogsItsFlag) {
  // The first screen's link makes no sound, so what the mixer writes is the collection's entry. The mixer
  // keeps a clock of its own: the game waits in a frame kept in a pipe until the test has heard the click.
  HeldFrame held(_home.File("held.ppm"));
  ASSERT_TRUE(held.IsOpen());
  std::map<std::string, std::string> variables =
      Driven(TO_THE_GALLERY + gamerun::ClickLink(1, gamerun::COLLECTION_LINK_Y) + gamerun::ScreenShown("collection") +
             CaptureAt(10, "collection") + CaptureAt(11, "held") + CloseAt(12));
  variables["SDL_AUDIODRIVER"] = "disk";
  variables["SDL_DISKAUDIOFILE"] = _home.File("audio.raw");
  pid_t game = StartGame(variables, {});
  ASSERT_TRUE(held.WaitForWriter(game)) << Log();
  // The entry's click reached the mixer: the output is not silent.
  EXPECT_GT(WaitForPeak(_home.File("audio.raw"), 1000), 1000);
  held.Release();
  // Exit code 0: every receiver and object the screen's definitions made was gone at exit.
  ASSERT_EQ(WaitForGame(game), 0) << Log();

  // The collection's three tiles on the sand, from game y 24: red, blue, red, each a face inside its dark
  // rim, with the sand between them; and water everywhere above the sand.
  Frame frame = Capture("collection");
  ASSERT_FALSE(frame.rgb.empty());
  const std::vector<int> red = {0xC0, 0x00, 0x00};
  const std::vector<int> blue = {0x00, 0x00, 0xC0};
  const std::vector<int> rim = gamerun::Rgb(samples::TILE_RIM_COLOR);
  const int middleRow = gamerun::WindowRow(24 + samples::TILE_SIZE / 2);
  const std::pair<int, std::vector<int>> tiles[] = {{320, red}, {380, blue}, {440, red}};
  for (const auto& tile : tiles) {
    EXPECT_EQ(frame.At(tile.first + samples::TILE_SIZE / 2, middleRow), tile.second) << "the tile at " << tile.first;
    EXPECT_EQ(frame.At(tile.first, middleRow), rim) << "the tile at " << tile.first;
    EXPECT_EQ(frame.At(tile.first + samples::TILE_SIZE + 5, middleRow), frame.At(300, middleRow))
        << "the sand right of the tile at " << tile.first;
  }
  const std::vector<int> water = {0x20, 0x68, 0x88};
  for (int y = 200; y < 520; y += 8) {
    for (int x = 0; x < 800; x += 8) {
      ASSERT_EQ(frame.At(x, y), water) << "the water at " << x << ", " << y;
    }
  }
  // The caption stands right-aligned against x 790 at the top.
  std::pair<int, int> caption = InkColumns(frame, 5, 40);
  EXPECT_NEAR(caption.second, 789, 3);
  EXPECT_GT(caption.second - caption.first, 100);

  // The creation message led the script to read the flag the screen defined.
  std::string log = Log();
  EXPECT_NE(log.find("Collection screen: temp:collectionShown = three tiles"), std::string::npos) << log;
  EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
}

TEST_F(GameEndToEndTest, TheFirstScreenGreetsThePlayerAndItsLinksGoBetweenTheScreensAgainAndAgain) {
  // A first start; on the second the stored visits count on.
  ASSERT_EQ(RunGame(Driven(TO_THE_GALLERY + CloseAt(1))), 0) << Log();
  // "Back" is the collection caption's second line, right-aligned at 790.
  std::string drive = TO_THE_GALLERY + CaptureAt(1, "first") + gamerun::ClickLink(2, gamerun::COLLECTION_LINK_Y) +
                      gamerun::ScreenShown("collection") + gamerun::Move(1, 770, 547) + gamerun::Press(2) +
                      gamerun::Release(3) + gamerun::ScreenShown("first") + CaptureAt(5, "back") +
                      gamerun::ClickLink(6, gamerun::COLLECTION_LINK_Y) + gamerun::ScreenShown("collection") +
                      CaptureAt(5, "again") + CloseAt(6);
  ASSERT_EQ(RunGame(Driven(drive)), 0) << Log();

  Frame first = Capture("first");
  Frame back = Capture("back");
  Frame again = Capture("again");
  ASSERT_FALSE(first.rgb.empty() || back.rgb.empty() || again.rgb.empty());
  // The title and the greeting are centred on x 400; the greeting counts the second visit of the active
  // player "Player", so it is as wide as that text.
  std::pair<int, int> title = InkColumns(first, 5, 37);
  EXPECT_NEAR(title.first + title.second, 800, 3);
  std::pair<int, int> greeting = InkColumns(first, 39, 61);
  EXPECT_NEAR(greeting.first + greeting.second, 800, 3);
  EXPECT_NEAR(greeting.second - greeting.first, 193, 12) << "\"Visit 2 of Player\"";
  EXPECT_EQ(InkColumns(first, 5, 40), InkColumns(back, 5, 40)) << "back on the first screen";
  // The collection again, after its first visit ended: its caption right-aligned at 790.
  EXPECT_NEAR(InkColumns(again, 5, 40).second, 789, 3);
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();
  EXPECT_EQ(StoredValue("visits"), "2") << Storage();
  EXPECT_EQ(StoredType("visits"), "int");
}

// The first screen's tide ticker: a reminder makes the script add a line every quarter second to a
// list of eight places, the oldest giving way. After five seconds every place holds a white line of
// text at the left, one below the other, and nothing is drawn below the eighth.
TEST_F(GameEndToEndTest, TheFirstScreensTickerFillsItsEightPlacesAndGoesOn) {
  ASSERT_EQ(
      RunGame(Driven(TO_THE_GALLERY + CaptureAt(5 * FRAMES_PER_SECOND, "ticker") + CloseAt(5 * FRAMES_PER_SECOND + 1))),
      0)
      << Log();

  Frame frame = Capture("ticker");
  ASSERT_FALSE(frame.rgb.empty());
  // The white pixels of the text in the rows of one place (24 rows apart, from row 261).
  auto inkOfPlace = [&frame](int place) {
    int ink = 0;
    for (int y = 261 + 24 * place; y <= 281 + 24 * place; ++y) {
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

// The ticker reads in order: once the eight places are taken, the oldest line goes and the others move up.
// A quarter second makes 12.5 frames, so three seconds and six frames in the twelfth line has come and the
// thirteenth not yet: the places hold "Wave 5" to "Wave 9" from the top, then "Wave 10" to "Wave 12",
// whose lines end further right.
TEST_F(GameEndToEndTest, TheFirstScreensTickerKeepsItsLinesInTheOrderTheyCame) {
  const int frame = 3 * FRAMES_PER_SECOND + 6;
  ASSERT_EQ(RunGame(Driven(TO_THE_GALLERY + CaptureAt(frame, "ticker") + CloseAt(frame + 1))), 0) << Log();

  Frame ticker = Capture("ticker");
  ASSERT_FALSE(ticker.rgb.empty());
  // The last column of a place's white text (24 rows apart, from row 261), at the screen's left.
  auto endOfPlace = [&ticker](int place) {
    int end = -1;
    for (int y = 261 + 24 * place; y <= 281 + 24 * place; ++y) {
      for (int x = 15; x < 305; ++x) {
        end = ticker.At(x, y) == std::vector<int>{255, 255, 255} ? std::max(end, x) : end;
      }
    }
    return end;
  };
  // The sample font's "1" advances 6 pixels less than its other digits: "Wave 11" ends 6 pixels left of
  // "Wave 10" and "Wave 12", still right of every one-digit line.
  const int oneDigit = endOfPlace(0), ten = endOfPlace(5);
  EXPECT_GT(oneDigit, 100);
  const int ends[8] = {oneDigit, oneDigit, oneDigit, oneDigit, oneDigit, ten, ten - 6, ten};
  for (int place = 0; place < 8; ++place) {
    EXPECT_EQ(endOfPlace(place), ends[place]) << "place " << place;
  }
  EXPECT_GT(ten - 6, oneDigit);
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();
}

// The ticker stands under the first screen's links at any wave count. Stepped a quarter second a frame,
// it adds one line a frame, the first while the screen is built, so that frame n shows wave n + 1 in
// the bottom place and wave n - 6 in the top one. Its two top places stood at the height of "Match
// three" before: a line of three digits there ran against it, of four into it. The frames that show
// waves 103 and 1003 in either top place, judged by the text check, have no text that touches another,
// and there the line of four digits ends one digit, 17 columns, further right than the one of three.
TEST_F(GameEndToEndTest, TheFirstScreensTickerStaysClearOfTheLinksAtAnyWaveCount) {
  const struct {
    int wave, place;  // place 0 is the top one
    int end;          // the line's last column of white text
  } shown[] = {{103, 0, 309}, {103, 1, 309}, {1003, 0, 326}, {1003, 1, 326}};
  const auto frameOf = [](int wave, int place) { return wave + 6 - place; };
  const auto name = [](int wave, int place) { return "wave" + std::to_string(wave) + "_" + std::to_string(place); };
  std::string drive = TO_THE_GALLERY;
  for (const auto& line : shown) {
    drive += CaptureAt(frameOf(line.wave, line.place), name(line.wave, line.place));
  }
  const std::string report = _home.File("bounds.txt");
  std::map<std::string, std::string> extra = Driven(drive + CloseAt(frameOf(1003, 0) + 1));
  extra["QUENBOR_FIXED_STEP_MS"] = "250";
  extra["QUENBOR_TEXT_BOUNDS"] = report;
  ASSERT_EQ(RunGame(extra), 0) << Log();
  EXPECT_EQ(testsupport::ReadWholeFile(report), "");
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();

  // The last column of the white text in the rows of a place (24 rows apart, from row 261).
  const auto endOfPlace = [](const Frame& frame, int place) {
    int end = -1;
    for (int y = 261 + 24 * place; y <= 281 + 24 * place; ++y) {
      for (int x = 15; x < 500; ++x) {
        end = frame.At(x, y) == std::vector<int>{255, 255, 255} ? std::max(end, x) : end;
      }
    }
    return end;
  };
  for (const auto& line : shown) {
    const Frame frame = Capture(name(line.wave, line.place));
    ASSERT_FALSE(frame.rgb.empty()) << line.wave;
    EXPECT_EQ(endOfPlace(frame, line.place), line.end) << line.wave << " in place " << line.place;
  }
}

TEST_F(GameEndToEndTest, ARestingMouseOverTheFirstScreensPictureShowsItsHelpPanelAboveIt) {
  // The picture lies at x 560..660 and y 59..119 (window rows 480..540); its help line is centred on x
  // 610 at y 199 (row 400), and shows once the mouse has rested on the picture for half a second.
  std::string drive = TO_THE_GALLERY + CaptureAt(1, "before") + gamerun::Move(2, 610, 89) + gamerun::Move(3, 611, 89) +
                      CaptureAt(3 + FRAMES_PER_SECOND, "help") + CloseAt(4 + FRAMES_PER_SECOND);
  ASSERT_EQ(RunGame(Driven(drive)), 0) << Log();

  Frame before = Capture("before");
  Frame help = Capture("help");
  ASSERT_FALSE(before.rgb.empty() || help.rgb.empty());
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
  // The key comes while the resources load. The screensaver's frame is drawn before the game reads any
  // input, so that a drive line of frame 1 would only come with frame 2: the capture list keeps it.
  std::map<std::string, std::string> variables =
      Driven(gamerun::ScreenShown("loading") + gamerun::Key(1, "A") + gamerun::ScreenShown("main_menu") +
             CaptureAt(1, "first screen"));
  variables["QUENBOR_CAPTURE"] = "1:" + _home.File("first.ppm");
  ASSERT_EQ(RunGame(variables, {"-screensaver"}), 0) << Log();
  // No splash frames: the first frame shows the splash tree before any picture was faded in.
  Frame first = Capture("first");
  ASSERT_FALSE(first.rgb.empty());
  EXPECT_EQ(first.AtGame(400, 299), (std::vector<int>{0, 0, 0}));
  // The key's "Screen saver done" reached the script, which closed the game before its first screen.
  EXPECT_FALSE(_home.Exists("first screen.ppm"));
}

TEST_F(GameEndToEndTest, AnEngineObjectLeftAtExitFailsTheExitCheck) {
  EXPECT_EQ(RunGame(Driven(gamerun::ScreenShown("splash") + CloseAt(1)), {}, QUENBOR_LEAKING_GAME_BINARY), 1);
  std::string log = Log();
  EXPECT_NE(log.find("Application shutdown!"), std::string::npos) << log;
  EXPECT_NE(log.find("ERROR"), log.npos) << log;
  EXPECT_GT(log.find("ERROR"), log.find("Application shutdown!")) << log;
}

}  // namespace
