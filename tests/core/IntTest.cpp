// Int: the decimal and hexadecimal forms, their limits and every rejection text.
#include <gtest/gtest.h>

#include "core/Int.h"
#include "support/FailureCapture.h"

namespace {

using testsupport::CaptureFailure;

class IntTest : public testsupport::LogInTempFolder {};

struct Accepted {
  const char* text;
  int value;
};

TEST_F(IntTest, ParseAcceptsExactlyWhatToStringWrites) {
  const Accepted cases[] = {{"0", 0},          {"7", 7},
                            {"-7", -7},        {"10", 10},
                            {"-100", -100},    {"2147483647", Int::MAX_VALUE},
                            {"-2147483648", Int::MIN_VALUE}};
  for (const Accepted& c : cases) {
    EXPECT_EQ(Int::Parse(c.text), c.value) << c.text;
    EXPECT_EQ(Int::ToString(c.value), c.text);
  }
}

struct Rejected {
  const char* text;
  const char* expression;
};

TEST_F(IntTest, ParseRejectsEveryOtherTextWithTheBrokenRule) {
  const Rejected cases[] = {
      {"", "i != image.end()"},
      {"-", "i != image.end()"},
      {"-0", "'1' <= *i && *i <= '9'"},
      {"00", "image == ToString(value)"},
      {"0 ", "image == ToString(value)"},
      {"01", "image == ToString(value)"},
      {"+1", "'1' <= *i && *i <= '9'"},
      {" 1", "'1' <= *i && *i <= '9'"},
      {"1 ", "'0' <= *i && *i <= '9'"},
      {"1e3", "'0' <= *i && *i <= '9'"},
      {"0x10", "image == ToString(value)"},
      {"-1a", "'0' <= *i && *i <= '9'"},
      {"2147483648", "value <= (MAX_VALUE - d) / 10"},
      {"99999999999", "value <= (MAX_VALUE - d) / 10"},
      {"-2147483649", "value >= (MIN_VALUE + d) / 10"},
  };
  for (const Rejected& c : cases) {
    testsupport::ReportedFailure failure = CaptureFailure([&] { Int::Parse(c.text); });
    EXPECT_EQ(failure.Head(), std::string("Assertion failed: ") + c.expression) << '"' << c.text << '"';
    EXPECT_EQ(failure.File(), "core/Int.cpp");
  }
}

TEST_F(IntTest, AFailedParseOutsideAScopeEndsTheProcess) {
  EXPECT_EXIT(Int::Parse("00"), ::testing::ExitedWithCode(1), "Assertion failed: image == ToString\\(value\\)");
}

TEST_F(IntTest, HexStringsAreEightUpperCaseDigitsOfThePattern) {
  const Accepted cases[] = {{"00000000", 0},  {"000000FF", 255},        {"FFFFFFFF", -1},
                            {"80000000", Int::MIN_VALUE}, {"7FFFFFFF", Int::MAX_VALUE}, {"3F800000", 0x3F800000}};
  for (const Accepted& c : cases) {
    EXPECT_EQ(Int::ToHexString(c.value), c.text);
    EXPECT_EQ(Int::ParseHex(c.text), c.value);
  }
}

TEST_F(IntTest, ParseHexReadsEitherCaseAndLeadingZeros) {
  const Accepted cases[] = {{"ff", 255}, {"FF", 255}, {"0FFFFFFFF", -1}, {"0000000000a", 10}, {"aBcD", 0xABCD}};
  for (const Accepted& c : cases) {
    EXPECT_EQ(Int::ParseHex(c.text), c.value) << c.text;
  }
}

TEST_F(IntTest, ParseHexRejections) {
  const Rejected cases[] = {{"", "i != image.end()"},
                            {"100000000", "(value & 0xF0000000) == 0"},
                            {"0x10", "false"},
                            {"g", "false"},
                            {"1 ", "false"}};
  for (const Rejected& c : cases) {
    EXPECT_EQ(CaptureFailure([&] { Int::ParseHex(c.text); }).Head(),
              std::string("Assertion failed: ") + c.expression)
        << c.text;
  }
}

TEST_F(IntTest, HexDigitCoversSixteenValuesOnly) {
  const std::string digits = "0123456789ABCDEF";
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(Int::HexDigit(i), digits[i]);
  }
  for (int bad : {-1, 16}) {
    EXPECT_EQ(CaptureFailure([&] { Int::HexDigit(bad); }).Head(), "Assertion failed: false");
  }
}

}  // namespace
