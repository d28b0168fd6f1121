// The test driver's text bounds setting: the report file it names and the screen shown last.
#include <gtest/gtest.h>

#include <string>

#include "platform/TestDriver.h"

namespace {

TEST(TextBoundsSettingTest, TheReportFileAloneTurnsTheDriverOnAndTheDriverNamesTheScreenShownLast) {
  platform::DriveSettings settings;
  std::string error;
  ASSERT_TRUE(platform::ReadDriveSettings(
      [](const char* name) { return std::string(name) == "QUENBOR_TEXT_BOUNDS" ? "/tmp/bounds.txt" : nullptr; },
      settings, error));
  EXPECT_EQ(settings.textBoundsFile, "/tmp/bounds.txt");
  EXPECT_TRUE(settings.IsOn());
  platform::TestDriver driver(settings);
  EXPECT_EQ(driver.LastScreen(), "");
  driver.ScreenShown("screens\\first.xml");
  driver.ScreenShown("screens\\menu.xml");
  EXPECT_EQ(driver.LastScreen(), "menu");
}

}  // namespace
