// Escaping the control characters of a report's text.
#include "core/ReportText.h"

// Builds an escaped copy in one pass over the bytes, leaving the input untouched.
std::string EscapeControlCharacters(const std::string& text) {
  static const char HEX[] = "0123456789ABCDEF";
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    // Where char is signed, bytes above 127 are negative and would count as below 32 without this.
    const unsigned char byte = static_cast<unsigned char>(c);
    if ((byte >= 32 && byte != 127) || c == '\n') {
      escaped += c;
    } else if (byte == 0) {
      escaped += "\\0";
    } else {
      escaped += "\\x";
      escaped += HEX[byte >> 4];
      escaped += HEX[byte & 15];
    }
  }
  return escaped;
}
