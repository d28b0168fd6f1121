// A number as a data file would write it, for the words of reports.
#pragma once

#include <string>

// An int in full; a float in its shortest usual form ("0.5", "1e+06"; the numeric locale is always C's).
std::string DataNumberText(int value);
std::string DataNumberText(double value);
inline std::string DataNumberText(float value) { return DataNumberText(static_cast<double>(value)); }
