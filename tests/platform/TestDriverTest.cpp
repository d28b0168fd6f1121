// Tests of the test driver: drive files into SDL events, captures, the frame limit, the timing file, and
// nothing at all without its environment variables.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/D3D8.h"
#include "platform/D3D8GL.h"
#include "platform/GLWindow.h"
#include "platform/TestDriver.h"
#include "support/RunFolder.h"
#include "support/TempFolder.h"

namespace {

// The events in SDL's queue, taken out, each as a short text.
std::vector<std::string> TakeQueuedEvents() {
  std::vector<std::string> texts;
  SDL_Event event;
  // Takes one event per call from the whole range of types. An empty queue gives 0 and an error
  // -1, and both end the loop. The call does not pump, so the texts show what is queued already.
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
    std::string text;
    switch (event.type) {
      case SDL_MOUSEMOTION:
        // The relative motion and the button mask are part of the text, so a driver that loses
        // track of the pointer or of a held button fails the comparison.
        text = "motion " + std::to_string(event.motion.x) + " " + std::to_string(event.motion.y) + " rel " +
               std::to_string(event.motion.xrel) + " " + std::to_string(event.motion.yrel) + " buttons " +
               std::to_string(event.motion.state);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // The direction comes from the event's type and "pressed" or "released" from its state
        // field. The two are set apart from each other, and a mismatch shows in the text.
        text = std::string(event.type == SDL_MOUSEBUTTONDOWN ? "button down " : "button up ") +
               std::to_string(event.button.button) + (event.button.state == SDL_PRESSED ? " pressed" : " released") +
               " clicks " + std::to_string(event.button.clicks) + " at " + std::to_string(event.button.x) + " " +
               std::to_string(event.button.y);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        text = std::string(event.type == SDL_KEYDOWN ? "key down " : "key up ") + SDL_GetKeyName(event.key.keysym.sym) +
               " scancode " + SDL_GetScancodeName(event.key.keysym.scancode) +
               (event.key.state == SDL_PRESSED ? " pressed" : " released");
        break;
      case SDL_TEXTINPUT:
        text = std::string("text ") + event.text.text;
        break;
      case SDL_MOUSEWHEEL:
        // The precise amount is a float; the cast cuts it to a whole number, which loses nothing
        // for the whole amounts that a wheel line takes.
        text = "wheel " + std::to_string(event.wheel.x) + " " + std::to_string(event.wheel.y) + " precise " +
               std::to_string(static_cast<int>(event.wheel.preciseY));
        break;
      case SDL_WINDOWEVENT:
        text = "window " + std::to_string(event.window.event);
        break;
      case SDL_QUIT:
        text = "quit";
        break;
      default:
        // What SDL queues by itself (display and window events of its own) is not the driver's.
        continue;
    }
    texts.push_back(text);
  }
  return texts;
}

// Builds the same text as TakeQueuedEvents does for a window event, so that expectations can use
// SDL's names instead of numbers. The two formats must change together.
std::string WindowEvent(SDL_WindowEventID which) {
  return "window " + std::to_string(which);
}

// Goes through a real file, so the tests that use it cover ReadDriveFile as well. The folder is a
// local of this function, so the script has to be complete in the settings before the return.
platform::DriveSettings WithEvents(const std::string& lines) {
  testsupport::TempFolder folder;
  folder.Write("drive.txt", lines);
  platform::DriveSettings settings;
  std::string error;
  // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function with a
  // result cannot do. After a bad file the caller's test is marked failed but runs on.
  EXPECT_TRUE(platform::ReadDriveFile(folder.File("drive.txt"), settings.script, error)) << error;
  return settings;
}

// Burns CPU in a loop, since a sleep would add nothing to the CPU times under test. The thread's
// own clock leaves out the time when other threads run.
void SpendCpu(double seconds) {
  timespec start{}, now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
  do {
    // The nanosecond difference may be negative and still add up: from 1.9 s to 2.1 s it is 1 -
    // 0.8 = 0.2.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  } while (static_cast<double>(now.tv_sec - start.tv_sec) + (now.tv_nsec - start.tv_nsec) * 1e-9 < seconds);
}

// SDL's event queue runs while the test runs; it starts empty of the driver's events.
class TestDriverTest : public testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so no test runs without SDL's video.
    ASSERT_TRUE(platform::AcquireVideo());
    // Events left by the start of video would otherwise turn up in the first comparison of a test.
    TakeQueuedEvents();
  }
  void TearDown() override { platform::ReleaseVideo(); }

  // Presents frames through the driver alone, with no device (no captures asked).
  static void Present(platform::TestDriver& driver, int frames) {
    for (int i = 0; i < frames; ++i) {
      // The order of a real frame: events first, then the present, which moves the driver on to
      // the next frame. After Present(driver, n) the driver stands in frame n + 1 and that frame's
      // events are not pushed yet.
      driver.BeforeEvents();
      driver.PresentStarts(nullptr);
      driver.PresentEnded();
    }
  }

  // gtest builds a new fixture object for each test, so files of one test are not seen by another.
  testsupport::TempFolder _folder;
};

