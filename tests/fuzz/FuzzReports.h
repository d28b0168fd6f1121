// The fuzz targets' rule for failure reports: which a target accepts as bad data, and how any other ends the run.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/AssertionFailed.h"

namespace fuzzsupport {

// From here on, a report that no scope of the target catches ends the run with an abort, which libFuzzer
// records with the input, instead of the exit with code 1 of a report outside every catch scope, which it
// does not. A catch scope stays open for the rest of the process, so that such a report is thrown; leaving
// the target, or an exit handler, it ends the run through std::terminate, which prints it and aborts.
inline void AbortOnUncaughtReports() {
  // Never closed: the reports of the exit handlers that release the engine are held to the same rule.
  static AssertionCatchScope* const wholeRun = new AssertionCatchScope();
  static_cast<void>(wholeRun);
}

// Whether a line "While delivering ..." of the report names file as the place the message was sent from,
// which ends the line: `... from "screens\fuzz.xml", line 7`.
inline bool DeliveryNamesFile(const std::string& message, const std::string& file) {
  static const std::string DELIVERY = "\nWhile delivering ";
  for (size_t at = message.find(DELIVERY); at != std::string::npos; at = message.find(DELIVERY, at + 1)) {
    const size_t end = message.find('\n', at + 1);
    const std::string line = message.substr(at + 1, end == std::string::npos ? end : end - at - 1);
    const size_t from = line.rfind(" from \"");
    if (from != std::string::npos && line.find(file + "\", line ", from) != std::string::npos) {
      return true;
    }
  }
  return false;
}

// Runs load(), which reads the input named file, and tells whether it ran without a report. A report it
// makes must be bad data said in words: the caption "Error", and the file named by the reader's own words
// or by the place of the element being read; or a failure while a message is delivered that names file as
// where the message came from. Any other report ends the run, so that the input is kept.
template <typename Load>
bool RequireDataErrorsInWords(const std::string& file, Load load) {
  try {
    AssertionCatchScope scope;
    load();
    return true;
  } catch (const AssertionFailedException& failure) {
    const std::string& message = failure.Message();
    const bool inWords =
        message.compare(0, 7, "Error: ") == 0 &&
        (message.find(file) != std::string::npos || message.find("\nWhile reading ") != std::string::npos);
    if (!inWords && !DeliveryNamesFile(message, file)) {
      std::fprintf(stderr, "A report that is no data error in words:\n%s\n", message.c_str());
      std::abort();
    }
  }
  return false;
}

}  // namespace fuzzsupport
