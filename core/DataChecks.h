// The checks of values that a data file gives, reported in words from the caller's file and line.
#pragma once

#include <string>

// Whether value lies from low to high (both included). One outside is a data error that names the
// value and its range ("ascent 2100 is out of its range, 1 to 63"), under the place being read.
#define InDataRange(name, value, low, high) ::InDataRangeAt((name), (value), (low), (high), __FILE__, __LINE__)

// The data error of a word that is none of those a setting takes: `filter "soft" is none of
// "linear", "bilinear", "point" or "nearest"`; choices is that list as the report spells it.
#define ReportUnknownWord(name, value, choices) ::ReportUnknownWordAt((name), (value), (choices), __FILE__, __LINE__)

// The two checks, reported as from file and line.
bool InDataRangeAt(const std::string& name, int value, int low, int high, const char* file, int line);
void ReportUnknownWordAt(const std::string& name, const std::string& value, const std::string& choices,
                         const char* file, int line);
