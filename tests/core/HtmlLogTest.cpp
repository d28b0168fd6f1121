// The HTML log: head and foot, entries byte for byte, escapes, time stamps, silent failures.
#include <gtest/gtest.h>

#include "core/DataFolder.h"
#include "core/HtmlLog.h"
#include "platform/LocalTime.h"
#include "support/RunFolder.h"
#include "support/TempFolder.h"

namespace {

class HtmlLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Core::dataFolder = _folder.Path();
    FixClock({2008, 3, 5, 9, 7, 3});
  }
  void TearDown() override {
    platform::SetLocalTimeHook(nullptr);
    Core::dataFolder = testsupport::RunFolder();
  }
  static void FixClock(platform::LocalTime time) {
    platform::SetLocalTimeHook([time] { return time; });
  }
  std::string Log() const { return _folder.Read("log.htm"); }

  testsupport::TempFolder _folder;
};

const std::string HEAD = "<Html><Title>Log File</Title>\n<Body BgColor = Cornsilk>\n";
const std::string STAMP =
    "<B><Font Size = 2 Color = DarkGreen Face = Verdana><05.03.2008 - 09:07:03> \n</Font></B>";

TEST_F(HtmlLogTest, OpenWithRecreateLeavesOnlyTheHead) {
  _folder.Write("log.htm", "previous run\n");
  Core::log.Open(true);
  EXPECT_EQ(Log(), HEAD);
}

TEST_F(HtmlLogTest, OpenWithoutRecreateAppendsTheHeadAndCloseAppendsTheFoot) {
  _folder.Write("log.htm", "previous run\n");
  Core::log.Open(false);
  Core::log.Close();
  EXPECT_EQ(Log(), "previous run\n" + HEAD + "</Body> </Html>\n");
}

TEST_F(HtmlLogTest, ColourEntriesEscapeTheTextButNotTheColour) {
  Core::log.Write("a<b & c>d \"q\" \xE9");
  Core::log.WriteColor("x", "#FF0000");
  EXPECT_EQ(Log(), STAMP + "<Font Size = 2 Color = Black Face = Verdana>a&lt;b &amp; c&gt;d \"q\" \xE9</Font><BR>" +
                       STAMP + "<Font Size = 2 Color = #FF0000 Face = Verdana>x</Font><BR>");
}

TEST_F(HtmlLogTest, ErrorEntryWithAnEmptyText) {
  Core::log.WriteError("ERROR", "");
  EXPECT_EQ(Log(), STAMP + "<B><Font Size = 2 Color = Red Face = Verdana>ERROR : </B></Font>"
                           "<Font Size = 2 Color = Black Face = Verdana></Font><BR>");
}

TEST_F(HtmlLogTest, TimeStampsArePaddedAtTheEdgesOfTheYear) {
  struct Case {
    platform::LocalTime time;
    const char* text;
  };
  const Case cases[] = {
      {{1999, 12, 31, 23, 59, 59}, "<31.12.1999 - 23:59:59> "},
      {{2000, 1, 1, 0, 0, 0}, "<01.01.2000 - 00:00:00> "},
  };
  for (const Case& c : cases) {
    _folder.Write("log.htm", "");
    FixClock(c.time);
    Core::log.Write("t");
    EXPECT_EQ(Log(), std::string("<B><Font Size = 2 Color = DarkGreen Face = Verdana>") + c.text +
                         "\n</Font></B><Font Size = 2 Color = Black Face = Verdana>t</Font><BR>");
  }
}

TEST_F(HtmlLogTest, EntriesInAMissingFolderChangeNothingAndDoNotFail) {
  Core::dataFolder = _folder.Path() + "no/such/folder/";
  Core::log.Open(true);
  Core::log.Write("lost");
  Core::log.Error("lost too");
  Core::log.Close();
  EXPECT_FALSE(_folder.Exists("no"));
}

TEST(HtmlLogEscape, OnlyAmpersandAndAngleBracketsAreEscaped) {
  EXPECT_EQ(HtmlLog::Escape("<&>'\"\n\x80"), "&lt;&amp;&gt;'\"\n\x80");
}

}  // namespace
