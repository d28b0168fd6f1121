// The test driver: drive files, captures, timing and the frame limit over SDL's event queue.
#include "platform/TestDriver.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <sstream>

#include "platform/D3D8GL.h"
#include "platform/FilePath.h"
#include "platform/FloatTrapGuard.h"
#include "platform/Process.h"

namespace platform {
namespace {

// Plays scripted input into SDL's event queue, saves pictures of chosen frames and measures time.
// The free functions at the end are the program's hooks; the first one called reads the
// environment and makes the one driver they share. In each frame BeforeEvents queues the lines
// that are due and PresentStarts takes the captures, then PresentEnded, or Idle for a turn without
// a present, raises _presented, the count that due frames are compared with. Script lines form
// sections: section 0 runs from the start, and a later one waits until its screen is shown.
double ClockSeconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The start that the time to the first frame counts from: this file's static initialisation, which runs
// before main but after the dynamic loader has mapped the program and its libraries.
const double programStartWall = ClockSeconds(CLOCK_MONOTONIC);

// The whole text must be the number: from_chars skips no leading space and takes no plus sign, and
// "12x" fails because parsing stops before the end. A number too large for a long fails as well.
bool ParseNumber(const std::string& text, long& value) {
  const char* end = text.data() + text.size();
  auto [last, failure] = std::from_chars(text.data(), end, value);
  return failure == std::errc() && last == end && !text.empty();
}

// The limit of one million either way keeps later arithmetic on coordinates, such as the mouse
// differences in Push, far inside an int. The target is written only on success.
bool ParseInt(const std::string& text, int& value) {
  long wide = 0;
  if (!ParseNumber(text, wide) || wide < -1000000 || wide > 1000000) {
    return false;
  }
  value = static_cast<int>(wide);
  return true;
}

bool IsValidUtf8(const std::string& text) {
  size_t i = 0;
  while (i < text.size()) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    // The top bits of the lead byte give the length: 0xC3 shifted right by 5 is 6, so two bytes. A
    // continuation byte in this place, such as 0x80, matches no pattern and gives 0.
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    // The length is checked against the end before the continuation bytes are read. Leads 0xC0 and
    // 0xC1 are refused because they could only spell an ASCII character in two bytes.
    if (length == 0 || i + length > text.size() || (length == 2 && lead < 0xC2)) {
      return false;
    }
    for (size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
        return false;
      }
    }
    i += length;
  }
  return true;
}

bool ParseButton(const std::string& name, int& button) {
  if (name == "left") {
    button = SDL_BUTTON_LEFT;
  } else if (name == "middle") {
    button = SDL_BUTTON_MIDDLE;
  } else if (name == "right") {
    button = SDL_BUTTON_RIGHT;
  } else {
    return false;
  }
  return true;
}

// SDL's key names ("F10", "Return", "Escape", "A"); the keycode of a character key is the character's.
bool ParseKey(const std::string& name, DriveEvent& event) {
  FloatTrapGuard guard;
  SDL_Scancode scancode = SDL_GetScancodeFromName(name.c_str());
  if (scancode == SDL_SCANCODE_UNKNOWN) {
    return false;
  }
  SDL_Keycode keycode = SDL_GetKeyFromName(name.c_str());
  event.scancode = scancode;
  // When the name has no keycode of its own, one is derived from the scancode, so that the event
  // still identifies the key.
  event.keycode = keycode != SDLK_UNKNOWN ? keycode : SDL_SCANCODE_TO_KEYCODE(scancode);
  return true;
}

// A drive line's arguments: the words after the action, and the text after it as it stands.
struct DriveArguments {
  std::vector<std::string> words;
  std::string rest;
};

// The text of a "text" or "capture" line: everything after the one space that follows the action.
std::string RestText(const DriveArguments& arguments) {
  // Only the first separator is dropped: after "5 text" followed by two spaces and "hi", the text
  // is " hi" with one space kept.
  return arguments.rest.size() > 1 ? arguments.rest.substr(1) : std::string();
}

// The readers share one signature so that the table can hold them. Returning false with the error
// left empty makes ParseDriveLine compose the message from the table's form.
bool ReadPoint(const DriveArguments& arguments, DriveEvent& event, std::string&) {
  return arguments.words.size() == 2 && ParseInt(arguments.words[0], event.x) && ParseInt(arguments.words[1], event.y);
}

bool ReadButton(const DriveArguments& arguments, DriveEvent& event, std::string&) {
  return arguments.words.size() == 1 && ParseButton(arguments.words[0], event.button);
}

