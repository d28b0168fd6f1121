// The DirectX version text check.
#include <gtest/gtest.h>

#include "app/DirectXVersion.h"

namespace {

// Feeds IsDirectXVersionSufficient a table of version texts, then the constant
// INSTALLED_DIRECTX_VERSION, which has to pass together with the live query CheckDirectXVersion.
TEST(DirectXVersionTest, VersionTextsPassFromFourPointEightOn) {
  struct Case {
    const char* text;
    bool sufficient;
  };
  // The second dot is required: "4.8." passes with nothing behind it, while "4.08" fails. A field
  // may reach 65536, and 65537 fails in either place.
  const Case cases[] = {
      {"4.08.01.0881", true},
      {"4.9.0", true},
      {"4.09.00.0904", true},
      {"5.0.0", true},
      {"65536.0.0", true},
      {"4.8.", true},
      {"4.07.00.0700", false},
      {"4.7.0", false},
      {"4.08", false},
      {"4", false},
      {"", false},
      {"4.x8.0", false},
      {".08.0", false},
      {"4..0", false},
      {"-4.08.0", false},
      {"4. 8.0", false},
      {"65537.0.0", false},
      {"4.65537.0", false},
      {"99999999999999999999.8.0", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsDirectXVersionSufficient(c.text), c.sufficient) << c.text;
  }
}

TEST(DirectXVersionTest, TheQueryOnThisPlatformSucceedsWithTheVersionItReports) {
  EXPECT_TRUE(IsDirectXVersionSufficient(INSTALLED_DIRECTX_VERSION));
  EXPECT_TRUE(CheckDirectXVersion());
}

}  // namespace
