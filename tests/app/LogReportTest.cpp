// The testers' report: when it runs, what the archiver is given, which pages are opened, and the real starter.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "app/LogReport.h"
#include "StartupFixture.h"

namespace {

std::vector<std::vector<std::string>> started;
bool startSucceeds = true;

bool RecordStart(const std::vector<std::string>& arguments) {
  started.push_back(arguments);
  return startSucceeds;
}

class LogReportTest : public testsupport::StartupFixture {
 protected:
  void SetUp() override {
    StartupFixture::SetUp();
    std::filesystem::create_directories(_folder.File("home/Documents"));
    started.clear();
    startSucceeds = true;
    programStarter = RecordStart;
  }
  void TearDown() override {
    // The starter is a global, so the real one must be put back, or later tests would record their
    // programs instead of starting them.
    programStarter = StartProgram;
    StartupFixture::TearDown();
  }

  std::string Archive() const { return _folder.File("home/Documents/Quenbor/log.zip"); }
  // The order counts: the archive's path is argument 2, which the old-archive case reads. The
  // *.csv pattern is handed over unexpanded.
  std::vector<std::string> ExpectedArchiverCall() const {
    return {"7z", "a", Archive(), _folder.File("*.csv"), _folder.File("log.htm"), _folder.File("GameInfo.xml"),
            _folder.File("Storage.xml")};
  }
};

TEST_F(LogReportTest, NothingIsPackedBelowLevelSixOrWithoutZipLog) {
  // Each call lacks one condition: level 5 is too low, and level 9 comes with the zip flag off.
  SendLogReport(true, 5, "https://reports.example/");
  SendLogReport(false, 9, "https://reports.example/");
  EXPECT_TRUE(started.empty());
  EXPECT_FALSE(_folder.Exists("home/Documents/Quenbor"));
}

TEST_F(LogReportTest, FromLevelSixTheArchiverGetsTheLogsAndAWebPageIsOpened) {
  SendLogReport(true, 6, "https://reports.example/quenbor?x=1");
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[0], ExpectedArchiverCall());
  EXPECT_EQ(started[1], (std::vector<std::string>{"xdg-open", "https://reports.example/quenbor?x=1"}));
  EXPECT_TRUE(std::filesystem::is_directory(_folder.File("home/Documents/Quenbor")));
}

TEST_F(LogReportTest, OnlyAnHttpOrHttpsAddressIsEverOpened) {
  // The scheme must stand at the very start and in lower case: a leading space, an https later in
  // the text and HTTP are refused. The archiver still runs, so one start remains.
  for (const char* address : {"", "file:///etc/passwd", "calc", "-x https://a", "javascript:alert(1)", " http://a",
                              "ftp://a", "HTTP://a"}) {
    started.clear();
    SendLogReport(true, 7, address);
    ASSERT_EQ(started.size(), 1u) << address;
    EXPECT_EQ(started[0][0], "7z");
  }
  EXPECT_TRUE(IsWebAddress("http://a"));
  EXPECT_TRUE(IsWebAddress("https://a"));
}

TEST_F(LogReportTest, AnArchiverThatDoesNotStartIsLoggedAndThePageIsNotOpened) {
  startSucceeds = false;
  SendLogReport(true, 6, "https://reports.example/");
  ASSERT_EQ(started.size(), 1u);
  // The log is HTML, so the > of the failed check is stored as an entity.
  EXPECT_NE(_folder.Read("log.htm").find("Assertion failed: res &gt; 31"), std::string::npos);
}

TEST_F(LogReportTest, AnOldArchiveIsDeletedBeforeTheArchiverRuns) {
  std::filesystem::create_directories(_folder.File("home/Documents/Quenbor"));
  _folder.Write("home/Documents/Quenbor/log.zip", "last run");
  programStarter = [](const std::vector<std::string>& arguments) {
    started.push_back(arguments);
    // Checked inside the starter, since the old file must be gone at the moment the archiver is
    // called, not just by the end.
    EXPECT_FALSE(std::filesystem::exists(arguments[2]));
    return true;
  };
  SendLogReport(true, 6, "");
  EXPECT_EQ(started.size(), 1u);
}

// A stand-in program that writes its arguments, one a line, beside itself.
void WriteRecordingProgram(const std::string& path) {
  {
    // The inner block closes the file before it is run: Linux refuses to execute a file that is
    // open for writing.
    std::ofstream out(path);
    out << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n";
  }
  chmod(path.c_str(), 0755);
}

// Waits until the file holds the text, for a few seconds at most.
std::string WaitForContent(const std::string& path, const std::string& expected) {
  std::string content;
  // At most 500 waits of 10 ms, so 5 seconds. Comparing the whole text also waits out a
  // half-written file.
  for (int i = 0; i < 500 && content != expected; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    content = testsupport::ReadWholeFile(path);
  }
  // Collects children that have ended, without blocking on one still running.
  while (waitpid(-1, nullptr, WNOHANG) > 0) {
  }
  return content;
}

TEST_F(LogReportTest, TheRealStarterFindsTheProgramOnPathAndPassesTheArgumentsUntouched) {
  std::filesystem::create_directories(_folder.File("bin"));
  WriteRecordingProgram(_folder.File("bin/7z"));
  SetVariable("PATH", "relative:" + _folder.File("none") + ":" + _folder.File("bin"));
  // Quotes, semicolon, star and $HOME must arrive as typed, which they would not if a shell read
  // the command line.
  ASSERT_TRUE(StartProgram({"7z", "a", "it's \"quoted\"; rm -rf *", "$HOME"}));
  EXPECT_EQ(WaitForContent(_folder.File("bin/7z.args"), "a\nit's \"quoted\"; rm -rf *\n$HOME\n"),
            "a\nit's \"quoted\"; rm -rf *\n$HOME\n");
}

TEST_F(LogReportTest, TheRealStarterNeverRunsAProgramFromTheCurrentDirectory) {
  WriteRecordingProgram(_folder.File("7z"));
  // By the POSIX rule an empty PATH entry means the current directory, so ":" leads there just as
  // "." does.
  for (const char* path : {".", "", ":", "bin:.", "/nonexistent-quenbor-folder"}) {
    SetVariable("PATH", path);
    EXPECT_FALSE(StartProgram({"7z", "a"})) << path;
  }
  SetVariable("PATH", nullptr);
  EXPECT_FALSE(StartProgram({"7z", "a"}));
  EXPECT_FALSE(StartProgram({"./7z", "a"}));
  EXPECT_FALSE(StartProgram({_folder.File("7z"), "a"}));
  EXPECT_FALSE(StartProgram({}));
  // A program started by mistake needs a moment to write its file, so the pause comes before
  // looking for it.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(_folder.Exists("7z.args"));
}

}  // namespace
