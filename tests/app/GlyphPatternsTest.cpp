// Our glyph patterns: which codes have one, and the Cyrillic letters that share a Latin letter's shape.
#include "GlyphPatterns.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

// Checks the glyph table through its lookup functions: GlyphCodes lists the codes, PatternOf
// returns the pattern of one code and throws out_of_range for a code without one. The second test
// compares pairs of patterns, so a Cyrillic letter may equal a Latin one only where the table of
// pairs says so.
TEST(GlyphPatternsTest, PrintableAsciiButTheBlankAndTheCyrillicAlphabetOfWindows1251HavePatterns) {
  std::vector<int> expected = fontmaker::AsciiCodes();
  expected.push_back(0xA8);  // Ё
  expected.push_back(0xB8);  // ё
  for (int code = 0xC0; code <= 0xFF; ++code) {  // А..я
    expected.push_back(code);
  }
  // Comparing whole vectors fixes the order too: 94 ASCII codes, the two single letters, then 64
  // letters, 160 codes in ascending order.
  EXPECT_EQ(fontmaker::GlyphCodes(), expected);
  ASSERT_EQ(fontmaker::AsciiCodes().size(), 94u);
  EXPECT_EQ(fontmaker::AsciiCodes().front(), '!');
  EXPECT_EQ(fontmaker::AsciiCodes().back(), '~');
  for (int code : fontmaker::GlyphCodes()) {
    EXPECT_EQ(fontmaker::PatternOf(code).code, code);
  }
  // 32 and 127 lie just outside '!' to '~', and 0x100 is one past the last letter.
  for (int code : {0, 32, 127, 0x80, 0x98, 0xA5, 0xB9, 0x100}) {
    EXPECT_THROW(fontmaker::PatternOf(code), std::out_of_range) << code;
  }
}

TEST(GlyphPatternsTest, CyrillicLettersShareTheShapeOfTheirLatinTwinsOnlyWhereTheyLookAlike) {
  struct Row {
    int cyrillic;
    char latin;
    bool same;
  };
  const Row rows[] = {
      {0xC0, 'A', true},  {0xC2, 'B', true},  {0xC5, 'E', true},  {0xCA, 'K', true},  {0xCC, 'M', true},
      {0xCD, 'H', true},  {0xCE, 'O', true},  {0xD0, 'P', true},  {0xD1, 'C', true},  {0xD2, 'T', true},
      {0xD5, 'X', true},  {0xE0, 'a', true},  {0xE5, 'e', true},  {0xEE, 'o', true},  {0xF0, 'p', true},
      {0xF1, 'c', true},  {0xF3, 'y', true},  {0xF5, 'x', true},  {0xC8, 'N', false}, {0xD3, 'y', false},
      {0xE8, 'u', false}, {0xEA, 'k', false}, {0xED, 'H', false}, {0xC9, 'N', false}, {0xA8, 'E', false},
      {0xB8, 'e', false}, {0xE9, 'u', false},
  };
  for (const Row& row : rows) {
    const fontmaker::GlyphPattern& cyrillic = fontmaker::PatternOf(row.cyrillic);
    const fontmaker::GlyphPattern& latin = fontmaker::PatternOf(row.latin);
    // Equal rows are not enough, drop has to match as well.
    const bool same = std::memcmp(cyrillic.rows, latin.rows, sizeof cyrillic.rows) == 0 && cyrillic.drop == latin.drop;
    EXPECT_EQ(same, row.same) << std::hex << row.cyrillic << " " << row.latin;
  }
}

}  // namespace
