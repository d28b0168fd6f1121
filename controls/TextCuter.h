// TextCuter: word wrap of a text to a pixel width in one of the render device's fonts.
#pragma once

#include <string>
#include <vector>

class TextCuter {
 public:
  // Appends the wrapped lines of the text to lines. A line "fits" when its width is strictly less
  // than width. Words begin at blanks: a word keeps its leading blank while it joins a line and drops
  // it when it opens one. A word too wide for the width stands alone on its own (too wide) line,
  // the first word included. An empty text gives one empty line.
  static void CutText(int width, const std::string& font, const std::string& text, std::vector<std::string>& lines);
};
