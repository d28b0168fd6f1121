// TextCuter: greedy wrapping to a pixel width in the sample font.
#include "controls/TextCuter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TextFontFixture.h"

namespace {

struct CutCase {
  const char* text;
  const char* widthOf;  // the width is this text's width plus extra
  int extra;
  std::vector<std::string> lines;
};

class TextCuterTest : public TextFontTest {};

TEST_F(TextCuterTest, WrapsWordsToTheWidth) {
  const CutCase cases[] = {
      {"one two three", "one two", 1, {"one two", "three"}},
      {"one two three", "three", 1, {"one", "two", "three"}},
      // Fitting means strictly narrower.
      {"ab cd", "ab cd", 0, {"ab", "cd"}},
      {"ab cd", "ab cd", 1, {"ab cd"}},
      {"one  two", "one  two", 1, {"one  two"}},
      {"one  two", "one ", 1, {"one ", "two"}},
      {"", "", 1, {""}},
      // Words wider than the width stand alone, first or later.
      {"abcdefgh", "ab", 1, {"abcdefgh"}},
      {"abcdefgh ab", "abc", 1, {"abcdefgh", "ab"}},
      {"ab abcdefgh cd", "ab cd", 1, {"ab", "abcdefgh", "cd"}},
  };
  for (const CutCase& c : cases) {
    std::vector<std::string> lines{"kept"};
    TextCuter::CutText(Width(c.widthOf) + c.extra, "boom", c.text, lines);
    std::vector<std::string> expected{"kept"};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    EXPECT_EQ(lines, expected) << '"' << c.text << "\" in the width of \"" << c.widthOf << "\" + " << c.extra;
  }
}

}  // namespace
