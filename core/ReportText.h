// The text of a report as it may be shown: a control character stands escaped, never raw.
#pragma once

#include <string>

// The text with every control character escaped: a zero byte as "\0", any other byte below 32 and
// 127 as "\x" and two upper-case hex digits ("\x1B"). The line feed stays, since a report's parts
// are lines; every other byte (a backslash, a byte above 127) is kept as it is. A report that is
// printed, shown in a box or logged goes through this, so that no byte of data can cut it short
// or reach the terminal as a command. Escaping an escaped text changes nothing.
std::string EscapeControlCharacters(const std::string& text);
