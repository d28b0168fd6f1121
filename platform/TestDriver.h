// Drives the real program in end-to-end tests and benchmarks: timed input, frame captures, timing, a frame
// limit, a fixed seed and a fixed game step, each switched on by an environment variable and doing nothing
// without one.
//   QUENBOR_DRIVE=<file>                       input events keyed by frame ("12 move 100 200")
//   QUENBOR_CAPTURE=<frame>:<file.ppm>[,...]   the back buffer of those frames as binary PPM files
//   QUENBOR_TIMING=<file>                      start-up and per-frame CPU times as "name value" lines,
//                                              written as the frames come: the time to the first frame
//                                              ("first_frame_seconds"), each later frame's own
//                                              ("frame_<n>_update_draw_cpu_seconds",
//                                              "frame_<n>_present_cpu_seconds"), for each control tree
//                                              the first frame presented after its first load (its number
//                                              "<screen>_first_frame", "<screen>_first_frame_seconds" and
//                                              the process's CPU time "<screen>_first_frame_cpu_seconds"),
//                                              and last the frame count ("frames") and the averages
//   QUENBOR_EXIT_AFTER_FRAMES=<n>              a close request after n frames
//   QUENBOR_SEED=<n>                           the game's random generator starts from n (0 to 4294967295)
//                                              instead of the performance counter
//   QUENBOR_FIXED_STEP_MS=<n>                  every frame advances the game clock by exactly n
//                                              milliseconds (1 to 1000), whatever the wall clock did
//   QUENBOR_TEXT_BOUNDS=<file>                 the texts whose glyphs leave the plate behind them,
//                                              one line each, written to the file (emptied at the start)
//   QUENBOR_DRAW_ONLY_CAPTURES=1               the OpenGL device rasterises only the frames that are
//                                              captured: every frame is still updated, drawn through the
//                                              device and presented, but the others leave no pixels, so a
//                                              headless run that reads back only its captures skips the
//                                              software rasteriser's work ("0" or unset: every frame)
// With the seed and the fixed step set, a run's frames depend only on the drive file, the seed and the data.
//
// A drive line is "<frame> <action> <arguments>": "move <x> <y>" (window coordinates), "down|up
// left|middle|right" (where the pointer last moved), "double left|middle|right" (a press that is the
// second click of a double click: "down", "up", "double", "up" make one), "key <SDL key name>" (a whole
// press: down, then up), "text <UTF-8 to the end of the line>", "wheel <amount>", "focus lost|gained",
// "paint" (an expose), "close" (what SDL sends when the only window is closed: the window's close, then
// a quit), "capture <file to the end of the line>" (the back buffer of that frame as a binary PPM file)
// and "wait <milliseconds>" (the program sleeps there, so that the next frame's step is at least that
// long; with a fixed step it only costs time).
// A line "screen <name>" starts a section that waits for the game: the frames of the lines after it count
// from the first frame after the control tree "<name>" (its file name without folder and ".xml", for
// "screens\first.xml" "first") was loaded, its first frame being 0, so "screen first" then "1 move 400
// 132" moves the pointer in the frame after the first screen showed. Each section waits for a load
// after the one its previous section waited for, so a screen visited twice is named twice; the lines
// before the first section count from the program's start. Sections may overlap: a line of an earlier
// section still comes at its own frame.
// A line is pushed when the program first reads its events in or after its frame, and a capture is taken
// in the first frame presented in or after its frame.
// Frames are numbered from 1 in the order they are presented; while the game is paused and presents
// none, every wait for a message counts as a frame too, so that a "focus gained" and the frame limit
// still come. The time to the first frame counts from the driver's static initialisation, before main,
// to the end of the first frame's swap. The settings are read once, at the first use of the driver; a
// bad setting or drive file ends the program with a message on stderr naming it, since a test run on
// half its input proves nothing, and lines still waiting when the frame limit comes are named there too.
// The timing file is opened with the driver and written as the frames come, the driver keeping nothing per
// frame; it is completed, with the count and the averages, when the frame limit is reached, else when the
// program ends through exit or a return from main (through ExitProcess, which runs no destructor, it
// stays incomplete). Without QUENBOR_TIMING nothing is timed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/D3D8.h"
#include "platform/FilePath.h"

