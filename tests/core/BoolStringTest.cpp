// Bool and String: the strict truth texts, head cutting and the line reader.
#include <gtest/gtest.h>

#include <cstdio>

#include "core/Bool.h"
#include "core/String.h"
#include "support/FailureCapture.h"

namespace {

using testsupport::CaptureFailure;

// Pins down the text forms that data files may use: the two truth notations of Bool, the cutting
// of a known head from a line, and the reading of lines from a C file. Input of the wrong form
// must end in a reported failure, which CaptureFailure turns into a value to compare. The line
// tests write exact bytes to a temporary file and read them back through OpenWith, whose caller
// closes the file.
class BoolStringTest : public testsupport::LogInTempFolder {
 protected:
  // Opens a file of the given bytes for reading in text mode.
  std::FILE* OpenWith(const std::string& bytes) {
    _folder.Write("lines.txt", bytes);
    // On POSIX systems text mode changes no bytes, so carriage returns reach ReadLine and are its
    // own affair.
    return std::fopen(_folder.File("lines.txt").c_str(), "rt");
  }
};

TEST_F(BoolStringTest, BoolTextsRoundTrip) {
  EXPECT_EQ(Bool::ToString(true), "true");
  EXPECT_EQ(Bool::ToString(false), "false");
  EXPECT_TRUE(Bool::Parse("true"));
  EXPECT_FALSE(Bool::Parse("false"));
  EXPECT_TRUE(Bool::ParseDigit("1"));
  EXPECT_FALSE(Bool::ParseDigit("0"));
}

TEST_F(BoolStringTest, AnyOtherBoolTextIsADataErrorNamingIt) {
  // The two notations do not mix: "1" is refused here and "true" by ParseDigit. Case counts, and
  // blanks are not trimmed.
  for (const char* text : {"True", "1", "", "false ", "yes", "maybe"}) {
    testsupport::ReportedFailure failure = CaptureFailure([&] { Bool::Parse(text); });
    EXPECT_EQ(failure.Head(), std::string("Error: \"") + text + "\" is not a bool: a bool is \"true\" or \"false\"")
        << text;
    // The failure is placed in the parser's file, not in that of its caller.
    EXPECT_EQ(failure.File(), "core/Bool.cpp");
  }
  for (const char* text : {"true", "", "01", "2"}) {
    EXPECT_EQ(CaptureFailure([&] { Bool::ParseDigit(text); }).Head(),
              std::string("Error: \"") + text + "\" is not a 0/1 flag: a flag is \"1\" or \"0\"")
        << text;
  }
}

TEST_F(BoolStringTest, IsHeadCutRemovesOnlyAMatchingHead) {
  std::string line = "numChars = 5";
  // The call changes its argument on success: "numChars = 5" loses its head and "5" is left. On a
  // mismatch the line stays whole.
  EXPECT_TRUE(String::IsHeadCut(line, "numChars = "));
  EXPECT_EQ(line, "5");
  // Shorter than the head though equal as far as it goes, which is still no match.
  std::string shortText = "num";
  EXPECT_FALSE(String::IsHeadCut(shortText, "numChars = "));
  EXPECT_EQ(shortText, "num");
  std::string other = "height = 3";
  EXPECT_FALSE(String::IsHeadCut(other, "numChars = "));
  EXPECT_EQ(other, "height = 3");
  EXPECT_EQ(CaptureFailure([&] { String::IsHeadCut(other, nullptr); }).Head(), "Assertion failed: head != NULL");
}

TEST_F(BoolStringTest, ReadLineSplitsAtLineFeeds) {
  struct Case {
    const char* bytes;
    std::vector<std::string> lines;  // read until the first empty line at the end
  };
  // A final line feed ends its line without starting another, so the first two rows read alike.
  // The byte 0xFF must not be taken for the end of the file, which it equals as a signed char.
  const Case cases[] = {
      {"ab\ncd", {"ab", "cd", ""}},
      {"ab\ncd\n", {"ab", "cd", ""}},
      {"ab\r\ncd\r\n", {"ab", "cd", ""}},
      {"\xE0\xFF\n", {"\xE0\xFF", ""}},
      {"", {""}},
  };
  for (const Case& c : cases) {
    std::FILE* f = OpenWith(c.bytes);
    ASSERT_NE(f, nullptr);
    for (const std::string& expected : c.lines) {
      EXPECT_EQ(String::ReadLine(f), expected) << c.bytes;
    }
    // Reading past the end keeps giving an empty line, so the result alone cannot tell a blank
    // line from the end.
    EXPECT_EQ(String::ReadLine(f), "");
    std::fclose(f);
  }
}

TEST_F(BoolStringTest, ALoneCarriageReturnIsADataErrorAndANullFileFails) {
  const std::string loneReturn = "Error: A carriage return stands inside a line, not right before its line feed";
  std::FILE* f = OpenWith("a\rb\n");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(CaptureFailure([&] { String::ReadLine(f); }).Head(), loneReturn);
  std::fclose(f);
  // Here the file ends right after the carriage return, so no line feed can follow it.
  f = OpenWith("a\r");
  EXPECT_EQ(CaptureFailure([&] { String::ReadLine(f); }).Head(), loneReturn);
  std::fclose(f);
  EXPECT_EQ(CaptureFailure([] { String::ReadLine(nullptr); }).Head(), "Assertion failed: f != NULL");
}

}  // namespace
