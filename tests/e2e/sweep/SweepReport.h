// What the sweep prints: its figures by family, the cases told at another line, and the faults grouped by
// family and kind with what reproduces each.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "SweepCases.h"
#include "SweepOutcome.h"

namespace sweep {

// One case run, and what became of it.
struct Result {
  Case sweepCase;
  Run run;          // its deciding run: the last one it took
  Outcome outcome;
  bool done = false;
};

// The sweep's size and time, for the figures' first lines.
struct SweepSize {
  int dataKinds = 0, dataFiles = 0, saveKinds = 0;       // kinds of number
  int dataElementKinds = 0, saveElementKinds = 0;       // kinds of element
  int scriptEntries = 0;                                // functions, methods, constructors and fields
  std::vector<std::string> unreachedClasses;            // classes of the interface that no script reaches
  int jobs = 1;
  double seconds = 0.0;
};

// The figures: what was varied, then for each family and in all the cases that ran (and how many of
// these left the tour early), were told at the value's line or at another line, were not reached, and
// were faults, and the faults by kind and family.
void PrintFigures(std::ostream& out, const SweepSize& size, const std::vector<Result>& results);

// The cases told at another line of the value's file, one line each with the line named.
void PrintToldElsewhere(std::ostream& out, const std::vector<Result>& results);

// The faults grouped by family, then by kind: for each the file, line, element and what was changed,
// the first lines of its report, and the command that runs it again.
void PrintFaults(std::ostream& out, const std::vector<Result>& results);

// The three, in that order.
void PrintAll(std::ostream& out, const SweepSize& size, const std::vector<Result>& results);

// One line for a case's result: its verdict (and the fault's kind), its name and the detail.
std::string ResultLine(const Result& result);

}  // namespace sweep
