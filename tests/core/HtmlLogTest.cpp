// The HTML log: head and foot, entries byte for byte, escapes, time stamps, what stands at its name, failures told once.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "core/DataFolder.h"
#include "core/HtmlLog.h"
#include "platform/LocalTime.h"
#include "support/RunFolder.h"
#include "support/TempFolder.h"

namespace {

// Each test points the shared Core::log at a temporary folder through Core::dataFolder and
// compares log.htm with the expected text, mostly byte for byte. The clock is replaced by a fixed
// time, as every entry starts with a time stamp. Folder and clock hook are process-wide, so
// TearDown puts both back for the tests that follow. Entries may be written without a call to
// Open, and they can be read back without a call to Close.
class HtmlLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Core::dataFolder = _folder.Path();
    // Month, day, hour, minute and second have one digit each, so the stamp 05.03.2008 - 09:07:03
    // also shows the padding.
    FixClock({2008, 3, 5, 9, 7, 3});
  }
  void TearDown() override {
    platform::SetLocalTimeHook(nullptr);
    Core::dataFolder = testsupport::RunFolder();
  }
  static void FixClock(platform::LocalTime time) {
    // The time is captured by value, because the hook is called after this function has returned.
    platform::SetLocalTimeHook([time] { return time; });
  }
  // The file is read anew at each call, so an entry must be on disk by the time the log call
  // returns.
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
  // The byte 0xE9 is not valid UTF-8 on its own and must pass through unchanged, as do the quotes.
  Core::log.Write("a<b & c>d \"q\" \xE9");
  Core::log.WriteColor("x", "#FF0000");
  EXPECT_EQ(Log(), STAMP + "<Font Size = 2 Color = Black Face = Verdana>a&lt;b &amp; c&gt;d \"q\" \xE9</Font><BR>" +
                       STAMP + "<Font Size = 2 Color = #FF0000 Face = Verdana>x</Font><BR>");
}

TEST_F(HtmlLogTest, ErrorEntryWithAnEmptyText) {
  // An empty text keeps the whole frame: the title with its colon, then an empty black part.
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
    // Emptying the file leaves only the entry of the current row to compare.
    _folder.Write("log.htm", "");
    FixClock(c.time);
    Core::log.Write("t");
    EXPECT_EQ(Log(), std::string("<B><Font Size = 2 Color = DarkGreen Face = Verdana>") + c.text +
                         "\n</Font></B><Font Size = 2 Color = Black Face = Verdana>t</Font><BR>");
  }
}

TEST_F(HtmlLogTest, EntriesInAMissingFolderChangeNothingAndDoNotFailAndAreToldOnce) {
  Core::dataFolder = _folder.Path() + "no/such/folder/";
  testing::internal::CaptureStderr();
  Core::log.Open(true);
  Core::log.Write("lost");
  Core::log.Error("lost too");
  Core::log.Close();
  // All four calls miss the folder, yet one message is expected, so the log has to remember that
  // it has already told of the failure.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Cannot write the log " + Core::dataFolder +
                                                        "log.htm: No such file or directory; the game goes on without it\n");
  EXPECT_FALSE(_folder.Exists("no"));
}

// What can stand at the log's name: a link or a pipe is put aside for a fresh log (the file a link led
// to stays as it was, and a pipe never holds the game: the alarm ends a run that waits); a folder
// keeps its place, and the log that cannot be written is told once.
TEST_F(HtmlLogTest, ALinkOrAPipeAtTheLogsNameGivesAFreshLogAndAFolderIsToldOnce) {
  struct Case {
    const char* name;
    // Puts the obstacle at the given log path and returns whether that worked.
    std::function<bool(const std::string& log)> make;
    bool written;
  };
  testsupport::TempFolder outside;
  const std::string elsewhere = outside.File("elsewhere.htm");
  const Case cases[] = {
      {"a pipe", [](const std::string& log) { return mkfifo(log.c_str(), 0600) == 0; }, true},
      {"a link to a file elsewhere", [&](const std::string& log) { return symlink(elsewhere.c_str(), log.c_str()) == 0; },
       true},
      {"a link that leads nowhere",
       [&](const std::string& log) { return symlink(outside.File("gone.htm").c_str(), log.c_str()) == 0; }, true},
      {"a folder", [](const std::string& log) { return mkdir(log.c_str(), 0700) == 0; }, false},
  };
  alarm(10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempFolder folder;
    Core::dataFolder = folder.Path();
    // The file is written again for each row, so a change made in one row cannot show up in the
    // next.
    outside.Write("elsewhere.htm", "kept");
    ASSERT_TRUE(c.make(folder.File("log.htm")));
    testing::internal::CaptureStderr();
    // The first start recreates the log and the second appends to it. For the folder row this
    // makes six failing calls over two starts, still with a single message.
    for (bool recreate : {true, false}) {
      Core::log.Open(recreate);
      Core::log.Write("entry");
      Core::log.Close();
    }
    const std::string told = testing::internal::GetCapturedStderr();
    if (c.written) {
      EXPECT_EQ(told, "");
      // The head must stand at the very start, and its last occurrence must be further on: two
      // starts leave two heads.
      EXPECT_EQ(folder.Read("log.htm").find(HEAD), 0u) << folder.Read("log.htm");
      EXPECT_NE(folder.Read("log.htm").rfind(HEAD), 0u) << "the second start appended its head";
    } else {
      EXPECT_EQ(told, "Cannot write the log " + folder.File("log.htm") +
                          ": Is a directory; the game goes on without it\n");
    }
    EXPECT_EQ(outside.Read("elsewhere.htm"), "kept");
    // A write that followed the dangling link would have created this file.
    EXPECT_FALSE(outside.Exists("gone.htm"));
  }
  alarm(0);
}

TEST(HtmlLogEscape, OnlyAmpersandAndAngleBracketsAreEscaped) {
  // The ampersand of an inserted "&lt;" must not be escaped again, or it would read "&amp;lt;".
  // Quotes, the line end and the byte 0x80 stay as they are.
  EXPECT_EQ(HtmlLog::Escape("<&>'\"\n\x80"), "&lt;&amp;&gt;'\"\n\x80");
}

}  // namespace
