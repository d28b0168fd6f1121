// EscapeControlCharacters: every control character of a report escaped, everything else kept.
#include "core/ReportText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs a table of texts through EscapeControlCharacters and then feeds each expected result back
// in, which must come out unchanged.
TEST(ReportText, ControlCharactersAreEscapedAndTheRestIsKept) {
  struct Case {
    std::string text;
    std::string escaped;
  };
  // Texts holding a zero byte are built with an explicit length, since a plain literal would end
  // at the zero.
  const Case cases[] = {
      {"plain text", "plain text"},
      {std::string("A\0B", 3), "A\\0B"},
      {"\x1B[2J", "\\x1B[2J"},
      {"\x01\x1F\x7F", "\\x01\\x1F\\x7F"},
      {"tab\there", "tab\\x09here"},
      {"a\r\nb", "a\\x0D\nb"},
      {"line\nline", "line\nline"},
      {"screens\\main_menu.xml \\x1B", "screens\\main_menu.xml \\x1B"},
      {"\xE0\xFF\x80 \xD1\x8F", "\xE0\xFF\x80 \xD1\x8F"},
      {std::string("\0", 1), "\\0"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EscapeControlCharacters(c.text), c.escaped) << c.escaped;
    // Holds because a backslash is not escaped itself: "\x1B" as four characters stays as it is.
    EXPECT_EQ(EscapeControlCharacters(c.escaped), c.escaped) << "escaped twice: " << c.escaped;
  }
}

}  // namespace
