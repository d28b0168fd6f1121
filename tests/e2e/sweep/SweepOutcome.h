// How a run of the sweep ended and what that makes of its case: ran, told in words at the value's file,
// not reached, or a fault.
#pragma once

#include <string>
#include <vector>

#include "support/GameLaunch.h"

namespace sweep {

// One run of the game as the sweep saw it end: how it ended (the launcher's watch), and its report.
struct Run : gamelaunch::Ending {
  std::string errors;  // its standard error
};

enum class Verdict { RAN, TOLD_AT_ITS_LINE, TOLD_AT_ANOTHER_LINE, NOT_REACHED, FAULT };

enum class Fault {
  NONE,
  SIGNAL,        // ended by a signal
  HANG,          // still running at its time limit
  STALL,         // ended, but spent far more CPU than the plain run
  MEMORY,        // grew far beyond the plain run's memory
  BARE_CHECK,    // a report of an internal check ("Assertion failed"), not of the data
  ANOTHER_FILE,  // a report that names a file as the place of its fault, but not the one changed
  NO_FILE,       // a report that names no file as the place of its fault
  EXIT_CODE,     // an exit code other than 0 and 1
  UNTOLD,        // a part no loader reads, or a wrong root, in a file the game read, taken without a word
  LATER_START,   // a script's call stored what the next start does not take
};

// The words for each, as the figures print them.
const char* VerdictWords(Verdict verdict);
const char* FaultWords(Fault fault);
constexpr Verdict VERDICTS[] = {Verdict::RAN, Verdict::TOLD_AT_ITS_LINE, Verdict::TOLD_AT_ANOTHER_LINE,
                                Verdict::NOT_REACHED, Verdict::FAULT};
constexpr Fault FAULTS[] = {Fault::SIGNAL,       Fault::HANG,    Fault::STALL,     Fault::MEMORY,
                            Fault::BARE_CHECK,   Fault::ANOTHER_FILE, Fault::NO_FILE, Fault::EXIT_CODE,
                            Fault::UNTOLD,       Fault::LATER_START};

// Where the change stands: the file (below the data folder, or the save) and the lines that count as
// its place.
struct ValuePlace {
  std::string file;
  bool inSave = false;
  int line = 0;      // the last line of the place
  int tagLine = 0;   // the first: the start tag of its element, the level of its row
  // An element left out is also told where it is missed: a report that names another data file's line
  // as its place tells it at another line.
  bool missedElsewhere = false;
};

// A run's share beyond the plain run of the same drive that makes a stall or a fault of memory: more
// CPU than STALL_FACTOR times the plain run's and at least STALL_FLOOR_SECONDS more; a peak more than
// MEMORY_BOUND_MB above the plain run's, at which the sweep also stops it.
constexpr double STALL_FACTOR = 3.0;
constexpr double STALL_FLOOR_SECONDS = 2.0;
constexpr long MEMORY_BOUND_MB = 256;

// What the plain run of a drive took, and what the sweep counts as too much beyond it.
struct Limits {
  double plainCpuSeconds = 0.0;
  long plainPeakKilobytes = 0;
  double stallFactor = STALL_FACTOR;
  double stallFloorSeconds = STALL_FLOOR_SECONDS;
  long memoryBoundKilobytes = MEMORY_BOUND_MB * 1024;

  double CpuLimit() const;
  long MemoryLimitKilobytes() const { return plainPeakKilobytes + memoryBoundKilobytes; }
};

struct Outcome {
  Verdict verdict = Verdict::RAN;
  Fault fault = Fault::NONE;
  std::string detail;  // the signal, the seconds, the file or line named, where the tour stopped
};

// A file a report names, and the line it names there (0 for none).
struct NamedPlace {
  std::string file;     // as written, its separators made '/'
  int line = 0;
  bool origin = false;  // named as where a message came from ("sent from", "posted from", "armed from"),
                        // not as the place of the fault
};

// The data files a report names, in its order: "in "screens\a.xml", line 3", "a.xml, line 3: ", a
// script's place (`the script "start.lua", line 3` or Lua's "start.lua:3:"), "Ошибка в строке 3 файла
// a.xml", or a path ending in a data file's extension. The source files of the engine's checks (".cpp",
// ".h") are no data files.
std::vector<NamedPlace> PlacesNamed(const std::string& report);

// Whether the named file is the value's: the same path below the data folder, or, for the save, its
// name at the end of any path.
bool IsValueFile(const ValuePlace& place, const std::string& named);

// The class of a run of the case whose value stands at place. Told means a report that names the value's
// file as the place of its fault: a message's origin is no such place.
Outcome Classify(const ValuePlace& place, const Run& run, const Limits& limits);

// What a case that ran comes to, once the sweep knows whether the game read the changed file, and
// whether the change is one the game must tell (SweepShapes.h, MustBeTold): not reached when the file
// was never read, a fault when it was read and must have been told; an outcome other than ran stays.
Outcome Settled(const Outcome& outcome, bool fileRead, bool mustBeTold);

// What a script's call that ran comes to once a later start ran on what it stored: a fault when the
// later start did not run.
Outcome AfterLaterStart(const Outcome& outcome, const Outcome& later);

// The screen a run's drive file waited for when the run ended, from the test driver's report of the
// lines that never came (platform/TestDriver.h); empty when all came or it names no screen.
std::string TourStoppedBefore(const std::string& errors);

// Whether every line of the run's drive file came.
bool AllDriveLinesCame(const std::string& errors);

// The first count lines of a text that are not blank.
std::vector<std::string> FirstLines(const std::string& text, int count);

}  // namespace sweep
