// Float: the exact stored form reads back bit for bit; the short decimal form and its rejections.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <limits>

#include "core/Float.h"
#include "support/FailureCapture.h"

namespace {

using testsupport::CaptureFailure;

// The tests pin down two text forms of a float: the stored form, a decimal part and the
// hexadecimal bits joined by a slash, and a short form of plain digits. Tables feed
// Float::ToString and Float::Parse, and results are mostly compared as bits, because == cannot
// tell 0.0 from -0.0. Rejected texts go through CaptureFailure, which hands back the report for an
// exact comparison.
class FloatTest : public testsupport::LogInTempFolder {};

struct Stored {
  uint32_t bits;
  const char* text;
};

// The rows cover both zeros, the smallest and the largest denormal, the smallest normal and the
// largest finite value. The bits 0xC0200000 hold a minus sign, the exponent 1 and the fraction
// 1.25, which gives -2.5. 0x807FFFFF and 0x00800000 show the same digits apart from the sign, so
// the decimal part alone could not restore a value.
const Stored STORED[] = {
    {0x3F800000, "1.000000e+000/0x3F800000"},
    {0xC0200000, "-2.500000e+000/0xC0200000"},
    {0x3F000000, "5.000000e-001/0x3F000000"},
    {0x00000000, "0.000000e+000/0x00000000"},
    {0x80000000, "-0.000000e+000/0x80000000"},
    {0x3DCCCCCD, "1.000000e-001/0x3DCCCCCD"},
    {0x4640E6B6, "1.234568e+004/0x4640E6B6"},
    {0x00000001, "1.401298e-045/0x00000001"},
    {0x807FFFFF, "-1.175494e-038/0x807FFFFF"},
    {0x7F7FFFFF, "3.402823e+038/0x7F7FFFFF"},
    {0x00800000, "1.175494e-038/0x00800000"},
    {0x4B800000, "1.677722e+007/0x4B800000"},
};

TEST_F(FloatTest, StoredTextIsExactAndReadsBackBitForBit) {
  for (const Stored& s : STORED) {
    float value = Float::FromBits(s.bits);
    EXPECT_EQ(Float::ToString(value), s.text);
    EXPECT_EQ(Float::BitsOf(Float::Parse(s.text)), s.bits) << s.text;
  }
}

TEST_F(FloatTest, TheLocaleDoesNotChangeTheStoredForm) {
  // A locale with a decimal comma, when one is installed; the C locale otherwise.
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // The text returned by setlocale may be overwritten by the next call, so it is copied.
  std::string saved = previous != nullptr ? previous : "C";
  bool changed = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  std::string text = Float::ToString(1.0f);
  float back = Float::Parse("0.5");
  // The locale holds for the whole process and is restored before the checks.
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(text, "1.000000e+000/0x3F800000") << (changed ? "under de_DE" : "under C");
  EXPECT_EQ(back, 0.5f);
}

TEST_F(FloatTest, ToStringERoundsAsTheCConversion) {
  // Seven significant digits are kept, so 12345.678 rounds up to 1.234568, and the exponent is
  // always padded to three digits.
  EXPECT_EQ(Float::ToStringE(12345.678f), "1.234568e+004");
  EXPECT_EQ(Float::ToStringE(0.5f), "5.000000e-001");
  EXPECT_EQ(Float::ToStringE(-1e-10f), "-1.000000e-010");
  EXPECT_EQ(Float::ToStringE(std::numeric_limits<float>::infinity()), "inf");
}

TEST_F(FloatTest, TheDecimalFormGivesTheNearestFloat) {
  struct Case {
    const char* text;
    uint32_t bits;
  };
  // The nearest float need not be the written number: near a million floats lie 0.0625 apart, so
  // 999999.9 becomes 999999.875, which is 0x497423FE.
  const Case cases[] = {{"0.1", 0x3DCCCCCD}, {"0.5", 0x3F000000},  {"12.25", 0x41440000}, {"-3.0", 0xC0400000},
                        {"0.0", 0x00000000}, {"1234.567", 0x449A5225}, {"999999.9", 0x497423FE},
                        {"0.000001", 0x358637BD}};
  for (const Case& c : cases) {
    EXPECT_EQ(Float::BitsOf(Float::Parse(c.text)), c.bits) << c.text;
  }
}

TEST_F(FloatTest, RejectionsNameTheTextAndTheRule) {
  const std::string form =
      " is not a float: a float is written as an optional \"-\", digits, \".\" and digits, at most 7 digits in all, "
      "or in the stored form \"<decimal>/0x<bits>\"";
  struct Case {
    const char* text;
    std::string rule;  // what the report says after the quoted text
  };
  // The text 12345.678 fails because it has 8 digits. The decimal part of a stored form is
  // compared as text, so e+00 in place of e+000 is refused. The last row breaks two rules, and the
  // report names the bits that are not finite, so that check comes before the comparison of the
  // decimal part.
  const Case cases[] = {
      {"", form},
      {"5", form},
      {"5.", form},
      {".5", form},
      {"+1.0", form},
      {" 1.0", form},
      {"1.0e5", form},
      {"1.0f", form},
      {"1.0 ", form},
      {"-0.0", " is not a float: zero is written without a minus sign"},
      {"12345.678", form},
      {"12345678.0", form},
      {"2.000000e+000/0x3F800000", " is not a float: its decimal part is not the one of its bits, 1.000000e+000"},
      {"1.000000e+00/0x3F800000", " is not a float: its decimal part is not the one of its bits, 1.000000e+000"},
      {"1.000000e+000/0x", form},
      {"1.000000e+000/0x3F8000000", form},
      {"1.000000e+000/0x3F80000g", form},
      {"inf/0x7F800000", " is not a float: its bits are not a finite number"},
      {"-inf/0xFF800000", " is not a float: its bits are not a finite number"},
      {"nan/0x7FC00000", " is not a float: its bits are not a finite number"},
      {"-nan/0xFFC00000", " is not a float: its bits are not a finite number"},
      {"1.000000e+000/0x7F800001", " is not a float: its bits are not a finite number"},
  };
  for (const Case& c : cases) {
    testsupport::ReportedFailure failure = CaptureFailure([&] { Float::Parse(c.text); });
    EXPECT_EQ(failure.Head(), std::string("Error: \"") + c.text + "\"" + c.rule) << '"' << c.text << '"';
  }
  EXPECT_EQ(CaptureFailure([] { Float::Parse("-0.0"); }).File(), "core/Float.cpp");
}

// Bits are written with capital digits, but small ones are read as well.
TEST_F(FloatTest, LowerCaseBitsAreRead) { EXPECT_EQ(Float::Parse("1.000000e+000/0x3f800000"), 1.0f); }

}  // namespace
