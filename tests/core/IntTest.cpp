// Int: the decimal and hexadecimal forms, their limits and every rejection text.
#include <gtest/gtest.h>

#include "core/Int.h"
#include "support/FailureCapture.h"

namespace {

using testsupport::CaptureFailure;

// Checks the conversions between int and text in both directions, decimal and hexadecimal. Tables
// of texts and values drive the accepted cases, while rejected texts run inside CaptureFailure,
// whose captured report is compared with the full expected wording. One decimal rejection runs
// without that capture, to show that it then ends the process.
class IntTest : public testsupport::LogInTempFolder {};

// A text and its value; the round-trip tests read each row in both directions, so its text must be
// exactly what the writer produces.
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
  bool outOfRange;  // digits past the range, rather than a text out of form
};

// The report of a rejected text: it names the text and the form, or the range.
std::string Report(const Rejected& c) {
  // The text goes into the report unchanged between quotes, so an empty text shows as "".
  return std::string("Error: \"") + c.text +
         (c.outOfRange ? "\" is out of the range of an int: it must be between -2147483648 and 2147483647"
                       : "\" is not an int: an int is written as an optional \"-\" and digits, without a leading zero, "
                         "a plus sign or blanks");
}

TEST_F(IntTest, ParseRejectsEveryOtherTextNamingItAndTheForm) {
  // 2147483648 and -2147483649 are each one step past a limit, so they are well formed and get the
  // range text; "-0" is refused on its form.
  const Rejected cases[] = {
      {"", false},    {"-", false},   {"-0", false},         {"00", false},          {"0 ", false},
      {"01", false},  {"+1", false},  {" 1", false},         {"1 ", false},          {"1e3", false},
      {"0x10", false}, {"-1a", false}, {"2147483648", true}, {"99999999999", true}, {"-2147483649", true},
  };
  for (const Rejected& c : cases) {
    testsupport::ReportedFailure failure = CaptureFailure([&] { Int::Parse(c.text); });
    EXPECT_EQ(failure.Head(), Report(c)) << '"' << c.text << '"';
    EXPECT_EQ(failure.File(), "core/Int.cpp");
  }
}

TEST_F(IntTest, AFailedParseOutsideAScopeEndsTheProcess) {
  // EXPECT_EXIT runs the call in a child process, so the exit with code 1 leaves the test run
  // alive.
  EXPECT_EXIT(Int::Parse("00"), ::testing::ExitedWithCode(1), "Error: \"00\" is not an int");
}

TEST_F(IntTest, HexStringsAreEightUpperCaseDigitsOfThePattern) {
  // The digits are the two's complement bit pattern, so -1 is FFFFFFFF and the smallest int is
  // 80000000.
  const Accepted cases[] = {{"00000000", 0},  {"000000FF", 255},        {"FFFFFFFF", -1},
                            {"80000000", Int::MIN_VALUE}, {"7FFFFFFF", Int::MAX_VALUE}, {"3F800000", 0x3F800000}};
  for (const Accepted& c : cases) {
    EXPECT_EQ(Int::ToHexString(c.value), c.text);
    EXPECT_EQ(Int::ParseHex(c.text), c.value);
  }
}

TEST_F(IntTest, ParseHexReadsEitherCaseAndLeadingZeros) {
  // These rows are read only one way, as ToHexString would write 255 as 000000FF. Leading zeros do
  // not count towards the eight digits: 0FFFFFFFF has nine characters and is still -1.
  const Accepted cases[] = {{"ff", 255}, {"FF", 255}, {"0FFFFFFFF", -1}, {"0000000000a", 10}, {"aBcD", 0xABCD}};
  for (const Accepted& c : cases) {
    EXPECT_EQ(Int::ParseHex(c.text), c.value) << c.text;
  }
}

TEST_F(IntTest, ParseHexRejectionsNameTheText) {
  // 100000000 has nine significant digits, one too many for 32 bits.
  for (const char* text : {"", "100000000", "0x10", "g", "1 "}) {
    EXPECT_EQ(CaptureFailure([&] { Int::ParseHex(text); }).Head(),
              std::string("Error: \"") + text +
                  "\" is not a hexadecimal number: 1 to 8 significant digits 0 to 9, a to f or A to F, "
                  "without a prefix")
        << text;
  }
}

TEST_F(IntTest, HexDigitCoversSixteenValuesOnly) {
  const std::string digits = "0123456789ABCDEF";
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(Int::HexDigit(i), digits[i]);
  }
  // The nearest values on either side of the valid 0 to 15.
  for (int bad : {-1, 16}) {
    EXPECT_EQ(CaptureFailure([&] { Int::HexDigit(bad); }).Head(), "Assertion failed: false");
  }
}

}  // namespace
