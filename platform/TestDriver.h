// Drives the real program in end-to-end tests and benchmarks: timed input, frame captures, timing and
// a frame limit, each switched on by an environment variable and doing nothing without one.
//   QUENBOR_DRIVE=<file>                       input events keyed by presented frame ("12 move 100 200")
//   QUENBOR_CAPTURE=<frame>:<file.ppm>[,...]   the back buffer of those frames as binary PPM files
//   QUENBOR_TIMING=<file>                      start-up and per-frame CPU times as "name value" lines
//   QUENBOR_EXIT_AFTER_FRAMES=<n>              a close request after n presented frames
// A drive line is "<frame> <action> <arguments>": "move <x> <y>" (window coordinates), "down|up
// left|middle|right" (where the pointer last moved), "key <SDL key name>" (a whole press: down, then up),
// "text <UTF-8 to the end of the line>", "wheel <amount>", "focus lost|gained", "paint" (an expose) and
// "close" (what SDL sends when the only window is closed: the window's close, then a quit) and
// "wait <milliseconds>" (the program sleeps there, so that the next frame's step is at least that long:
// time-driven screens reach a known state whatever the frame rate).
// Frames are numbered from 1 in the order they are presented; the time to the first frame counts from
// the driver's static initialisation, before main, to the end of the first frame's swap. The settings
// are read once, at the first call of DriveBeforeEvents or DriveOnPresent; a bad setting or drive file
// ends the program with a message on stderr naming it, since a test run on half its input proves nothing.
// The timing file is written when the frame limit is reached, else when the program ends through exit
// or a return from main (not through ExitProcess, which runs no destructor).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/D3D8.h"

namespace platform {

enum class DriveAction { MOVE, DOWN, UP, KEY, TEXT, WHEEL, FOCUS_LOST, FOCUS_GAINED, CLOSE, PAINT, WAIT };

// One line of a drive file: what is pushed into SDL's queue before the given frame's events are read.
struct DriveEvent {
  long frame = 0;
  DriveAction action = DriveAction::MOVE;
  int x = 0, y = 0;              // MOVE: window coordinates; WHEEL: y is the amount, away from the user > 0;
                                 // WAIT: y is the milliseconds
  int button = 0;                // DOWN, UP: SDL's button number (1 left, 2 middle, 3 right)
  std::int32_t keycode = 0;      // KEY: SDL keycode and scancode
  std::int32_t scancode = 0;
  std::string text;              // TEXT: UTF-8, at most 31 bytes (one SDL text event)
};

struct DriveCapture {
  long frame = 0;
  std::string file;
};

// Everything the environment asked for; empty or zero when its variable is not set.
struct DriveSettings {
  std::vector<DriveEvent> events;  // sorted by frame, lines of one frame in file order
  std::vector<DriveCapture> captures;
  std::string timingFile;
  long exitAfterFrames = 0;

  bool IsOn() const {
    return !events.empty() || !captures.empty() || !timingFile.empty() || exitAfterFrames > 0;
  }
};

// Reads one drive-file line ("<frame> <action> <arguments>"). False with the reason when it is not one.
bool ParseDriveLine(const std::string& line, DriveEvent& event, std::string& error);

// Reads a drive file; blank lines and lines starting with '#' are skipped. False with a message that
// names the file, the line number and the line.
bool ReadDriveFile(const std::string& path, std::vector<DriveEvent>& events, std::string& error);

// Reads "<frame>:<file>[,<frame>:<file>...]". False with a message naming the bad entry.
bool ParseCaptureList(const std::string& text, std::vector<DriveCapture>& captures, std::string& error);

// Reads the four variables through lookUp (getenv in the program). False with a message naming the
// variable or the drive file line at fault.
bool ReadDriveSettings(const std::function<const char*(const char*)>& lookUp, DriveSettings& settings,
                       std::string& error);

// Writes width × height ARGB words, the top row first, as a binary PPM (P6) file.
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
  // Around one presentation of device's back buffer: captures it when asked, then times the swap.
  void PresentStarts(IDirect3DDevice8* device);
  void PresentEnded();

  long PresentedFrames() const { return _presented; }
  // Writes the timing file now; later calls and the destructor leave it as it is.
  void WriteTiming();

 private:
  DriveSettings _settings;
  size_t _nextEvent = 0;
  long _presented = 0;
  bool _timingWritten = false;
  int _mouseX = 0, _mouseY = 0;
  std::uint32_t _buttons = 0;  // SDL button mask of the buttons pushed down and not yet up
  // Seconds of the monotonic clock and of the thread's CPU clock.
  double _firstFrameWall = -1;
  double _presentStartCpu = 0, _presentEndCpu = 0;
  double _outsidePresentCpu = 0, _insidePresentCpu = 0;  // summed over frames after the first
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
// Called by the device right before it swaps; keep the result until the swap has returned.
PresentDrive DriveOnPresent(IDirect3DDevice8* device);

}  // namespace platform