// The size must stay below SDL's fixed text array to leave room for the terminating zero. Push
// copies the text without a check of its own and relies on this one.
bool ReadText(const DriveArguments& arguments, DriveEvent& event, std::string&) {
  event.text = RestText(arguments);
  return !event.text.empty() && event.text.size() < sizeof(SDL_TextInputEvent::text) && IsValidUtf8(event.text);
}

bool ReadFileName(const DriveArguments& arguments, DriveEvent& event, std::string&) {
  event.text = RestText(arguments);
  return !event.text.empty();
}

// An unknown name has an error of its own; a wrong count, the action's.
bool ReadKeyName(const DriveArguments& arguments, DriveEvent& event, std::string& error) {
  if (arguments.words.size() != 1) {
    return false;
  }
  if (!ParseKey(arguments.words[0], event)) {
    error = "unknown key \"" + arguments.words[0] + "\"";
    return false;
  }
  return true;
}

// The amount is kept in y, for the wheel as well as for a wait in milliseconds.
bool ReadAmount(const DriveArguments& arguments, DriveEvent& event, std::string&) {
  return arguments.words.size() == 1 && ParseInt(arguments.words[0], event.y);
}

// Replaces the action that ParseDriveLine took from the table, so the table's value has to be set
// before this runs.
bool ReadFocus(const DriveArguments& arguments, DriveEvent& event, std::string&) {
  if (arguments.words.size() != 1 || (arguments.words[0] != "lost" && arguments.words[0] != "gained")) {
    return false;
  }
  event.action = arguments.words[0] == "lost" ? DriveAction::FOCUS_LOST : DriveAction::FOCUS_GAINED;
  return true;
}

// A negative wait is refused because Push casts the value to an unsigned delay, where -1 would
// become a wait of weeks.
bool ReadMilliseconds(const DriveArguments& arguments, DriveEvent& event, std::string& error) {
  return ReadAmount(arguments, event, error) && event.y >= 0;
}

bool ReadNothing(const DriveArguments& arguments, DriveEvent&, std::string&) { return arguments.words.empty(); }

// One action of the drive-file language: its word, the event it makes, how its arguments are read
// (false when they do not fit) and what the error says the action takes.
struct DriveLineKind {
  const char* action;
  DriveAction kind;
  bool (*read)(const DriveArguments& arguments, DriveEvent& event, std::string& error);
  const char* form;
};

// A new action needs a row here and a case in TestDriver::Push. ParseDriveLine takes the first row
// whose word matches.
const DriveLineKind DRIVE_LINE_KINDS[] = {
    {"move", DriveAction::MOVE, ReadPoint, "x and y as whole numbers"},
    {"down", DriveAction::DOWN, ReadButton, "left, middle or right"},
    {"up", DriveAction::UP, ReadButton, "left, middle or right"},
    {"double", DriveAction::DOUBLE, ReadButton, "left, middle or right"},
    {"key", DriveAction::KEY, ReadKeyName, "one key name"},
    {"text", DriveAction::TEXT, ReadText, "1 to 31 bytes of UTF-8"},
    {"capture", DriveAction::CAPTURE, ReadFileName, "a file name"},
    {"wheel", DriveAction::WHEEL, ReadAmount, "one whole amount"},
    // The event's kind is the argument's.
    {"focus", DriveAction::FOCUS_LOST, ReadFocus, "lost or gained"},
    {"wait", DriveAction::WAIT, ReadMilliseconds, "a whole number of milliseconds, 0 or more"},
    {"close", DriveAction::CLOSE, ReadNothing, "nothing"},
    {"paint", DriveAction::PAINT, ReadNothing, "nothing"},
};

// The window the events are for: the one the device draws into, else the one with the focus.
Uint32 TargetWindowId() {
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  if (window == nullptr) {
    window = SDL_GetKeyboardFocus();
  }
  if (window == nullptr) {
    window = SDL_GetMouseFocus();
  }
  return window != nullptr ? SDL_GetWindowID(window) : 0;
}

// SDL copies the event into its queue, so a caller may change the same struct and push it again,
// as the key press does. A failed push is only reported, and the script goes on.
void PushEvent(SDL_Event& event) {
  event.common.timestamp = SDL_GetTicks();
  if (SDL_PushEvent(&event) < 0) {
    std::fprintf(stderr, "Test driver: an input event could not be queued: %s\n", SDL_GetError());
  }
}

void PushWindowEvent(Uint32 windowId, SDL_WindowEventID which) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = windowId;
  event.window.event = static_cast<Uint8>(which);
  PushEvent(event);
}

