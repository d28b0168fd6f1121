// The sweep's printed figures and fault list.
#include "SweepReport.h"

#include <cstdio>
#include <functional>
#include <map>

#include "SweepRunner.h"

namespace sweep {

namespace {

// How many lines of a fault's report the list shows.
constexpr int REPORT_LINES = 4;
// The width of the figures' first column, and of each count.
constexpr std::size_t NAME_WIDTH = 26, COUNT_WIDTH = 13;

// Words as long as the column or longer come back uncut and with no blank added, so a caller that
// needs a gap brings its own: ResultLine adds a blank, and PrintRow leaves it to RightAligned.
std::string Padded(const std::string& words, std::size_t width) {
  return words.size() >= width ? words : words + std::string(width - words.size(), ' ');
}
// The words at the right of a column of the counts' width, one blank before them at least.
std::string RightAligned(const std::string& words) {
  // "125" gets ten blanks before it to fill the 13 places. Words of 13 or more run over the column
  // but keep one blank, so two cells never touch.
  return words.size() >= COUNT_WIDTH ? " " + words : std::string(COUNT_WIDTH - words.size(), ' ') + words;
}

// The cases done that the filter takes, of the family given (all when none).
int Count(const std::vector<Result>& results, const Family* family, const std::function<bool(const Result&)>& filter) {
  int count = 0;
  for (const Result& result : results) {
    // The whole chain of && is the condition of the ?:. The test of done comes first because a
    // result not yet run still holds the default verdict RAN and would otherwise count as one that
    // ran.
    count += result.done && (family == nullptr || result.sweepCase.family == *family) && filter(result) ? 1 : 0;
  }
  return count;
}

// One line of the figures: the row's name, then its count for each family and in all.
void PrintRow(std::ostream& out, const std::string& name, const std::vector<Result>& results,
              const std::function<bool(const Result&)>& filter) {
  out << "  " << Padded(name, NAME_WIDTH);
  for (const Family& family : FAMILIES) {
    out << RightAligned(std::to_string(Count(results, &family, filter)));
  }
  // The total is a count of its own over all results, not the sum of the cells before it.
  out << RightAligned(std::to_string(Count(results, nullptr, filter))) << "\n";
}

// What a fault's case changed, as its entry in the list says it.
std::string ChangeOf(const Case& c) {
  std::string change = "    " + std::string(c.inSave ? "the save " : "") + c.file + ", line " + std::to_string(c.line) +
                       ", " + (c.family == Family::SCRIPT ? c.element : "<" + c.element + ">") +
                       (c.holder.empty() ? "" : " of " + c.holder);
  // A case with an attribute shows the old and the new value. One without, such as a script call,
  // shows its label and, unless it is empty, the value in brackets: ": #1 nil (f(nil))".
  if (!c.attribute.empty()) {
    return change + ", \"" + c.attribute + "\": " + c.original + " -> " + c.value;
  }
  return change + ": " + c.label + (c.value.empty() ? "" : " (" + c.value + ")");
}

}  // namespace

std::string ResultLine(const Result& result) {
  const Outcome& outcome = result.outcome;
  std::string line = VerdictWords(outcome.verdict);
  if (outcome.verdict == Verdict::FAULT) {
    line += std::string(" (") + FaultWords(outcome.fault) + ")";
  }
  // The padding comes after the fault's kind is added, so names line up under each other unless
  // the verdict's words outgrow the column; the extra blank parts them even then.
  line = Padded(line, NAME_WIDTH) + " " + result.sweepCase.Name();
  return outcome.detail.empty() ? line : line + ": " + outcome.detail;
}

void PrintFigures(std::ostream& out, const SweepSize& size, const std::vector<Result>& results) {
  char time[64];
  // The seconds are rounded to whole ones: 89.6 seconds with 8 jobs gives "90 s, 8 at once".
  std::snprintf(time, sizeof(time), "%.0f s, %d at once", size.seconds, size.jobs);
  out << "numbers: " << size.dataKinds + size.saveKinds << " kinds (" << size.dataKinds << " in " << size.dataFiles
      << " files of data/, " << size.saveKinds << " in the played save)\n";
  out << "shapes: " << size.dataElementKinds + size.saveElementKinds << " kinds of element (" << size.dataElementKinds
      << " in data/, " << size.saveElementKinds << " in the played save)\n";
  out << "script calls: " << size.scriptEntries << " functions, methods, constructors and fields";
  // The first class brings the words that open the list and the later ones only a comma, so an
  // empty list adds nothing to the line.
  for (std::size_t i = 0; i < size.unreachedClasses.size(); ++i) {
    out << (i == 0 ? "; no script reaches an object of " : ", ") << size.unreachedClasses[i];
  }
  // The newline at the front ends the line of script calls, which the loop above leaves open.
  out << "\ncases: " << Count(results, nullptr, [](const Result&) { return true; }) << " (" << time << ")\n";
  // The heading repeats PrintRow's layout, two blanks and then a name cell, here empty, so that
  // the families' words stand over their counts. A change to one must be made to the other.
  out << "  " << Padded("", NAME_WIDTH);
  for (const Family& family : FAMILIES) {
    out << RightAligned(FamilyWords(family));
  }
  out << RightAligned("all") << "\n";
  PrintRow(out, "cases", results, [](const Result&) { return true; });
  for (const Verdict verdict : VERDICTS) {
    PrintRow(out, VerdictWords(verdict), results, [verdict](const Result& r) { return r.outcome.verdict == verdict; });
    if (verdict == Verdict::RAN) {
      // A detail on a case that ran tells where its tour stopped, so these cases are a part of the
      // row above and must not be added to it.
      PrintRow(out, "  of them left the tour", results,
               [](const Result& r) { return r.outcome.verdict == Verdict::RAN && !r.outcome.detail.empty(); });
    }
  }
  for (const Fault fault : FAULTS) {
    // A kind of fault gets a row only when it occurred, while the verdicts above are printed even
    // at zero.
    if (Count(results, nullptr, [fault](const Result& r) { return r.outcome.fault == fault; }) > 0) {
      PrintRow(out, std::string("  ") + FaultWords(fault), results,
               [fault](const Result& r) { return r.outcome.fault == fault; });
    }
  }
}

void PrintToldElsewhere(std::ostream& out, const std::vector<Result>& results) {
  // The heading goes out with the first case found, so a sweep without such cases prints nothing
  // here.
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
  // The maps set the order of the list: families by their enum value, kinds by the alphabet of
  // their words and not as in FAULTS, and cases of one kind as they stand in results. The pointers
  // lead into results, which must not change while the list is printed.
  std::map<Family, std::map<std::string, std::vector<const Result*>>> byFamily;
  for (const Result& result : results) {
    if (result.done && result.outcome.verdict == Verdict::FAULT) {
      byFamily[result.sweepCase.family][FaultWords(result.outcome.fault)].push_back(&result);
    }
  }
  for (const auto& family : byFamily) {
    for (const auto& kind : family.second) {
      out << "\nFaults of the " << FamilyWords(family.first) << ", " << kind.first << " (" << kind.second.size()
          << "):\n";
      for (const Result* result : kind.second) {
        const Case& c = result->sweepCase;
        out << "  " << kind.first << (result->outcome.detail.empty() ? "" : ": " + result->outcome.detail) << "\n"
            << ChangeOf(c) << "\n";
        for (const std::string& line : FirstLines(result->run.errors, REPORT_LINES)) {
          out << "    | " << line << "\n";
        }
        // A case's name may hold blanks, '#' or quotes, and the quoting keeps it one argument when
        // the line is pasted into a shell.
        out << "    again: scripts/sweep.sh --keep --case " << ShellQuoted(c.Name()) << "\n";
      }
    }
  }
}

void PrintAll(std::ostream& out, const SweepSize& size, const std::vector<Result>& results) {
  PrintFigures(out, size, results);
  PrintToldElsewhere(out, results);
  PrintFaults(out, results);
}

}  // namespace sweep
