// What the sweep prints: its figures, the cases told at another line, and the faults grouped by folder with
// what reproduces each.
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
  Run run;
  Outcome outcome;
  bool done = false;
};

// The sweep's size and time, for the figures' first lines.
struct SweepSize {
  int dataKinds = 0, dataFiles = 0, saveKinds = 0;
  int jobs = 1;
  double seconds = 0.0;
};

// The figures: kinds and cases, ran (and how many left the tour early), told at the value's line, told at
// another line, and the faults by kind.
void PrintFigures(std::ostream& out, const SweepSize& size, const std::vector<Result>& results);

// The cases told at another line of the value's file, one line each with the line named.
void PrintToldElsewhere(std::ostream& out, const std::vector<Result>& results);

// The faults grouped by folder, then by kind: for each the file, line, element, attribute, the value as
// written and as put in, the first lines of its report, and the command that runs it again.
void PrintFaults(std::ostream& out, const std::vector<Result>& results);

// One line for a case's result: its verdict (and the fault's kind), its name and the detail.
std::string ResultLine(const Result& result);

}  // namespace sweep