// What SDL itself sends when the user closes the program's only window.
void PushCloseRequest(Uint32 windowId) {
  PushWindowEvent(windowId, SDL_WINDOWEVENT_CLOSE);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  PushEvent(quit);
}

// ExitProcess runs no destructor, so after a failure neither the timing summary nor the report of
// pending lines appears. Callers need no path for the time after this call.
[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "Test driver: %s\n", message.c_str());
  ExitProcess(1);
}

// to_chars ignores the locale, so the decimal point is a dot everywhere: 0.0166667 is written as
// "0.016667" after the name and a space.
void WriteLine(std::string& out, const std::string& name, double value) {
  char digits[64];
  auto [end, failure] = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 6);
  out += name;
  out += ' ';
  out.append(digits, failure == std::errc() ? end : digits);
  out += '\n';
}

}  // namespace

// Reads for instance "12 move 40 50" as frame 12, MOVE, x 40 and y 50. The remainder is kept
// beside its split words because texts and file names may contain spaces. The event is reset at
// the start and filled on the way, so it is meaningful only when the result is true.
bool ParseDriveLine(const std::string& line, DriveEvent& event, std::string& error) {
  // "<frame> <action>", then the arguments as words, or for "text" everything after one space.
  auto word = [&line](size_t& at) {
    // Clamping to the line's size turns "not found" into the end of the line. A missing word then
    // comes out empty, where substr with npos as its start would throw.
    size_t start = std::min(line.find_first_not_of(" \t", at), line.size());
    at = std::min(line.find_first_of(" \t", start), line.size());
    return line.substr(start, at - start);
  };
  size_t at = 0;
  std::string frame = word(at);
  std::string action = word(at);
  DriveArguments arguments;
  arguments.rest = line.substr(at);
  std::istringstream in(arguments.rest);
  event = DriveEvent();
  error.clear();
  if (!ParseNumber(frame, event.frame) || event.frame < 1) {
    error = "the frame \"" + frame + "\" is not a whole number from 1 up";
    return false;
  }
  for (std::string argument; in >> argument;) {
    arguments.words.push_back(argument);
  }
  for (const DriveLineKind& kind : DRIVE_LINE_KINDS) {
    if (action == kind.action) {
      event.action = kind.kind;
      if (!kind.read(arguments, event, error)) {
        // A message set by the reader, such as the one for an unknown key, takes precedence over
        // the general one.
        error = error.empty() ? "\"" + action + "\" takes " + kind.form : error;
        return false;
      }
      return true;
    }
  }
  error = "unknown action \"" + action + "\"";
  return false;
}

// A "screen" line opens a new section, and the frames of the lines below it count from the moment
// that screen is shown. The first bad line ends the reading with its number and text in the error;
// the script then holds only what was read before it.
bool ReadDriveFile(const std::string& path, DriveScript& script, std::string& error) {
  std::string text, cause;
  if (!ReadWholeFile(path, text, cause)) {
    error = "cannot read the drive file \"" + path + "\": " + cause;
    return false;
  }
  std::istringstream in(text);
  script = DriveScript();
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    // getline leaves the carriage return of a CRLF ending in place, where it would become part of
    // a text or a file name.
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') {
      continue;
    }
    std::istringstream words(line);
    // The third word is read only to detect surplus words after a screen's name.
    std::string keyword, name, more;
    words >> keyword >> name >> more;
    if (keyword == "screen") {
      if (name.empty() || !more.empty()) {
        error = path + ":" + std::to_string(number) + ": \"" + line + "\": \"screen\" takes one name";
        return false;
      }
      script.screens.push_back(name);
      continue;
    }
    DriveEvent event;
    std::string reason;
    if (!ParseDriveLine(line, event, reason)) {
      error = path + ":" + std::to_string(number) + ": \"" + line + "\": " + reason;
      return false;
    }
    // The count of screen lines so far is the section: 0 before the first of them, 1 after it. The
    // same number later indexes _next and _sectionStart.
    event.section = script.screens.size();
    event.line = number;
    script.events.push_back(event);
  }
  // The sort is stable so that lines due in the same frame keep their order in the file; a "move"
  // written before a "down" must be queued first. Grouping by section gives each one a contiguous
  // range, which the driver's constructor relies on.
  std::stable_sort(script.events.begin(), script.events.end(), [](const DriveEvent& a, const DriveEvent& b) {
    return a.section != b.section ? a.section < b.section : a.frame < b.frame;
  });
  return true;
}