namespace platform {

// The words of the driver's report of the lines still waiting when the run ends, for a reader of its
// output: "Test driver: 3 drive lines never came; the first, line 12: waits for screen shop" (or "...:
// frame 40" for a line of a section that had begun).
inline constexpr char DRIVE_LINES_NEVER_CAME[] = "drive lines never came; the first, ";
inline constexpr char WAITS_FOR_SCREEN[] = "waits for screen ";

enum class DriveAction {
  MOVE, DOWN, UP, DOUBLE, KEY, TEXT, WHEEL, FOCUS_LOST, FOCUS_GAINED, CLOSE, PAINT, WAIT, CAPTURE
};

// One line of a drive file: what is pushed into SDL's queue before the given frame's events are read.
struct DriveEvent {
  long frame = 0;                // counted in its section: from the program's start, or from its screen
  size_t section = 0;            // 0: before any "screen" line; k: after the k-th
  int line = 0;                  // in the drive file, for messages
  DriveAction action = DriveAction::MOVE;
  int x = 0, y = 0;              // MOVE: window coordinates; WHEEL: y is the amount, away from the user > 0;
                                 // WAIT: y is the milliseconds
  int button = 0;                // DOWN, UP, DOUBLE: SDL's button number (1 left, 2 middle, 3 right)
  std::int32_t keycode = 0;      // KEY: SDL keycode and scancode
  std::int32_t scancode = 0;
  std::string text;              // TEXT: UTF-8, at most 31 bytes (one SDL text event); CAPTURE: the file
};

struct DriveCapture {
  long frame = 0;
  std::string file;
};

// A drive file as read: its lines and the screens its sections wait for.
struct DriveScript {
  std::vector<DriveEvent> events;   // sorted by section, then frame; lines of one frame in file order
  std::vector<std::string> screens;  // screens[k - 1]: what section k waits for
};

// Everything the environment asked for; empty or zero when its variable is not set.
struct DriveSettings {
  DriveScript script;
  std::vector<DriveCapture> captures;
  std::string timingFile;
  long exitAfterFrames = 0;
  bool hasSeed = false;
  std::uint32_t seed = 0;
  long fixedStepMs = 0;  // 0: the wall clock
  std::string textBoundsFile;
  bool drawOnlyCaptures = false;

  bool IsOn() const {
    return !script.events.empty() || !captures.empty() || !timingFile.empty() || exitAfterFrames > 0 || hasSeed ||
           fixedStepMs > 0 || !textBoundsFile.empty() || drawOnlyCaptures;
  }
};

// Reads one drive-file line ("<frame> <action> <arguments>"). False with the reason when it is not one.
bool ParseDriveLine(const std::string& line, DriveEvent& event, std::string& error);

// Reads a drive file; blank lines and lines starting with '#' are skipped. False with a message that
// names the file, the line number and the line.
bool ReadDriveFile(const std::string& path, DriveScript& script, std::string& error);

// The name a "screen" line gives a control tree file: "screens\\first.xml" is "first".
std::string DriveScreenName(const std::string& controlTreeFile);

// Reads "<frame>:<file>[,<frame>:<file>...]". False with a message naming the bad entry.
bool ParseCaptureList(const std::string& text, std::vector<DriveCapture>& captures, std::string& error);

// Reads the eight variables through lookUp (getenv in the program). False with a message naming the
// variable or the drive file line at fault.
bool ReadDriveSettings(const std::function<const char*(const char*)>& lookUp, DriveSettings& settings,
                       std::string& error);

// Writes width × height ARGB words, the top row first, as a binary PPM (P6) file, opened by OpenToWrite
// with AtTheName::ALLOW_A_PIPE: a pipe that a test reads at the name is written into, not replaced.
bool WritePpm(const std::string& path, const std::vector<D3DCOLOR>& pixels, int width, int height);

// The driver of one program run. The program has one, made from the environment (Drive* below); tests
// make their own.
class TestDriver {
 public:
  explicit TestDriver(DriveSettings settings);
  // Writes the timing file if the frame limit has not written it yet.
  ~TestDriver();
  TestDriver(const TestDriver&) = delete;
  TestDriver& operator=(const TestDriver&) = delete;

  // Pushes every event due by the next frame that has not been pushed yet.
  void BeforeEvents();
  // The control tree of the given file has been loaded: the sections that wait for it may begin.
  void ScreenShown(const std::string& controlTreeFile);
  // The paused game waited for a message and presented nothing: counts as a frame all the same.
  void Idle();
  // Around one presentation of device's back buffer: captures it when asked, then times the swap.
  void PresentStarts(IDirect3DDevice8* device);
  void PresentEnded();

