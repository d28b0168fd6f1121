// The sweep's printed figures and fault list.
#include "SweepReport.h"

#include <cstdio>
#include <map>

#include "SweepRunner.h"

namespace sweep {

namespace {

// How many lines of a fault's report the list shows.
constexpr int REPORT_LINES = 4;

std::string Padded(const std::string& words, std::size_t width) {
  return words.size() >= width ? words : words + std::string(width - words.size(), ' ');
}

// The cases' count in each class that the filter takes.
template <typename Filter>
int Count(const std::vector<Result>& results, Filter filter) {
  int count = 0;
  for (const Result& result : results) {
    count += result.done && filter(result) ? 1 : 0;
  }
  return count;
}

}  // namespace

std::string ResultLine(const Result& result) {
  const Outcome& outcome = result.outcome;
  std::string line = VerdictWords(outcome.verdict);
  if (outcome.verdict == Verdict::FAULT) {
    line += std::string(" (") + FaultWords(outcome.fault) + ")";
  }
  line = Padded(line, 26) + " " + result.sweepCase.Name();
  return outcome.detail.empty() ? line : line + ": " + outcome.detail;
}

void PrintFigures(std::ostream& out, const SweepSize& size, const std::vector<Result>& results) {
  const int cases = Count(results, [](const Result&) { return true; });
  char time[64];
  std::snprintf(time, sizeof(time), "%.0f s, %d at once", size.seconds, size.jobs);
  out << "kinds: " << size.dataKinds + size.saveKinds << " (" << size.dataKinds << " in " << size.dataFiles
      << " files of data/, " << size.saveKinds << " in the played save)\n";
  out << "cases: " << cases << " (" << time << ")\n";
  const int ran = Count(results, [](const Result& r) { return r.outcome.verdict == Verdict::RAN; });
  const int early = Count(results, [](const Result& r) {
    return r.outcome.verdict == Verdict::RAN && !r.outcome.detail.empty();
  });
  out << "  ran                        " << ran << " (" << early << " of them left the tour early)\n";
  out << "  told at the value's line   "
      << Count(results, [](const Result& r) { return r.outcome.verdict == Verdict::TOLD_AT_ITS_LINE; }) << "\n";
  out << "  told at another line       "
      << Count(results, [](const Result& r) { return r.outcome.verdict == Verdict::TOLD_AT_ANOTHER_LINE; }) << "\n";
  out << "  faults                     "
      << Count(results, [](const Result& r) { return r.outcome.verdict == Verdict::FAULT; }) << "\n";
  for (const Fault fault : {Fault::SIGNAL, Fault::HANG, Fault::STALL, Fault::BARE_CHECK, Fault::ANOTHER_FILE,
                            Fault::NO_FILE, Fault::EXIT_CODE}) {
    const int count = Count(results, [fault](const Result& r) { return r.outcome.fault == fault; });
    if (count > 0) {
      out << "    " << Padded(FaultWords(fault), 25) << count << "\n";
    }
  }
}

void PrintToldElsewhere(std::ostream& out, const std::vector<Result>& results) {
  bool any = false;
  for (const Result& result : results) {
    if (result.done && result.outcome.verdict == Verdict::TOLD_AT_ANOTHER_LINE) {
      out << (any ? "" : "Told at another line of the value's file:\n") << "  " << result.sweepCase.Name() << ": "
          << result.outcome.detail << "\n";
      any = true;
    }
  }
}

void PrintFaults(std::ostream& out, const std::vector<Result>& results) {
  std::map<std::string, std::map<std::string, std::vector<const Result*>>> byFolder;
  for (const Result& result : results) {
    if (result.done && result.outcome.verdict == Verdict::FAULT) {
      byFolder[result.sweepCase.Folder()][FaultWords(result.outcome.fault)].push_back(&result);
    }
  }
  for (const auto& folder : byFolder) {
    std::size_t count = 0;
    for (const auto& kind : folder.second) {
      count += kind.second.size();
    }
    out << "\nFaults in " << (folder.first == "save" ? std::string("the played save") : "data/" + folder.first)
        << " (" << count << "):\n";
    for (const auto& kind : folder.second) {
      for (const Result* result : kind.second) {
        const Case& c = result->sweepCase;
        out << "  " << kind.first << (result->outcome.detail.empty() ? "" : ": " + result->outcome.detail) << "\n"
            << "    " << (c.inSave ? "the save " : "") << c.file << ", line " << c.line << ", <" << c.element << ">"
            << (c.holder.empty() ? "" : " of " + c.holder) << ", \"" << c.attribute << "\": " << c.original
            << " -> " << c.value << "\n";
        for (const std::string& line : FirstLines(result->run.errors, REPORT_LINES)) {
          out << "    | " << line << "\n";
        }
        out << "    again: scripts/sweep.sh --keep --case " << ShellQuoted(c.Name()) << "\n";
      }
    }
  }
}

}  // namespace sweep