// Strips the folder, with either separator, and the last extension: "ui/main.menu.txt" gives
// "main.menu". A name whose only dot comes first is kept whole, since cutting there would leave
// nothing.
std::string DriveScreenName(const std::string& controlTreeFile) {
  size_t slash = controlTreeFile.find_last_of("/\\");
  std::string name = slash == std::string::npos ? controlTreeFile : controlTreeFile.substr(slash + 1);
  size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// Takes entries such as "3:a.ppm,10:b.ppm". The first colon ends the frame, so a file name may
// contain further colons but no comma. An empty entry between two commas fails for want of a
// colon.
bool ParseCaptureList(const std::string& text, std::vector<DriveCapture>& captures, std::string& error) {
  captures.clear();
  std::istringstream in(text);
  for (std::string entry; std::getline(in, entry, ',');) {
    size_t colon = entry.find(':');
    DriveCapture capture;
    if (colon == std::string::npos || !ParseNumber(entry.substr(0, colon), capture.frame) ||
        capture.frame < 1 || colon + 1 == entry.size()) {
      error = "the capture \"" + entry + "\" is not <frame>:<file> with a frame from 1 up";
      return false;
    }
    capture.file = entry.substr(colon + 1);
    captures.push_back(capture);
  }
  if (captures.empty()) {
    error = "no capture is named";
    return false;
  }
  return true;
}

// Variables are read through lookUp, and an unset one counts the same as an empty one. The first
// bad value stops the reading, with the variable's name at the front of the error; settings may
// then be partly filled.
bool ReadDriveSettings(const std::function<const char*(const char*)>& lookUp, DriveSettings& settings,
                       std::string& error) {
  settings = DriveSettings();
  auto value = [&](const char* name) {
    const char* text = lookUp(name);
    return std::string(text != nullptr ? text : "");
  };
  std::string drive = value("QUENBOR_DRIVE");
  if (!drive.empty() && !ReadDriveFile(drive, settings.script, error)) {
    error = "QUENBOR_DRIVE: " + error;
    return false;
  }
  std::string captures = value("QUENBOR_CAPTURE");
  if (!captures.empty() && !ParseCaptureList(captures, settings.captures, error)) {
    error = "QUENBOR_CAPTURE: " + error;
    return false;
  }
  settings.timingFile = value("QUENBOR_TIMING");
  std::string limit = value("QUENBOR_EXIT_AFTER_FRAMES");
  if (!limit.empty() && (!ParseNumber(limit, settings.exitAfterFrames) || settings.exitAfterFrames < 1)) {
    error = "QUENBOR_EXIT_AFTER_FRAMES: \"" + limit + "\" is not a whole number from 1 up";
    return false;
  }
  std::string seed = value("QUENBOR_SEED");
  long wideSeed = 0;
  if (!seed.empty() && (!ParseNumber(seed, wideSeed) || wideSeed < 0 || wideSeed > 0xFFFFFFFFL)) {
    error = "QUENBOR_SEED: \"" + seed + "\" is not a whole number from 0 to 4294967295";
    return false;
  }
  // Recorded separately because 0 is a valid seed and could not mark an absent one.
  settings.hasSeed = !seed.empty();
  settings.seed = static_cast<std::uint32_t>(wideSeed);
  std::string step = value("QUENBOR_FIXED_STEP_MS");
  if (!step.empty() && (!ParseNumber(step, settings.fixedStepMs) || settings.fixedStepMs < 1 ||
                        settings.fixedStepMs > 1000)) {
    error = "QUENBOR_FIXED_STEP_MS: \"" + step + "\" is not a whole number from 1 to 1000";
    return false;
  }
  settings.textBoundsFile = value("QUENBOR_TEXT_BOUNDS");
  std::string drawOnlyCaptures = value("QUENBOR_DRAW_ONLY_CAPTURES");
  if (!drawOnlyCaptures.empty() && drawOnlyCaptures != "0" && drawOnlyCaptures != "1") {
    error = "QUENBOR_DRAW_ONLY_CAPTURES: \"" + drawOnlyCaptures + "\" is neither 0 nor 1";
    return false;
  }
  settings.drawOnlyCaptures = drawOnlyCaptures == "1";
  return true;
}

// Writes a binary PPM: a text header, then red, green and blue bytes for each pixel. A picture of
// 2 by 1 has 11 bytes of header and 6 of pixels. A pixel count that does not match the dimensions
// is refused before the file is opened.
bool WritePpm(const std::string& path, const std::vector<D3DCOLOR>& pixels, int width, int height) {
  if (width < 0 || height < 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
    return false;
  }
  std::string data = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
  size_t header = data.size();
  data.resize(header + pixels.size() * 3);
  char* out = &data[header];
  // The colour holds alpha in its top byte, which the format has no place for: 0xFF804020 becomes
  // the bytes 80 40 20.
  for (D3DCOLOR pixel : pixels) {
    *out++ = static_cast<char>((pixel >> 16) & 0xFF);
    *out++ = static_cast<char>((pixel >> 8) & 0xFF);
    *out++ = static_cast<char>(pixel & 0xFF);
  }
  // A test may have set a pipe at the name, to hold the game in this frame until it reads the picture.
  OpenedFile file = OpenToWrite(path, "wb", AtTheName::ALLOW_A_PIPE);
  if (file.handle == nullptr) {
    return false;
  }
  const bool written = std::fwrite(data.data(), 1, data.size(), file.handle.get()) == data.size();
  // The close comes first in the condition so that it happens even after a short write. Its result
  // counts too, because buffered bytes may fail to reach the file only then.
  return std::fclose(file.handle.release()) == 0 && written;
}

// Section 0 is given the start 0, so its lines name frames counted from the program's first. If
// the timing file cannot be opened, that is reported and the run goes on without timing.
TestDriver::TestDriver(DriveSettings settings) : _settings(std::move(settings)), _sectionStart{0} {
  if (!_settings.timingFile.empty()) {
    _timing = OpenToWrite(_settings.timingFile, "wb").handle;
    if (_timing == nullptr) {
      ReportTimingUnwritable();
    }
  }
  // The lines are sorted by section: each section's first line is where the sections before it end.
  const std::vector<DriveEvent>& events = _settings.script.events;
  // There is one section more than there are screens, hence the <=. With two screens and lines in
  // sections 0, 0 and 2, _next becomes 0, 2, 2: section 1 is empty, and its index already points
  // at a line of section 2.
  for (size_t section = 0; section <= _settings.script.screens.size(); ++section) {
    _next.push_back(static_cast<size_t>(
        std::lower_bound(events.begin(), events.end(), section,
                         [](const DriveEvent& event, size_t value) { return event.section < value; }) -
        events.begin()));
  }
}

// When the frame limit was reached, FrameEnded has already reported the pending lines, so they are
// not reported a second time here.
TestDriver::~TestDriver() {
  WriteTiming();
  if (_settings.exitAfterFrames == 0 || _presented < _settings.exitAfterFrames) {
    ReportPending();
  }
}

// May run more than once in a frame, since PresentStarts calls it too: _next moves past each line
// as it is pushed, so none is queued twice. Sections already started keep running beside newer
// ones.
void TestDriver::BeforeEvents() {
  const std::vector<DriveEvent>& events = _settings.script.events;
  FloatTrapGuard guard;
  Uint32 windowId = 0;
  bool targetKnown = false;
  for (size_t section = 0; section < _sectionStart.size(); ++section) {
    // The section test stops at the end of this section's range. Comparing with <= also picks up
    // lines whose frame has already passed, so that none is lost when a frame went by without a
    // call.
    for (size_t& next = _next[section];
         next < events.size() && events[next].section == section &&
         _sectionStart[section] + events[next].frame <= _presented + 1;
         ++next) {
      // The window is looked up only when a line is due, and once per call, so lines queued
      // together go to the same window.
      if (!targetKnown) {
        windowId = TargetWindowId();
        targetKnown = true;
      }
      Push(events[next], windowId);
    }
  }
}

// Keeps its own pointer position and button mask, because button and wheel lines name no position
// and queued events do not update SDL's mouse state. Cases that break leave their event to the
// push at the end; those that return have queued their own, or need none.
void TestDriver::Push(const DriveEvent& drive, Uint32 windowId) {
  SDL_Event event{};
  switch (drive.action) {
    case DriveAction::MOVE:
      event.type = SDL_MOUSEMOTION;
      // The last two values are the relative motion: from 100,50 to 130,40 they are 30 and -10.
      // They must be computed before the stored position is replaced.
      event.motion = {SDL_MOUSEMOTION, 0, windowId, 0, _buttons, drive.x, drive.y, drive.x - _mouseX,
                      drive.y - _mouseY};
      _mouseX = drive.x;
      _mouseY = drive.y;
      break;
    case DriveAction::DOWN:
    case DriveAction::UP:
    case DriveAction::DOUBLE: {
      bool down = drive.action != DriveAction::UP;
      Uint32 mask = SDL_BUTTON(drive.button);
      // Each button has one bit, left 1, middle 2 and right 4, so left and right held together
      // give 5. Motion events carry this mask as their state.
      _buttons = down ? (_buttons | mask) : (_buttons & ~mask);
      event.button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      event.button.windowID = windowId;
      event.button.button = static_cast<Uint8>(drive.button);
      event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
      // A double is a single press with a click count of 2; its release needs an "up" line.
      event.button.clicks = drive.action == DriveAction::DOUBLE ? 2 : 1;
      event.button.x = _mouseX;
      event.button.y = _mouseY;
      break;
    }
    case DriveAction::KEY:
      // A whole press: a key left down would stay down for whatever tracks the keyboard.
      event.key.type = SDL_KEYDOWN;
      event.key.windowID = windowId;
      event.key.state = SDL_PRESSED;
      event.key.keysym.scancode = static_cast<SDL_Scancode>(drive.scancode);
      event.key.keysym.sym = drive.keycode;
      // The press is queued here and the release by the shared push at the end, from the same
      // struct with two fields changed.
      PushEvent(event);
      event.key.type = SDL_KEYUP;
      event.key.state = SDL_RELEASED;
      break;
    case DriveAction::TEXT:
      event.text.type = SDL_TEXTINPUT;
      event.text.windowID = windowId;
      // The event was zeroed, so the byte after the copied text ends the string.
      std::copy(drive.text.begin(), drive.text.end(), event.text.text);
      break;
    case DriveAction::WHEEL:
      event.wheel.type = SDL_MOUSEWHEEL;
      event.wheel.windowID = windowId;
      event.wheel.y = drive.y;
      event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
      event.wheel.preciseY = static_cast<float>(drive.y);
      event.wheel.mouseX = _mouseX;
      event.wheel.mouseY = _mouseY;
      break;
    case DriveAction::FOCUS_LOST:
    case DriveAction::FOCUS_GAINED:
    case DriveAction::PAINT:
      PushWindowEvent(windowId, drive.action == DriveAction::FOCUS_LOST     ? SDL_WINDOWEVENT_FOCUS_LOST
                                : drive.action == DriveAction::FOCUS_GAINED ? SDL_WINDOWEVENT_FOCUS_GAINED
                                                                            : SDL_WINDOWEVENT_EXPOSED);
      return;
    case DriveAction::CLOSE:
      PushCloseRequest(windowId);
      return;
    case DriveAction::WAIT:
      // Blocks the calling thread, so the lines after this one are queued only once the wait is
      // over.
      SDL_Delay(static_cast<Uint32>(drive.y));
      return;
    case DriveAction::CAPTURE:
      // Taken when the frame it is due in is presented, which is the next one.
      _dueCaptures.push_back(drive.text);
      return;
  }
  PushEvent(event);
}

void TestDriver::ScreenShown(const std::string& controlTreeFile) {
  // One load starts at most one section: a screen named twice in a row waits for two loads.
  _lastScreen = DriveScreenName(controlTreeFile);
  // Only the first showing of each name is timed. The name waits in _screensAwaitingFrame until
  // the next present can give it a frame number.
  if (_timing != nullptr &&
      std::find(_timedScreens.begin(), _timedScreens.end(), _lastScreen) == _timedScreens.end()) {
    _timedScreens.push_back(_lastScreen);
    _screensAwaitingFrame.push_back(_lastScreen);
  }
  // The number of sections started is also the index of the next one, whose screen is at one less:
  // with only section 0 running it is 1, and screens[0] is awaited. The size test below ends this
  // once all have started.
  const size_t waiting = _sectionStart.size();
  if (waiting <= _settings.script.screens.size() && _settings.script.screens[waiting - 1] == _lastScreen) {
    // The frame in progress becomes the section's frame 0: with 10 frames presented 11 is stored,
    // and a line for frame 1 is due in frame 12.
    _sectionStart.push_back(_presented + 1);
  }
}

// Counts a turn without a present as a frame, so that due lines and the frame limit still advance.
// Captures already due stay queued until a real present.
void TestDriver::Idle() {
  ++_presented;
  FrameEnded();
}

// Lists the lines from each section's _next onward, which are those not pushed yet. A section that
// never started is described by its screen; section 0 always has a start, so section - 1 stays in
// range.
std::vector<std::string> TestDriver::PendingLines() const {
  std::vector<std::string> pending;
  for (size_t section = 0; section < _next.size(); ++section) {
    for (size_t at = _next[section];
         at < _settings.script.events.size() && _settings.script.events[at].section == section; ++at) {
      const DriveEvent& event = _settings.script.events[at];
      pending.push_back("line " + std::to_string(event.line) + ": " +
                        (section >= _sectionStart.size() ? WAITS_FOR_SCREEN + _settings.script.screens[section - 1]
                                           : "frame " + std::to_string(_sectionStart[section] + event.frame)));
    }
  }
  return pending;
}

void TestDriver::ReportPending() const {
  std::vector<std::string> pending = PendingLines();
  if (!pending.empty()) {
    std::fprintf(stderr, "Test driver: %zu %s%s\n", pending.size(), DRIVE_LINES_NEVER_CAME, pending.front().c_str());
  }
}

void TestDriver::PresentStarts(IDirect3DDevice8* device) {
  // A frame drawn before the program first reads its events (the screensaver's) still gets its captures.
  BeforeEvents();
  long frame = _presented + 1;
  for (const DriveCapture& capture : _settings.captures) {
    if (capture.frame == frame) {
      Capture(device, frame, capture.file);
    }
  }
  for (const std::string& file : _dueCaptures) {
    Capture(device, frame, file);
  }
  // Without this, a capture line would be taken again at each later present.
  _dueCaptures.clear();
  // Taken after the capture, so that writing a picture counts neither as drawing nor as presenting.
  if (_timing != nullptr) {
    _presentStartCpu = ClockSeconds(CLOCK_THREAD_CPUTIME_ID);
    // The first frame has no earlier present to measure from, so its start-up work stays out of
    // the sum.
    if (_presented > 0) {
      _outsidePresentCpu += _presentStartCpu - _presentEndCpu;
    }
  }
}

// A capture line counts only after BeforeEvents has moved it to _dueCaptures, so the answer for a
// frame is complete once that frame's events have been read.
bool TestDriver::CapturesNextFrame() const {
  if (!_dueCaptures.empty()) {
    return true;
  }
  const long frame = _presented + 1;
  return std::any_of(_settings.captures.begin(), _settings.captures.end(),
                     [frame](const DriveCapture& capture) { return capture.frame == frame; });
}

// Either failure ends the program, so that a run cannot continue, and seem to pass, without its
// picture.
void TestDriver::Capture(IDirect3DDevice8* device, long frame, const std::string& file) {
  std::vector<D3DCOLOR> pixels;
  int width = 0, height = 0;
  if (!ReadBackBufferPixels(device, pixels, width, height)) {
    Fail("frame " + std::to_string(frame) + " cannot be captured: the device does not draw with OpenGL");
  }
  if (!WritePpm(file, pixels, width, height)) {
    Fail("frame " + std::to_string(frame) + " cannot be written to \"" + file + "\"");
  }
}

void TestDriver::PresentEnded() {
  ++_presented;
  if (_timing != nullptr) {
    // The old end is kept before it is overwritten, because the update and draw time runs from
    // there to the start of this present.
    const double previousEndCpu = _presentEndCpu;
    _presentEndCpu = ClockSeconds(CLOCK_THREAD_CPUTIME_ID);
    // _presented was raised above, so this leaves out the first frame, just as the test for more
    // than 0 does in PresentStarts. Both sums then cover the same frames.
    if (_presented > 1) {
      _insidePresentCpu += _presentEndCpu - _presentStartCpu;
    }
    WriteFrameTiming(_presentStartCpu - previousEndCpu, _presentEndCpu - _presentStartCpu);
  }
  FrameEnded();
}

void TestDriver::WriteFrameTiming(double updateDraw, double present) {
  // The clocks first, so that writing the lines counts in none of the times.
  const bool firstShowing = _presented == 1 || !_screensAwaitingFrame.empty();
  const double wall = firstShowing ? ClockSeconds(CLOCK_MONOTONIC) - programStartWall : 0.0;
  const double processCpu = _screensAwaitingFrame.empty() ? 0.0 : ClockSeconds(CLOCK_PROCESS_CPUTIME_ID);
  std::string& out = _timingLines;
  out.clear();
  // The first frame gets the wall time since program start in place of the two CPU times, which
  // have no earlier present to count from.
  if (_presented == 1) {
    WriteLine(out, "first_frame_seconds", wall);
  } else {
    const std::string frame = "frame_" + std::to_string(_presented);
    WriteLine(out, frame + "_update_draw_cpu_seconds", updateDraw);
    WriteLine(out, frame + "_present_cpu_seconds", present);
  }
  // Several screens may have been shown since the last present; they all get this frame's number
  // and times.
  for (const std::string& screen : _screensAwaitingFrame) {
    out += screen + "_first_frame " + std::to_string(_presented) + "\n";
    WriteLine(out, screen + "_first_frame_seconds", wall);
    WriteLine(out, screen + "_first_frame_cpu_seconds", processCpu);
  }
  _screensAwaitingFrame.clear();
  // A failed write is only remembered, so the frames go on; WriteTiming reports it when it closes
  // the file.
  if (std::fwrite(out.data(), 1, out.size(), _timing.get()) != out.size()) {
    _timingError = errno;
  }
}

// The count grows by one at a time, so equality holds for one frame only, and a limit of 0 never
// matches. The program is asked to close instead of being ended, so it goes through its usual
// shutdown, and the summary is written before that begins.
void TestDriver::FrameEnded() {
  if (_presented == _settings.exitAfterFrames) {
    WriteTiming();
    ReportPending();
    FloatTrapGuard guard;
    PushCloseRequest(TargetWindowId());
  }
}

void TestDriver::WriteTiming() {
  if (_timing == nullptr) {
    return;
  }
  std::string out = "frames " + std::to_string(_presented) + "\n";
  // The first frame carries the start-up's work; the averages are over the frames after it.
  if (_presented > 1) {
    // Both sums leave out the first frame, so 61 frames are divided by 60.
    double later = static_cast<double>(_presented - 1);
    WriteLine(out, "update_draw_cpu_seconds_per_frame", _outsidePresentCpu / later);
    WriteLine(out, "present_cpu_seconds_per_frame", _insidePresentCpu / later);
  }
  // After an earlier failure nothing more is written, so that the first error is the one kept.
  if (_timingError == 0 && std::fwrite(out.data(), 1, out.size(), _timing.get()) != out.size()) {
    _timingError = errno;
  }
  if (CloseKeepingFirstError(std::move(_timing), _timingError) != 0) {
    ReportTimingUnwritable();
  }
}

void TestDriver::ReportTimingUnwritable() const {
  std::fprintf(stderr, "Test driver: cannot write the timing file \"%s\"\n", _settings.timingFile.c_str());
}

namespace {

// The program's driver, made from the environment at first use; null when no variable is set, so that
// the hooks cost one test of a pointer.
TestDriver* ProgramDriver() {
  // The initialiser runs once, so later changes to the environment have no effect. As a static,
  // the driver is destroyed at a normal exit, and its destructor then writes whatever summary is
  // still open.
  static std::unique_ptr<TestDriver> driver = [] {
    DriveSettings settings;
    std::string error;
    if (!ReadDriveSettings([](const char* name) { return std::getenv(name); }, settings, error)) {
      Fail(error);
    }
    return settings.IsOn() ? std::make_unique<TestDriver>(std::move(settings)) : nullptr;
  }();
  return driver.get();
}

}  // namespace

void DriveBeforeEvents() {
  if (TestDriver* driver = ProgramDriver()) {
    driver->BeforeEvents();
  }
}

// The result tells the caller whether a driver counted this turn; without one nothing happens.
bool DriveIdle() {
  TestDriver* driver = ProgramDriver();
  if (driver == nullptr) {
    return false;
  }
  driver->Idle();
  return true;
}

void DriveScreenShown(const std::string& controlTreeFile) {
  if (TestDriver* driver = ProgramDriver()) {
    driver->ScreenShown(controlTreeFile);
  }
}

// The caller's seed is left as it was when the result is false, so its own value can stand as the
// default.
bool DriveSeed(std::uint32_t& seed) {
  TestDriver* driver = ProgramDriver();
  if (driver == nullptr || !driver->Settings().hasSeed) {
    return false;
  }
  seed = driver->Settings().seed;
  return true;
}

long DriveFixedStepMs() {
  TestDriver* driver = ProgramDriver();
  return driver != nullptr ? driver->Settings().fixedStepMs : 0;
}

std::string DriveTextBoundsFile() {
  TestDriver* driver = ProgramDriver();
  return driver != nullptr ? driver->Settings().textBoundsFile : std::string();
}

std::string DriveCurrentScreen() {
  TestDriver* driver = ProgramDriver();
  return driver != nullptr ? driver->LastScreen() : std::string();
}

bool DriveCapturesThisFrame() {
  TestDriver* driver = ProgramDriver();
  return driver != nullptr && driver->CapturesNextFrame();
}

// True only when the setting is on and the coming frame has no capture. It must be asked after the
// frame's events were read, or a capture line due now would be missed and its picture drawn
// without content.
bool DriveSkipsRasterising() {
  TestDriver* driver = ProgramDriver();
  return driver != nullptr && driver->Settings().drawOnlyCaptures && !driver->CapturesNextFrame();
}

// Captures and the start time are taken during this call, so it belongs before the buffers are
// swapped, while the back buffer still holds the finished frame. The result carries the driver, or
// null when none is on.
PresentDrive DriveOnPresent(IDirect3DDevice8* device) {
  TestDriver* driver = ProgramDriver();
  if (driver != nullptr) {
    driver->PresentStarts(device);
  }
  return PresentDrive(driver);
}

}  // namespace platform
