// String: head cutting and line reading.
#include "core/String.h"

#include <cstring>

#include "core/AssertOrReturn.h"

bool String::IsHeadCut(std::string& text, const char* head) {
  AssertOrReturn(head != NULL, false);
  std::size_t length = std::strlen(head);
  if (text.size() < length || text.compare(0, length, head) != 0) {
    return false;
  }
  text.erase(0, length);
  return true;
}

std::string String::ReadLine(std::FILE* f) {
  AssertOrReturn(f != NULL, std::string());
  std::string line;
  for (int c = std::getc(f); c != EOF && c != '\n'; c = std::getc(f)) {
    if (c == 13) {
      // Data files and our own text-mode files end lines with CR LF, and the C library here keeps the CR.
      int next = std::getc(f);
      if (next == '\n') {
        break;
      }
      if (next != EOF) {
        std::ungetc(next, f);
      }
    }
    if (c == 13) {
      ReportError("A carriage return stands inside a line, not right before its line feed");
      return line;
    }
    AssertOrReturn(0 <= c && c <= 255, line);
    line += static_cast<char>(c);
  }
  return line;
}
