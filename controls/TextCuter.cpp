// TextCuter: the greedy word wrap.
#include "controls/TextCuter.h"

#include "app/RenderDevice.h"
#include "core/AssertionFailed.h"

namespace {

bool Fits(int width, const std::string& font, const std::string& candidate) {
  return Render::device.GetStringWidth(candidate, font) < width;
}

// Ends the current line before word and starts the next one with word, without its blank. A first
// word that is too wide has no line to end; it then opens the first line by itself.
void Break(std::string& line, std::string& word, std::vector<std::string>& lines) {
  if (line.empty()) {
    line = word;
    return;
  }
  lines.push_back(line);
  Assert(word[0] == ' ');
  line = word.substr(1);
}

}  // namespace

void TextCuter::CutText(int width, const std::string& font, const std::string& text, std::vector<std::string>& lines) {
  std::string line;
  std::string word;
  for (char c : text) {
    if (c == ' ') {
      if (Fits(width, font, line + word)) {
        line += word;
      } else {
        Break(line, word, lines);
      }
      word = " ";
    } else {
      word += c;
    }
  }
  if (Fits(width, font, line + word)) {
    lines.push_back(line + word);
  } else {
    Break(line, word, lines);
    lines.push_back(line);
  }
}
