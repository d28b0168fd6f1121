// MakeBitmapFont: writes a bitmap font (glyph PNG and description) drawn from our built-in glyph patterns.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "BitmapFontMaker.h"

namespace {

// A font name becomes part of two file names: letters, digits, '_' and '-' only.
bool IsSafeName(const std::string& name) {
  if (name.empty()) {
    return false;
  }
  for (char c : name) {
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    bool digit = c >= '0' && c <= '9';
    if (!letter && !digit && c != '_' && c != '-') {
      return false;
    }
  }
  return true;
}

// A small non-negative decimal, or -1.
int SmallNumber(const char* text) {
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  return end == text || *end != '\0' || value < 0 || value > 64 ? -1 : static_cast<int>(value);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 7) {
    std::fprintf(stderr, "usage: %s <folder> <name> [scale [xOffset [yOffset [spacing]]]]\n", argv[0]);
    return 2;
  }
  std::string folder = argv[1];
  if (folder.back() != '/') {
    folder += '/';
  }
  std::string name = argv[2];
  if (!IsSafeName(name)) {
    std::fprintf(stderr, "font name must be letters, digits, '_' or '-'\n");
    return 2;
  }
  fontmaker::FontStyle style;
  int* fields[] = {&style.scale, &style.xOffset, &style.yOffset, &style.spacing};
  for (int i = 3; i < argc; ++i) {
    int value = SmallNumber(argv[i]);
    if (value < 0 || (i == 3 && value == 0)) {
      std::fprintf(stderr, "bad number: %s\n", argv[i]);
      return 2;
    }
    *fields[i - 3] = value;
  }
  std::string error;
  if (!fontmaker::WriteFontFiles(fontmaker::MakeFont(style), folder, name, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return 0;
}
