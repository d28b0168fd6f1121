// The class of a sweep's run: how it ended, and what its report names.
#include "SweepOutcome.h"

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/TestDriver.h"

namespace sweep {

namespace {

// The extensions of the files a data report may name.
const char* const DATA_EXTENSIONS[] = {".xml", ".lua", ".ini", ".txt", ".png", ".jpg", ".tga", ".wav", ".bak"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// A byte that may go on a file's name after its extension ("a.xml.bak" goes on, "a.xml\"" ends).
bool GoesOn(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// The number written at the text's position; 0 when none.
int NumberAt(const std::string& text, std::size_t at) {
  int number = 0;
  for (; at < text.size() && IsDigit(text[at]) && number < 100000000; ++at) {
    number = number * 10 + (text[at] - '0');
  }
  return number;
}

// The words before a file's name that make it where a message came from, not the place of a fault.
const char* const ORIGIN_WORDS[] = {"sent from ", "posted from ", "armed from ", "sent from the script ",
                                    "posted from the script ", "armed from the script "};

// Whether the name that begins at start (past its opening quote, if it has one) follows origin words.
bool FollowsOriginWords(const std::string& report, std::size_t start) {
  const std::size_t before = start > 0 && (report[start - 1] == '"' || report[start - 1] == '\'') ? start - 1 : start;
  for (const char* words : ORIGIN_WORDS) {
    const std::size_t size = std::char_traits<char>::length(words);
    if (before >= size && report.compare(before - size, size, words) == 0) {
      return true;
    }
  }
  return false;
}

// The line that "Ошибка в строке N файла <name>" gives a name that begins at start: the reader's own
// words for a file that does not read as XML; 0 when none does.
int LineBeforeName(const std::string& report, std::size_t start) {
  const std::string before = " файла ";
  const std::string lineBefore = "строке ";
  if (start < before.size() || report.compare(start - before.size(), before.size(), before) != 0) {
    return 0;
  }
  std::size_t digits = start - before.size();
  while (digits > 0 && IsDigit(report[digits - 1])) {
    --digits;
  }
  const bool words = digits >= lineBefore.size() &&
                     report.compare(digits - lineBefore.size(), lineBefore.size(), lineBefore) == 0;
  return words ? NumberAt(report, digits) : 0;
}

// The file name that ends at end (past its extension): back to its opening quote when one closes it,
// else back to a blank or a bracket; its line from ", line N" or Lua's ":N:" after it, or from the
// reader's words before it.
NamedPlace NameEndingAt(const std::string& report, std::size_t end) {
  std::size_t start = end;
  const char quote = end < report.size() && (report[end] == '"' || report[end] == '\'') ? report[end] : '\0';
  while (start > 0) {
    const char c = report[start - 1];
    if (quote != '\0' ? c == quote || c == '\n' : c == ' ' || c == '\n' || c == '\t' || c == '(' || c == '"' ||
                                                      c == '\'' || c == '<' || c == '>') {
      break;
    }
    --start;
  }
  NamedPlace place;
  place.file = report.substr(start, end - start);
  for (char& c : place.file) {
    c = c == '\\' ? '/' : c;
  }
  place.origin = FollowsOriginWords(report, start);
  const std::size_t after = end + (quote != '\0' ? 1 : 0);
  const std::string lineWords = ", line ";
  if (report.compare(after, lineWords.size(), lineWords) == 0) {
    place.line = NumberAt(report, after + lineWords.size());
  } else if (quote == '\0' && after + 1 < report.size() && report[after] == ':' && IsDigit(report[after + 1])) {
    place.line = NumberAt(report, after + 1);
  }
  if (place.line == 0) {
    place.line = LineBeforeName(report, start);
  }
  return place;
}

const char* SignalName(int signal) {
  switch (signal) {
    case SIGFPE: return "SIGFPE";
    case SIGSEGV: return "SIGSEGV";
    case SIGABRT: return "SIGABRT";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGTERM: return "SIGTERM";
    case SIGKILL: return "SIGKILL";
    case SIGTRAP: return "SIGTRAP";
    case SIGXFSZ: return "SIGXFSZ";
    default: return "signal";
  }
}

std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof(text), "%.1f s", seconds);
  return text;
}

std::string Megabytes(long kilobytes) { return std::to_string(kilobytes / 1024) + " MB"; }

// The class of a run that ended with code 1: the report's words.
Outcome ClassifyReport(const ValuePlace& place, const Run& run) {
  Outcome outcome;
  const std::vector<std::string> first = FirstLines(run.errors, 1);
  if (run.errors.find("Assertion failed") != std::string::npos) {
    outcome.verdict = Verdict::FAULT;
    outcome.fault = Fault::BARE_CHECK;
    outcome.detail = first.empty() ? std::string() : first[0];
    return outcome;
  }
  const std::vector<NamedPlace> named = PlacesNamed(run.errors);
  bool toldInFile = false;
  int otherLine = 0;
  std::vector<NamedPlace> places;
  for (const NamedPlace& at : named) {
    if (!at.origin) {
      places.push_back(at);
    }
  }
  for (const NamedPlace& at : places) {
    if (!IsValueFile(place, at.file)) {
      continue;
    }
    if (at.line >= place.tagLine && at.line <= place.line && at.line > 0) {
      outcome.verdict = Verdict::TOLD_AT_ITS_LINE;
      return outcome;
    }
    toldInFile = true;
    otherLine = otherLine == 0 ? at.line : otherLine;
  }
  if (toldInFile) {
    outcome.verdict = Verdict::TOLD_AT_ANOTHER_LINE;
    outcome.detail = otherLine > 0 ? "line " + std::to_string(otherLine) : "no line";
    return outcome;
  }
  // A part left out is missed where something asks for it: a file's line that names it, or the element
  // that sent a message to the receiver it was.
  for (const NamedPlace& at : named) {
    if (place.missedElsewhere && at.line > 0) {
      outcome.verdict = Verdict::TOLD_AT_ANOTHER_LINE;
      outcome.detail = "where it is missed: " + at.file + ", line " + std::to_string(at.line);
      return outcome;
    }
  }
  outcome.verdict = Verdict::FAULT;
  outcome.fault = places.empty() ? Fault::NO_FILE : Fault::ANOTHER_FILE;
  outcome.detail = places.empty() ? std::string()
                                  : places[0].file + (places[0].line > 0 ? ", line " + std::to_string(places[0].line) : "");
  return outcome;
}

}  // namespace

const char* VerdictWords(Verdict verdict) {
  switch (verdict) {
    case Verdict::RAN: return "ran";
    case Verdict::TOLD_AT_ITS_LINE: return "told at the value's line";
    case Verdict::TOLD_AT_ANOTHER_LINE: return "told at another line";
    case Verdict::NOT_REACHED: return "not reached";
    case Verdict::FAULT: return "fault";
  }
  return "";
}

const char* FaultWords(Fault fault) {
  switch (fault) {
    case Fault::NONE: return "none";
    case Fault::SIGNAL: return "signal";
    case Fault::HANG: return "hang";
    case Fault::STALL: return "stall";
    case Fault::MEMORY: return "memory";
    case Fault::BARE_CHECK: return "bare check";
    case Fault::ANOTHER_FILE: return "names another file";
    case Fault::NO_FILE: return "names no file";
    case Fault::EXIT_CODE: return "exit code";
    case Fault::UNTOLD: return "read without a word";
    case Fault::LATER_START: return "a later start fails";
  }
  return "";
}

std::vector<NamedPlace> PlacesNamed(const std::string& report) {
  std::vector<NamedPlace> places;
  for (std::size_t at = 0; at < report.size(); ++at) {
    if (report[at] != '.') {
      continue;
    }
    for (const char* extension : DATA_EXTENSIONS) {
      const std::string ending(extension);
      const std::size_t end = at + ending.size();
      if (report.compare(at, ending.size(), ending) == 0 && (end == report.size() || !GoesOn(report[end])) &&
          (end >= report.size() || report[end] != '.' || end + 1 >= report.size() || !GoesOn(report[end + 1]))) {
        const NamedPlace place = NameEndingAt(report, end);
        if (place.file.size() > ending.size()) {
          places.push_back(place);
        }
      }
    }
  }
  return places;
}

bool IsValueFile(const ValuePlace& place, const std::string& named) {
  const std::string& file = place.file;
  if (named.size() < file.size() || named.compare(named.size() - file.size(), file.size(), file) != 0) {
    return false;
  }
  // A file of the data folder is named from the data folder or by a path into it; the save by any path.
  return place.inSave || named.size() == file.size() || named[named.size() - file.size() - 1] == '/';
}

double Limits::CpuLimit() const { return std::max(plainCpuSeconds * stallFactor, plainCpuSeconds + stallFloorSeconds); }

Outcome Classify(const ValuePlace& place, const Run& run, const Limits& limits) {
  Outcome outcome;
  outcome.verdict = Verdict::FAULT;
  if (run.memoryStopped || run.peakKilobytes > limits.MemoryLimitKilobytes()) {
    outcome.fault = Fault::MEMORY;
    outcome.detail = (run.memoryStopped ? "stopped at " : "") + Megabytes(run.peakKilobytes) + ", the plain run " +
                     Megabytes(limits.plainPeakKilobytes);
    return outcome;
  }
  if (!run.ended) {
    outcome.fault = Fault::HANG;
    outcome.detail = "still running after " + Seconds(run.wallSeconds) +
                     (run.endedByTerm ? "; SIGTERM ended it" : "; SIGTERM did not end it, SIGKILL did");
    return outcome;
  }
  if (run.signal != 0) {
    outcome.fault = Fault::SIGNAL;
    outcome.detail = SignalName(run.signal);
    return outcome;
  }
  if (run.cpuSeconds > limits.CpuLimit()) {
    outcome.fault = Fault::STALL;
    outcome.detail = Seconds(run.cpuSeconds) + " of CPU, the plain run " + Seconds(limits.plainCpuSeconds);
    return outcome;
  }
  if (run.exitCode == 0) {
    outcome.verdict = Verdict::RAN;
    const std::string stopped = TourStoppedBefore(run.errors);
    outcome.detail = stopped.empty() ? std::string() : "the tour stopped before " + stopped;
    return outcome;
  }
  if (run.exitCode == 1) {
    return ClassifyReport(place, run);
  }
  outcome.fault = Fault::EXIT_CODE;
  outcome.detail = "exit code " + std::to_string(run.exitCode);
  return outcome;
}

Outcome Settled(const Outcome& outcome, bool fileRead, bool mustBeTold) {
  if (outcome.verdict != Verdict::RAN) {
    return outcome;
  }
  Outcome settled;
  if (!fileRead) {
    settled.verdict = Verdict::NOT_REACHED;
  } else if (mustBeTold) {
    settled.verdict = Verdict::FAULT;
    settled.fault = Fault::UNTOLD;
    settled.detail = "the game read the file and went on";
  } else {
    return outcome;
  }
  return settled;
}

Outcome AfterLaterStart(const Outcome& outcome, const Outcome& later) {
  if (outcome.verdict != Verdict::RAN || later.verdict == Verdict::RAN) {
    return outcome;
  }
  Outcome failed;
  failed.verdict = Verdict::FAULT;
  failed.fault = Fault::LATER_START;
  failed.detail = std::string("the next start: ") + VerdictWords(later.verdict) +
                  (later.fault == Fault::NONE ? "" : std::string(" (") + FaultWords(later.fault) + ")") +
                  (later.detail.empty() ? "" : ", " + later.detail);
  return failed;
}

std::string TourStoppedBefore(const std::string& errors) {
  const std::size_t report = errors.find(platform::DRIVE_LINES_NEVER_CAME);
  const std::size_t at = report == std::string::npos ? std::string::npos : errors.find(platform::WAITS_FOR_SCREEN, report);
  if (at == std::string::npos) {
    return std::string();
  }
  const std::size_t start = at + std::char_traits<char>::length(platform::WAITS_FOR_SCREEN);
  const std::size_t end = errors.find_first_of("\r\n", start);
  return errors.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool AllDriveLinesCame(const std::string& errors) {
  return errors.find(platform::DRIVE_LINES_NEVER_CAME) == std::string::npos;
}

std::vector<std::string> FirstLines(const std::string& text, int count) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size() && static_cast<int>(lines.size()) < count;) {
    std::size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end;
    if (text.find_first_not_of(" \t\r", start) < end) {
      lines.push_back(text.substr(start, end - start));
    }
    start = end + 1;
  }
  return lines;
}

}  // namespace sweep
