// A number as a data file would write it, for the words of reports.
#pragma once

#include <string>

// An int in full; a float or a double in its usual form of six digits when that reads back as the same
// number ("0.5", "1e+06"), else a whole number in full ("2147483648", not "2.14748e+09"), else with as
// few more digits as read back as it ("3.4028235e+38"). The numeric locale is always C's.
std::string DataNumberText(int value);
std::string DataNumberText(float value);
std::string DataNumberText(double value);
