// String: small text helpers and the strict line reader for C files.
#pragma once

#include <cstdio>
#include <string>

class String {
 public:
  // When text begins with head, removes it and answers true; otherwise leaves text as it is.
  static bool IsHeadCut(std::string& text, const char* head);
  // Whether text begins with head; text is left as it is.
  static bool StartsWith(const std::string& text, const std::string& head) {
    return text.compare(0, head.size(), head) == 0;
  }
  // One line without its line feed; empty at the end of the file. A CR right before the LF is
  // dropped (what a text-mode read does with CR LF); any other CR is a data error.
  static std::string ReadLine(std::FILE* f);
};