  long PresentedFrames() const { return _presented; }
  // Whether the frame being drawn, the next one presented, is to be captured: a QUENBOR_CAPTURE entry
  // names it or a "capture" line was pushed for it. Known from the frame's BeforeEvents on.
  bool CapturesNextFrame() const;
  const DriveSettings& Settings() const { return _settings; }
  // DriveScreenName of the control tree loaded last; empty before the first.
  const std::string& LastScreen() const { return _lastScreen; }
  // Completes the timing file now; the frames after it, later calls and the destructor add nothing.
  void WriteTiming();
  // The lines not pushed yet, one text each ("<file line>: waits for screen <name>" or "...: frame <n>").
  std::vector<std::string> PendingLines() const;

 private:
  void Push(const DriveEvent& drive, std::uint32_t windowId);
  void Capture(IDirect3DDevice8* device, long frame, const std::string& file);
  void FrameEnded();
  void ReportPending() const;
  // The timing file's lines of the frame just presented: its CPU times (from the second frame on), and
  // the first showing of the program and of the screens loaded before it.
  void WriteFrameTiming(double updateDraw, double present);
  void ReportTimingUnwritable() const;

  DriveSettings _settings;
  std::vector<size_t> _next;        // per section: its first line not pushed yet
  std::vector<long> _sectionStart;  // per section begun (section 0 at once, the others as their screens
                                    // load): the frame its counting starts from
  long _presented = 0;              // frames presented, and waits of the paused game
  std::vector<std::string> _dueCaptures;  // "capture" lines pushed, for the frame about to be presented
  std::string _lastScreen;
  int _mouseX = 0, _mouseY = 0;
  std::uint32_t _buttons = 0;  // SDL button mask of the buttons pushed down and not yet up
  // Seconds of the thread's CPU clock.
  double _presentStartCpu = 0, _presentEndCpu = 0;
  double _outsidePresentCpu = 0, _insidePresentCpu = 0;  // summed over frames after the first
  // The timing file, written as the frames come, so that nothing is kept per frame; null without
  // QUENBOR_TIMING, when it cannot be opened, and once it is complete.
  FileHandle _timing;
  int _timingError = 0;      // errno of the first failed write, kept for the close to report
  std::string _timingLines;  // a frame's lines, reused from frame to frame
  // With the timing file: the screens loaded since the last presentation, first loads only, and every
  // screen loaded so far, one entry each.
  std::vector<std::string> _screensAwaitingFrame;
  std::vector<std::string> _timedScreens;
};

// Ends the driver's part of a presentation when it goes out of scope, after the swap.
class [[nodiscard]] PresentDrive {
 public:
  explicit PresentDrive(TestDriver* driver) : _driver(driver) {}
  ~PresentDrive() {
    if (_driver != nullptr) {
      _driver->PresentEnded();
    }
  }
  PresentDrive(const PresentDrive&) = delete;
  PresentDrive& operator=(const PresentDrive&) = delete;

 private:
  TestDriver* _driver;
};

// Called by the event pump before it polls SDL.
void DriveBeforeEvents();
// Called by the blocking wait for a message after a wait that brought none; true when the driver runs, so
// that the wait should be short: the driver's lines, not the wall clock, decide what comes next.
bool DriveIdle();
// Called once a control tree has been loaded from the given file.
void DriveScreenShown(const std::string& controlTreeFile);
// The seed that QUENBOR_SEED gives; false when it is not set.
bool DriveSeed(std::uint32_t& seed);
// The game step in milliseconds that QUENBOR_FIXED_STEP_MS gives; 0 when it is not set.
long DriveFixedStepMs();
// The file that QUENBOR_TEXT_BOUNDS names; empty when it is not set.
std::string DriveTextBoundsFile();
// The screen shown last, as a "screen" line names it; empty before the first or without the driver.
std::string DriveCurrentScreen();
// Whether the frame being drawn is to be captured (TestDriver::CapturesNextFrame); false without the driver.
bool DriveCapturesThisFrame();
// Whether the device may leave the frame being drawn unrasterised: QUENBOR_DRAW_ONLY_CAPTURES is set and
// the frame is not captured. False without the driver.
bool DriveSkipsRasterising();
// Called by the device right before it swaps; keep the result until the swap has returned.
PresentDrive DriveOnPresent(IDirect3DDevice8* device);

}  // namespace platform
