// How a run of the sweep ended and what that makes of its case: ran, told in words at the value's file,
// or a fault.
#pragma once

#include <string>
#include <vector>

namespace sweep {

// One run of the game as the sweep saw it end.
struct Run {
  bool ended = true;          // false: still running at its time limit, and stopped then
  bool endedByTerm = false;   // not ended: SIGTERM stopped it (else SIGKILL had to)
  int signal = 0;             // the signal that ended it; 0 when it exited
  int exitCode = 0;
  double cpuSeconds = 0.0;    // its user and system time
  double wallSeconds = 0.0;
  std::string errors;         // its standard error
};

enum class Verdict { RAN, TOLD_AT_ITS_LINE, TOLD_AT_ANOTHER_LINE, FAULT };

enum class Fault {
  NONE,
  SIGNAL,        // ended by a signal
  HANG,          // still running at its time limit
  STALL,         // ended, but spent seconds of CPU beyond what the plain run spends
  BARE_CHECK,    // a report of an internal check ("Assertion failed"), not of the data
  ANOTHER_FILE,  // a report that names a file, but not the one that holds the value
  NO_FILE,       // a report that names no file
  EXIT_CODE,     // an exit code other than 0 and 1
};

// The words for each, as the figures print them.
const char* VerdictWords(Verdict verdict);
const char* FaultWords(Fault fault);

// Where the changed value stands: the file (below the data folder, or the save) and its lines.
struct ValuePlace {
  std::string file;
  bool inSave = false;
  int line = 0;      // the line of the value
  int tagLine = 0;   // the line its element's start tag begins on
};

// What the sweep counts as too much: the CPU seconds of the plain run, and how many more a run may take.
struct Limits {
  double plainCpuSeconds = 0.0;
  double stallSeconds = 3.0;
};

struct Outcome {
  Verdict verdict = Verdict::RAN;
  Fault fault = Fault::NONE;
  std::string detail;  // the signal, the seconds, the file or line named, where the tour stopped
};

// A file a report names, and the line it names there (0 for none).
struct NamedPlace {
  std::string file;  // as written, its separators made '/'
  int line = 0;
};

// The data files a report names, in its order: "in "screens\a.xml", line 3", "a.xml, line 3: ",
// "Ошибка в строке 3 файла a.xml", or a path ending in a data file's extension. The source files of
// the engine's checks (".cpp", ".h") are no data files.
std::vector<NamedPlace> PlacesNamed(const std::string& report);

// Whether the named file is the value's: the same path below the data folder, or, for the save, its
// name at the end of any path.
bool IsValueFile(const ValuePlace& place, const std::string& named);

// The class of a run of the case whose value stands at place.
Outcome Classify(const ValuePlace& place, const Run& run, const Limits& limits);

// The screen a run's drive file waited for when the run ended, from the driver's report of the lines
// that never came ("…; the first, line 12: waits for screen shop"); empty when all came or it names no
// screen.
std::string TourStoppedBefore(const std::string& errors);

// The first count lines of a text that are not blank.
std::vector<std::string> FirstLines(const std::string& text, int count);

}  // namespace sweep