TEST_F(TestDriverTest, EachDriveLineBecomesTheSdlEventsOfARealInput) {
  struct Case {
    const char* line;
    std::vector<std::string> events;
  };
  // The frame numbers at the start of the lines play no part here, as the loop replaces them. A
  // key line gives a press and a release, a close line the window event and then the quit, and
  // text keeps its inner and trailing spaces.
  const Case cases[] = {
      {"12 move 100 200", {"motion 100 200 rel 100 200 buttons 0"}},
      {"13 down left", {"button down 1 pressed clicks 1 at 0 0"}},
      {"13 double left", {"button down 1 pressed clicks 2 at 0 0"}},
      {"14 up right", {"button up 3 released clicks 1 at 0 0"}},
      {"14 down middle", {"button down 2 pressed clicks 1 at 0 0"}},
      {"20 key F10", {"key down F10 scancode F10 pressed", "key up F10 scancode F10 released"}},
      {"20 key Return", {"key down Return scancode Return pressed", "key up Return scancode Return released"}},
      {"20 key A", {"key down A scancode A pressed", "key up A scancode A released"}},
      {"21 text Ж", {"text Ж"}},
      {"21 text a b ", {"text a b "}},
      {"22 wheel 1", {"wheel 0 1 precise 1"}},
      {"22 wheel -3", {"wheel 0 -3 precise -3"}},
      {"30 focus lost", {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}},
      {"31 focus gained", {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}},
      {"40 close", {WindowEvent(SDL_WINDOWEVENT_CLOSE), "quit"}},
      {"41 paint", {WindowEvent(SDL_WINDOWEVENT_EXPOSED)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    platform::DriveEvent event;
    std::string error;
    ASSERT_TRUE(platform::ParseDriveLine(c.line, event, error)) << error;
    platform::DriveSettings settings;
    // Frame 1 is the one that the first BeforeEvents serves; with the line's own number, such as
    // 12, nothing would be queued yet.
    event.frame = 1;
    settings.script.events = {event};
    // A new driver for each case starts with the pointer at 0 0 and no button held. That is why
    // "move 100 200" is also a relative motion of 100 200, and why the buttons are reported at 0
    // 0.
    platform::TestDriver driver(settings);
    driver.BeforeEvents();
    EXPECT_EQ(TakeQueuedEvents(), c.events);
  }
}

TEST_F(TestDriverTest, ABadLineIsRejectedWithTheFileTheLineNumberTheLineAndTheReason) {
  struct Case {
    std::string line, reason;
  };
  // The text limits follow SDL's event, whose 32-byte field also holds the closing zero: 31 bytes
  // fit and 32 are refused. The lone byte D0 opens a two-byte UTF-8 sequence that has no second
  // byte. The last two lines carry no frame, since a screen line starts a section.
  const Case cases[] = {
      {"x move 1 2", "the frame \"x\" is not a whole number from 1 up"},
      {"0 move 1 2", "the frame \"0\" is not a whole number from 1 up"},
      {"-4 paint", "the frame \"-4\" is not a whole number from 1 up"},
      {"5", "unknown action \"\""},
      {"5 jump", "unknown action \"jump\""},
      {"5 move 1", "\"move\" takes x and y as whole numbers"},
      {"5 move 1 a", "\"move\" takes x and y as whole numbers"},
      {"5 move 1 2 3", "\"move\" takes x and y as whole numbers"},
      {"5 down thumb", "\"down\" takes left, middle or right"},
      {"5 up", "\"up\" takes left, middle or right"},
      {"5 key NoSuchKey", "unknown key \"NoSuchKey\""},
      {"5 key F1 F2", "\"key\" takes one key name"},
      {"5 text", "\"text\" takes 1 to 31 bytes of UTF-8"},
      {"5 text " + std::string(32, 'a'), "\"text\" takes 1 to 31 bytes of UTF-8"},
      {"5 text \xD0", "\"text\" takes 1 to 31 bytes of UTF-8"},
      {"5 wheel up", "\"wheel\" takes one whole amount"},
      {"5 focus maybe", "\"focus\" takes lost or gained"},
      {"5 close now", "\"close\" takes nothing"},
      {"5 paint all", "\"paint\" takes nothing"},
      {"5 wait", "\"wait\" takes a whole number of milliseconds, 0 or more"},
      {"5 wait -1", "\"wait\" takes a whole number of milliseconds, 0 or more"},
      {"5 double", "\"double\" takes left, middle or right"},
      {"5 capture", "\"capture\" takes a file name"},
      {"screen", "\"screen\" takes one name"},
      {"screen first menu", "\"screen\" takes one name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    _folder.Write("drive.txt", "# a comment, then a blank line\n\n" + c.line + "\r\n1 paint\n");
    platform::DriveScript script;
    std::string error;
    EXPECT_FALSE(platform::ReadDriveFile(_folder.File("drive.txt"), script, error));
    EXPECT_EQ(error, _folder.File("drive.txt") + ":3: \"" + c.line + "\": " + c.reason);
  }
}

TEST_F(TestDriverTest, EventsArePushedOnceBeforeTheEventsOfTheirFrameAreRead) {
  // The lines for frame 3 stand around those for frame 1, so the frame decides when a line is
  // pushed and the place in the file decides only the order within a frame.
  platform::TestDriver driver(WithEvents("3 move 15 25\n1 move 10 20\n1 down left\n3 up left\n"));
  driver.BeforeEvents();
  // A second read of events within frame 1 must add nothing: the comparison below expects one
  // motion and one press.
  driver.BeforeEvents();
  EXPECT_EQ(TakeQueuedEvents(), (std::vector<std::string>{"motion 10 20 rel 10 20 buttons 0",
                                                          "button down 1 pressed clicks 1 at 10 20"}));
  Present(driver, 1);  // frame 1; frame 2 has no events
  EXPECT_EQ(TakeQueuedEvents(), std::vector<std::string>());
  // Frame 2 is presented without reading its events, so the next BeforeEvents belongs to frame 3.
  // There the motion is 15 - 10 = 5 and 25 - 20 = 5.
  driver.PresentStarts(nullptr);
  driver.PresentEnded();
  driver.BeforeEvents();
  // The button held since frame 1 shows in the motion; the release comes where the pointer is.
  EXPECT_EQ(TakeQueuedEvents(), (std::vector<std::string>{"motion 15 25 rel 5 5 buttons 1",
                                                          "button up 1 released clicks 1 at 15 25"}));
}

TEST_F(TestDriverTest, ASectionCountsItsFramesFromTheLoadOfItsScreenAndAScreenNamedTwiceWaitsForTwoLoads) {
  // Lines above the first screen line count from the start of the program. Those below one count
  // from the load: frame n of a section is the frame of the load plus n. "first" loads in frame 4,
  // so its frame 1 is frame 5; "menu" loads in frame 5, so its frame 2 is frame 7.
  platform::TestDriver driver(WithEvents("2 move 1 1\n9 move 2 2\nscreen first\n1 move 3 3\nscreen menu\n"
                                         "2 move 4 4\nscreen menu\n1 move 5 5\n"));
  Present(driver, 3);
  EXPECT_EQ(TakeQueuedEvents(), std::vector<std::string>{"motion 1 1 rel 1 1 buttons 0"});
  driver.ScreenShown("screens\\menu.xml");  // not waited for yet: the first screen comes first
  driver.ScreenShown("screens\\first.xml");  // loaded while frame 4 is made
  Present(driver, 1);
  EXPECT_EQ(TakeQueuedEvents(), std::vector<std::string>());
  driver.BeforeEvents();  // frame 5: the first screen's frame 1
  EXPECT_EQ(TakeQueuedEvents(), std::vector<std::string>{"motion 3 3 rel 2 2 buttons 0"});
  driver.ScreenShown("screens/menu.xml");  // frame 5 too
  Present(driver, 2);
  driver.BeforeEvents();  // frame 7: the menu's frame 2
  EXPECT_EQ(TakeQueuedEvents(), std::vector<std::string>{"motion 4 4 rel 1 1 buttons 0"});
  EXPECT_EQ(driver.PendingLines(), (std::vector<std::string>{"line 2: frame 9", "line 8: waits for screen menu"}));
  driver.ScreenShown("menu");  // the second visit, in frame 7
  Present(driver, 2);
  driver.BeforeEvents();  // frame 8 had the second visit's line, frame 9 has the earlier section's
  // Both frames are taken out at once. The pointer goes from 4 4 to 5 5 in frame 8 and back to 2 2
  // in frame 9, hence the relative -3 -3.
  EXPECT_EQ(TakeQueuedEvents(), (std::vector<std::string>{"motion 5 5 rel 1 1 buttons 0", "motion 2 2 rel -3 -3 buttons 0"}));
  EXPECT_EQ(driver.PendingLines(), std::vector<std::string>());
}

TEST_F(TestDriverTest, IdleWaitsOfAPausedGameCountAsFramesForTheLinesAndTheLimit) {
  platform::DriveSettings settings = WithEvents("2 focus lost\n5 focus gained\n");
  settings.exitAfterFrames = 5;
  platform::TestDriver driver(settings);
  Present(driver, 1);
  driver.BeforeEvents();
  EXPECT_EQ(TakeQueuedEvents(), std::vector<std::string>{WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
  // Each Idle ends a frame as a present would. The driver stands in frame 2, so three waits bring
  // it to frame 5, where the second line is due.
  for (int wait = 0; wait < 3; ++wait) {
    driver.Idle();
    driver.BeforeEvents();
  }
  EXPECT_EQ(TakeQueuedEvents(), std::vector<std::string>{WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)});
  // The fourth wait ends frame 5 and so reaches the limit. The request to close is queued by Idle
  // itself, with no BeforeEvents after it.
  driver.Idle();
  EXPECT_EQ(TakeQueuedEvents(), (std::vector<std::string>{WindowEvent(SDL_WINDOWEVENT_CLOSE), "quit"}));
}

TEST_F(TestDriverTest, TheFileNameOfAControlTreeIsItsScreenName) {
  // Folders are cut off at either kind of slash, as control trees are named with backslashes while
  // drive files and tests may use the other.
  EXPECT_EQ(platform::DriveScreenName("screens\\main_menu.xml"), "main_menu");
  EXPECT_EQ(platform::DriveScreenName("screens/parts/shop.xml"), "shop");
  EXPECT_EQ(platform::DriveScreenName("first"), "first");
  // A dot at the very start belongs to the name and does not begin an extension; cutting there
  // would leave an empty name.
  EXPECT_EQ(platform::DriveScreenName(".hidden"), ".hidden");
}

TEST_F(TestDriverTest, AWaitSleepsBeforeItsFrameAndPushesNothing) {
  platform::TestDriver driver(WithEvents("1 wait 120\n"));
  auto start = std::chrono::steady_clock::now();
  driver.BeforeEvents();
  // Only the lower bound is checked, because a busy machine may sleep for longer. The steady clock
  // is not moved by a change of the system time.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(120));
  EXPECT_EQ(TakeQueuedEvents(), std::vector<std::string>());
}

TEST_F(TestDriverTest, TheTimingFileIsWrittenAsFramesComeAndTheFrameLimitCompletesItAndAsksToCloseOnce) {
  platform::DriveSettings settings;
  settings.exitAfterFrames = 1000;
  settings.timingFile = _folder.File("timing.txt");
  platform::TestDriver driver(settings);
  // More frames than the file's buffer holds: the first ones are on disk, with no count yet.
  Present(driver, 999);
  EXPECT_EQ(TakeQueuedEvents(), std::vector<std::string>());
  std::string timing = _folder.Read("timing.txt");
  // rfind with position 0 can match at the start alone, so this asks that the file begins with
  // this name.
  EXPECT_EQ(timing.rfind("first_frame_seconds ", 0), 0u) << timing.substr(0, 200);
  EXPECT_NE(timing.find("\nframe_2_update_draw_cpu_seconds "), std::string::npos);
  // The total comes last, so its absence marks a file that is not complete. The lines of single
  // frames do not match, as they read "frame_" and not "frames ".
  EXPECT_EQ(timing.find("frames "), std::string::npos);
  // The 1000th frame reaches the limit: the rest of the buffer and the totals are written and the
  // close request is queued, all by the end of this present.
  Present(driver, 1);
  EXPECT_EQ(TakeQueuedEvents(), (std::vector<std::string>{WindowEvent(SDL_WINDOWEVENT_CLOSE), "quit"}));
  timing = _folder.Read("timing.txt");
  EXPECT_NE(timing.find("\nframe_1000_present_cpu_seconds "), std::string::npos);
  EXPECT_NE(timing.find("\nframes 1000\n"), std::string::npos);
  // Frames presented while the program shuts down change neither.
  Present(driver, 2);
  EXPECT_EQ(TakeQueuedEvents(), std::vector<std::string>());
  // Compares the whole text, so that a line added or a count raised by the two late frames fails.
  EXPECT_EQ(_folder.Read("timing.txt"), timing);
}

// The "name value" lines of a timing file, in order.
std::vector<std::pair<std::string, std::string>> TimingLines(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // Splits at the first space. A line without one becomes a name with an empty value, which then
    // fails the check of its value instead of being dropped.
    size_t space = line.find(' ');
    lines.emplace_back(line.substr(0, space), space == std::string::npos ? "" : line.substr(space + 1));
  }
  return lines;
}

// Seconds as the timing file writes them: whole seconds, a point and six decimals.
bool IsSeconds(const std::string& value) {
  size_t point = value.find('.');
  // "0.020134" passes: the point is at 1 and the size is 1 + 7 = 8. The last condition refuses a
  // second point, as in "1.234.67", which has the right size and characters.
  return point != std::string::npos && point > 0 && value.size() == point + 7 &&
         value.find_first_not_of("0123456789.") == std::string::npos && value.find('.', point + 1) == std::string::npos;
}

// The names of a three-frame run's timing file, each frame's lines followed by those of the screens it
// first showed.
std::vector<std::string> ThreeFrames(const std::vector<std::vector<std::string>>& screensShown) {
  std::vector<std::string> names;
  for (int frame = 1; frame <= 3; ++frame) {
    // The first frame has one line, for the time until it was shown, and no CPU lines; those begin
    // with frame 2.
    if (frame == 1) {
      names.push_back("first_frame_seconds");
    } else {
      names.push_back("frame_" + std::to_string(frame) + "_update_draw_cpu_seconds");
      names.push_back("frame_" + std::to_string(frame) + "_present_cpu_seconds");
    }
    // The list may be shorter than three frames, and a missing entry counts as no screens. The
    // conditional yields a temporary vector, which the range for keeps alive until the loop ends.
    for (const std::string& screen : frame <= static_cast<int>(screensShown.size()) ? screensShown[frame - 1]
                                                                                   : std::vector<std::string>()) {
      for (const char* suffix : {"_first_frame", "_first_frame_seconds", "_first_frame_cpu_seconds"}) {
        names.push_back(screen + suffix);
      }
    }
  }
  for (const char* last : {"frames", "update_draw_cpu_seconds_per_frame", "present_cpu_seconds_per_frame"}) {
    names.push_back(last);
  }
  return names;
}

// Whether the name is one the timing file gives a whole number: the frames, or a screen's first frame.
bool IsFrameNumberName(const std::string& name) {
  // "_first_frame" has 12 characters, and the size must be greater so that a screen name stands
  // before it. "splash_first_frame" is a frame number, while "splash_first_frame_seconds" ends
  // differently and is a time.
  return name == "frames" || (name.size() > 12 && name.compare(name.size() - 12, 12, "_first_frame") == 0);
}

TEST_F(TestDriverTest, TheTimingFileNamesTheFirstFrameTheFramesTheCpuTimeAndEachScreensFirstFrame) {
  struct Case {
    int frames;
    std::vector<std::vector<std::string>> loads;  // per frame: the control trees loaded before it
    std::vector<std::string> names;
  };
  // A run without frames leaves just the count, and a run of one frame adds its time. The CPU
  // averages need a frame after the first, so they appear in the runs of three.
  const Case cases[] = {
      {0, {}, {"frames"}},
      {1, {}, {"first_frame_seconds", "frames"}},
      {3, {}, ThreeFrames({})},
      // A screen counts from its first load only; two loads before one frame share it.
      {3,
       {{"screens\\splash.xml"},
        {"screens\\menu.xml", "screens\\splash.xml"},
        {"screens\\menu.xml", "screens\\shop.xml"}},
       ThreeFrames({{"splash"}, {"menu"}, {"shop"}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frames);
    platform::DriveSettings settings;
    settings.timingFile = _folder.File("timing.txt");
    {
      // The driver lives in a block of its own. No frame limit is set here, so it is the end of
      // the driver that completes the file, and this must come before the file is read.
      platform::TestDriver driver(settings);
      for (int frame = 0; frame < c.frames; ++frame) {
        // The trees are loaded before the work and the present of their frame, so a tree in the
        // entry at index 0 has its first frame in frame 1.
        for (const std::string& tree :
             frame < static_cast<int>(c.loads.size()) ? c.loads[frame] : std::vector<std::string>()) {
          driver.ScreenShown(tree);
        }
        SpendCpu(frame == 2 ? 0.04 : 0.02);  // update and draw, the third frame's twice as long
        driver.PresentStarts(nullptr);
        SpendCpu(0.005);  // the swap
        driver.PresentEnded();
      }
    }
    std::string timing = _folder.Read("timing.txt");
    ASSERT_EQ(timing.back(), '\n');
    std::map<std::string, std::string> values;
    std::vector<std::string> names;
    for (const auto& [name, value] : TimingLines(timing)) {
      // The list keeps the order and any name written twice, both of which the map would hide.
      names.push_back(name);
      values[name] = value;
      EXPECT_TRUE(IsFrameNumberName(name) ? value.find_first_not_of("0123456789") == std::string::npos
                                          : IsSeconds(value))
          << timing;
    }
    EXPECT_EQ(names, c.names);
    if (!c.loads.empty()) {
      EXPECT_EQ(values["splash_first_frame"], "1");
      // The menu is loaded again before frame 3, yet its number stays 2; in the same way the
      // splash screen stays at 1.
      EXPECT_EQ(values["menu_first_frame"], "2");
      EXPECT_EQ(values["shop_first_frame"], "3");
      EXPECT_LT(std::stod(values["splash_first_frame_seconds"]), std::stod(values["menu_first_frame_seconds"]));
      EXPECT_LT(std::stod(values["menu_first_frame_seconds"]), std::stod(values["shop_first_frame_seconds"]));
      // Between the two values lie frame 2 with 0.02 + 0.005 s and frame 3 with 0.04 + 0.005 s of
      // CPU time, 0.07 s together.
      EXPECT_GE(std::stod(values["shop_first_frame_cpu_seconds"]) - std::stod(values["splash_first_frame_cpu_seconds"]),
                0.025 + 0.045)
          << "two frames of work lie between them";
    }
    if (c.frames == 3) {
      // The average leaves out the first frame: (0.02 + 0.04) / 2 = 0.03. With frame 1 it would be
      // about 0.027 and fall below the bound. The upper bound is wide to allow for a slow machine.
      EXPECT_GE(std::stod(values["update_draw_cpu_seconds_per_frame"]), 0.03);
      EXPECT_LT(std::stod(values["update_draw_cpu_seconds_per_frame"]), 0.2);
      EXPECT_GE(std::stod(values["present_cpu_seconds_per_frame"]), 0.005);
      // This bound lies below the 0.02 s that even the shortest update and draw takes, so a
      // present that included the drawing would fail.
      EXPECT_LT(std::stod(values["present_cpu_seconds_per_frame"]), 0.02);
      // Each frame is told apart: the third's update and draw took twice the second's.
      EXPECT_GE(std::stod(values["frame_2_update_draw_cpu_seconds"]), 0.02);
      // The limit of 0.04 s parts the two frames: the second must stay under it and the third must
      // reach it, which an average written for both could not do.
      EXPECT_LT(std::stod(values["frame_2_update_draw_cpu_seconds"]), 0.04);
      EXPECT_GE(std::stod(values["frame_3_update_draw_cpu_seconds"]), 0.04);
      EXPECT_GE(std::stod(values["frame_3_present_cpu_seconds"]), 0.005);
    }
  }
}

TEST(TestDriverSettingsTest, CapturesAreFramesWithFileNames) {
  std::vector<platform::DriveCapture> captures;
  std::string error;
  // Entries are parted by commas and the frame from the file by a colon, so a file name may hold
  // spaces and slashes.
  ASSERT_TRUE(platform::ParseCaptureList("5:a.ppm,12:/tmp/b c.ppm", captures, error)) << error;
  ASSERT_EQ(captures.size(), 2u);
  EXPECT_EQ(captures[0].frame, 5);
  EXPECT_EQ(captures[0].file, "a.ppm");
  EXPECT_EQ(captures[1].frame, 12);
  EXPECT_EQ(captures[1].file, "/tmp/b c.ppm");
  // One bad entry refuses the whole list, even between good ones: the double comma holds an entry
  // with neither frame nor file.
  for (const char* bad : {"a.ppm", "0:a.ppm", "5:", "x:a.ppm", "5:a.ppm,,6:b.ppm", ","}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(platform::ParseCaptureList(bad, captures, error));
    EXPECT_NE(error.find("is not <frame>:<file>"), std::string::npos) << error;
  }
}

TEST(TestDriverSettingsTest, ABadVariableIsNamedInTheMessage) {
  struct Case {
    const char *name, *value, *message;
  };
  // Whole numbers are read to the end of the text, so "20ms" is refused and not taken as 20. The
  // seed has 32 bits: 4294967295 is the greatest, and 4294967296 is refused where a plain
  // conversion would wrap to 0.
  const Case cases[] = {
      {"QUENBOR_EXIT_AFTER_FRAMES", "0", "QUENBOR_EXIT_AFTER_FRAMES: \"0\" is not a whole number from 1 up"},
      {"QUENBOR_EXIT_AFTER_FRAMES", "ten", "QUENBOR_EXIT_AFTER_FRAMES: \"ten\" is not a whole number from 1 up"},
      {"QUENBOR_CAPTURE", "a.ppm", "QUENBOR_CAPTURE: the capture \"a.ppm\" is not <frame>:<file> with a frame from 1 up"},
      {"QUENBOR_DRIVE", "/no/such/drive.txt",
       "QUENBOR_DRIVE: cannot read the drive file \"/no/such/drive.txt\": No such file or directory"},
      {"QUENBOR_SEED", "-1", "QUENBOR_SEED: \"-1\" is not a whole number from 0 to 4294967295"},
      {"QUENBOR_SEED", "4294967296", "QUENBOR_SEED: \"4294967296\" is not a whole number from 0 to 4294967295"},
      {"QUENBOR_FIXED_STEP_MS", "0", "QUENBOR_FIXED_STEP_MS: \"0\" is not a whole number from 1 to 1000"},
      {"QUENBOR_FIXED_STEP_MS", "20ms", "QUENBOR_FIXED_STEP_MS: \"20ms\" is not a whole number from 1 to 1000"},
      {"QUENBOR_DRAW_ONLY_CAPTURES", "yes", "QUENBOR_DRAW_ONLY_CAPTURES: \"yes\" is neither 0 nor 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::DriveSettings settings;
    std::string error;
    // The settings are read through a lookup function, which here knows one variable and gives
    // null for the others. The test thus neither reads nor changes the environment of the process.
    EXPECT_FALSE(platform::ReadDriveSettings(
        [&](const char* name) { return std::string(name) == c.name ? c.value : nullptr; }, settings, error));
    EXPECT_EQ(error, c.message);
  }
}

TEST(TestDriverSettingsTest, WithoutTheVariablesTheDriverIsOff) {
  platform::DriveSettings settings;
  std::string error;
  // The return type is written out because a lambda that returns nullptr alone would have the type
  // nullptr_t instead of const char*.
  ASSERT_TRUE(platform::ReadDriveSettings([](const char*) -> const char* { return nullptr; }, settings, error));
  EXPECT_FALSE(settings.IsOn());
  ASSERT_TRUE(platform::ReadDriveSettings([](const char*) { return ""; }, settings, error));
  EXPECT_FALSE(settings.IsOn());
  // A single variable is enough to turn the driver on.
  ASSERT_TRUE(platform::ReadDriveSettings(
      [](const char* name) { return std::string(name) == "QUENBOR_TIMING" ? "t.txt" : nullptr; }, settings, error));
  EXPECT_TRUE(settings.IsOn());
  for (const char* drawOnlyCaptures : {"0", "1"}) {
    ASSERT_TRUE(platform::ReadDriveSettings(
        [&](const char* name) {
          return std::string(name) == "QUENBOR_DRAW_ONLY_CAPTURES" ? drawOnlyCaptures : nullptr;
        },
        settings, error));
    EXPECT_EQ(settings.drawOnlyCaptures, std::string(drawOnlyCaptures) == "1");
    // "0" is a valid value that leaves the driver off, and "1" turns it on even with no other
    // variable set.
    EXPECT_EQ(settings.IsOn(), settings.drawOnlyCaptures);
  }
}

TEST(TestDriverSettingsTest, TheProgramEndsOnABadSettingNamingIt) {
  std::string drive = testsupport::RunFolder() + "bad-drive.txt";
  // The statement runs in a child process, so the variable set there does not reach the tests
  // after this one. The message is a pattern searched for in the child's error output.
  EXPECT_EXIT(
      {
        setenv("QUENBOR_EXIT_AFTER_FRAMES", "ten", 1);
        platform::DriveBeforeEvents();
      },
      testing::ExitedWithCode(1), "Test driver: QUENBOR_EXIT_AFTER_FRAMES: \"ten\" is not a whole number");
  EXPECT_EXIT(
      {
        FILE* file = std::fopen(drive.c_str(), "w");
        std::fputs("1 move 1 2\n2 down sideways\n", file);
        std::fclose(file);
        setenv("QUENBOR_DRIVE", drive.c_str(), 1);
        platform::DriveBeforeEvents();
      },
      testing::ExitedWithCode(1), "bad-drive.txt:2: \"2 down sideways\": \"down\" takes left, middle or right");
}

// An 800 × 600 window with the OpenGL device, as the program makes it.
class GLScreen {
 public:
  GLScreen() {
    _window = platform::CreateGLWindow("TestDriverTest", 800, 600, false);
    _d3d = platform::CreateGLDirect3D8();
    D3DPRESENT_PARAMETERS parameters{};
    parameters.BackBufferWidth = 800;
    parameters.BackBufferHeight = 600;
    parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
    parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    parameters.hDeviceWindow = _window;
    parameters.Windowed = TRUE;
    // Without a window no device is made and Device() stays null. A constructor cannot use a fatal
    // assertion, so a test has to check Device() before it draws.
    if (_window != nullptr) {
      _d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, _window, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                         &parameters, &_device);
    }
  }
  ~GLScreen() {
    // Taken down in the reverse order of creation: the device first, then the interface that made
    // it, and last the window they draw in.
    if (_device != nullptr) {
      _device->Release();
    }
    _d3d->Release();
    platform::DestroyGLWindow(_window);
  }
  // A copy would release the same device and destroy the same window a second time.
  GLScreen(const GLScreen&) = delete;
  GLScreen& operator=(const GLScreen&) = delete;

  // Lends the pointer without adding a reference: callers must not release it, nor keep it beyond
  // the life of this object.
  IDirect3DDevice8* Device() const { return _device; }

  // The top half in one colour, the bottom half in another.
  void Draw(D3DCOLOR top, D3DCOLOR bottom) {
    // No rectangle means the whole target, so everything takes the bottom colour first and the
    // upper half is then cleared over it. The order matters, as this clear would wipe out the
    // other.
    _device->Clear(0, nullptr, D3DCLEAR_TARGET, bottom, 1.0f, 0);
    // The lower edge is exclusive: rows 0 to 299 are covered, the same rows that ExpectedPicture
    // gives the top colour.
    D3DRECT upper = {0, 0, 800, 300};
    _device->Clear(1, &upper, D3DCLEAR_TARGET, top, 1.0f, 0);
  }

 private:
  HWND _window = nullptr;
  IDirect3D8* _d3d = nullptr;
  IDirect3DDevice8* _device = nullptr;
};

// The PPM file a capture of GLScreen::Draw(top, bottom) must be.
std::string ExpectedPicture(D3DCOLOR top, D3DCOLOR bottom) {
  // The header of a binary PPM: its type, the width and height, and the greatest value of a
  // channel. The pixels follow at once after the last newline.
  std::string picture = "P6\n800 600\n255\n";
  for (int row = 0; row < 600; ++row) {
    D3DCOLOR color = row < 300 ? top : bottom;
    for (int x = 0; x < 800; ++x) {
      // A D3DCOLOR holds alpha, red, green and blue from the high byte down. Each cast keeps the
      // low 8 bits, so 0xFF102030 gives the bytes 10 20 30 and the alpha is dropped.
      picture += {static_cast<char>(color >> 16), static_cast<char>(color >> 8), static_cast<char>(color)};
    }
  }
  return picture;
}

TEST_F(TestDriverTest, ACapturedFrameIsItsBackBufferAsABinaryPpmTopRowFirst) {
  GLScreen screen;
  ASSERT_NE(screen.Device(), nullptr);
  ASSERT_STREQ(platform::GetVideoDriverName(), "offscreen");
  platform::DriveSettings settings;
  settings.captures = {{2, _folder.File("second.ppm")}, {3, _folder.File("third.ppm")}};
  platform::TestDriver driver(settings);
  // Frame n draws colour n - 1 above colour n, counted from 0. Neighbouring frames share a colour
  // but in opposite halves, so a capture of the wrong frame or one stored upside down does not
  // match.
  const D3DCOLOR colors[] = {0xFF102030, 0xFF405060, 0xFFA0B0C0, 0xFFFF8000};
  for (int frame = 1; frame <= 3; ++frame) {
    screen.Draw(colors[frame - 1], colors[frame]);
    driver.PresentStarts(screen.Device());
    driver.PresentEnded();
    // The file must be there as soon as the present of its frame has ended, and not a frame
    // earlier.
    EXPECT_EQ(_folder.Exists("second.ppm"), frame >= 2);
    EXPECT_EQ(_folder.Exists("third.ppm"), frame >= 3);
  }
  // EXPECT_TRUE with == keeps a failure short; EXPECT_EQ would print both pictures, with 800 × 600
  // × 3 = 1440000 bytes of pixels each.
  EXPECT_TRUE(_folder.Read("second.ppm") == ExpectedPicture(colors[1], colors[2]));
  EXPECT_TRUE(_folder.Read("third.ppm") == ExpectedPicture(colors[2], colors[3]));
}

TEST_F(TestDriverTest, ACaptureLineKeepsItsFrameOfItsSectionEvenWhenNoEventsWereReadBeforeIt) {
  GLScreen screen;
  ASSERT_NE(screen.Device(), nullptr);
  // The screen loads in frame 1, so frame 2 of its section is frame 1 + 2 = 3 of the program. The
  // loop below does not call BeforeEvents, so the capture has to be found from the present alone.
  platform::TestDriver driver(WithEvents("screen first\n2 capture " + _folder.File("second.ppm") + "\n"));
  driver.ScreenShown("screens\\first.xml");  // in frame 1
  const D3DCOLOR colors[] = {0xFF102030, 0xFF405060, 0xFFA0B0C0, 0xFFFF8000};
  for (int frame = 1; frame <= 3; ++frame) {
    screen.Draw(colors[frame - 1], colors[frame]);
    driver.PresentStarts(screen.Device());
    driver.PresentEnded();
    EXPECT_EQ(_folder.Exists("second.ppm"), frame >= 3) << frame;
  }
  EXPECT_TRUE(_folder.Read("second.ppm") == ExpectedPicture(colors[2], colors[3]));
}

// What the frame being drawn will be, as the text bounds check asks: captured by the list or by a line.
TEST_F(TestDriverTest, TheFrameBeingDrawnIsKnownToBeCapturedFromItsEventsOn) {
  GLScreen screen;
  ASSERT_NE(screen.Device(), nullptr);
  // One capture comes from a drive line and one from the list, to show that the answer takes in
  // both.
  platform::DriveSettings settings = WithEvents("3 capture " + _folder.File("third.ppm") + "\n");
  settings.captures = {{2, _folder.File("second.ppm")}};
  platform::TestDriver driver(settings);
  std::vector<bool> captured;
  for (int frame = 1; frame <= 4; ++frame) {
    driver.BeforeEvents();
    // Asked after the events of the frame are read and before it is drawn, when code that draws
    // can still act on the answer.
    captured.push_back(driver.CapturesNextFrame());
    screen.Draw(0xFF102030, 0xFF405060);
    driver.PresentStarts(screen.Device());
    driver.PresentEnded();
  }
  // Frame 2 comes from the list and frame 3 from the drive line. After the loop the next frame is
  // the fifth, which nothing captures.
  EXPECT_EQ(captured, (std::vector<bool>{false, true, true, false}));
  EXPECT_FALSE(driver.CapturesNextFrame());
}

TEST_F(TestDriverTest, TheDevicesPresentCapturesAndEndsTheProgramWhenTheVariablesSaySo) {
  // The child writes these files and the parent reads them, so both programs must get the same
  // path from RunFolder(). The fixture's folder would not do, as the child has one of its own.
  std::string picture = testsupport::RunFolder() + "present.ppm";
  std::string timing = testsupport::RunFolder() + "present-timing.txt";
  // A new program, so that its driver reads the variables set here at its first use.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("QUENBOR_CAPTURE", ("1:" + picture).c_str(), 1);
        setenv("QUENBOR_TIMING", timing.c_str(), 1);
        setenv("QUENBOR_EXIT_AFTER_FRAMES", "2", 1);
        GLScreen screen;
        TakeQueuedEvents();  // the window's own
        for (int frame = 0; frame < 2; ++frame) {
          // The program's own driver is used here, and no PresentStarts or PresentEnded is called:
          // the device's Present has to tell the driver of each frame by itself.
          platform::DriveBeforeEvents();
          screen.Draw(0xFF0000FF, 0xFF00FF00);
          screen.Device()->Present(nullptr, nullptr, nullptr, nullptr);
        }
        const int code =
            (TakeQueuedEvents() == std::vector<std::string>{WindowEvent(SDL_WINDOWEVENT_CLOSE), "quit"}) ? 0 : 2;
        _folder.RemoveNow();  // this program's own: it ends without the fixture's destructor
        std::exit(code);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_TRUE(testsupport::ReadWholeFile(picture) == ExpectedPicture(0xFF0000FF, 0xFF00FF00));
  // The limit of 2 frames completes the timing file, so the count is 2.
  EXPECT_NE(testsupport::ReadWholeFile(timing).find("\nframes 2\n"), std::string::npos);
}

TEST_F(TestDriverTest, WithoutTheVariablesNothingHappens) {
  for (const char* name : {"QUENBOR_DRIVE", "QUENBOR_CAPTURE", "QUENBOR_TIMING", "QUENBOR_EXIT_AFTER_FRAMES"}) {
    // The program's driver takes its settings from the environment, so a variable set outside
    // would turn it on and void the test. The tests above set theirs in child processes.
    ASSERT_EQ(std::getenv(name), nullptr) << name;
  }
  GLScreen screen;
  ASSERT_NE(screen.Device(), nullptr);
  TakeQueuedEvents();  // the window's own
  for (int frame = 0; frame < 3; ++frame) {
    platform::DriveBeforeEvents();
    screen.Draw(0xFF000000, 0xFFFFFFFF);
    screen.Device()->Present(nullptr, nullptr, nullptr, nullptr);
  }
  // One more read after the last present would bring out events queued for the frame that follows
  // it.
  platform::DriveBeforeEvents();
  EXPECT_EQ(TakeQueuedEvents(), std::vector<std::string>());
}

}  // namespace
