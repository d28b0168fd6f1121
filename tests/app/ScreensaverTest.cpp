// Installing, removing and querying the screensaver entry in a temporary data folder, with the log's traces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Screensaver.h"
#include "core/CurrentDirectory.h"
#include "core/HtmlLog.h"
#include "platform/Win32Profile.h"
#include "support/FailureCapture.h"

namespace {

// Written into the program folder, the start folder or both, to steer which one the lookup finds.
const char* const FILE_NAME = "Quenbor Screensaver.scr";

// The lookup depends on two process-wide inputs, the program's first argument and startDirectory.
// Each gets its own temporary folder, apart from the one that holds the log and system.ini, so an
// entry shows which folder it came from.
class ScreensaverTest : public testsupport::LogInTempFolder {
 protected:
  void SetUp() override {
    LogInTempFolder::SetUp();
    _savedStartDirectory = startDirectory;
    // The folder's path ends in a separator, which is cut off because the expected entry joins
    // folder and file name with its own backslash.
    startDirectory = _start.Path().substr(0, _start.Path().size() - 1);
    SetProgram(_program.Path() + "quenbor");
  }
  void TearDown() override {
    startDirectory = _savedStartDirectory;
    // The argument vector points into members of this fixture, so it is reset before they are
    // destroyed.
    __argc = 0;
    __argv = nullptr;
    LogInTempFolder::TearDown();
  }

  // The program as started: the first argument.
  void SetProgram(const std::string& path) {
    // The pointers are rebuilt after each assignment because the string may move its buffer. Both
    // live in members, since __argv must stay valid after this returns.
    _argument = path;
    _arguments = {&_argument[0], nullptr};
    __argc = 1;
    __argv = _arguments.data();
  }
  // The entry as the system file holds it.
  std::string Entry() const {
    char buffer[512];
    platform::SetSystemFolder(_folder.Path().c_str());
    // The default "(none)" tells a missing entry from one that is present but empty, which is what
    // uninstalling leaves.
    GetPrivateProfileStringA("boot", "SCRNSAVE.EXE", "(none)", buffer, sizeof buffer, "system.ini");
    return buffer;
  }
  // The log's lines in green, in order.
  std::vector<std::string> GreenLines() const {
    std::vector<std::string> lines;
    // A log that was never written counts as no lines. The lines are returned as they stand in the
    // HTML, so ">" reads as "&gt;".
    std::string log = _folder.Exists("log.htm") ? _folder.Read("log.htm") : std::string();
    const std::string mark = "Color = Green Face = Verdana>";
    for (size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1)) {
      size_t start = at + mark.size();
      lines.push_back(log.substr(start, log.find("</Font>", start) - start));
    }
    return lines;
  }
  static std::string InFolder(const testsupport::TempFolder& folder) {
    // The expected path keeps the folder's own separators and has one backslash before the file
    // name.
    return folder.Path().substr(0, folder.Path().size() - 1) + "\\" + FILE_NAME;
  }

  testsupport::TempFolder _program;
  testsupport::TempFolder _start;
  std::string _argument;
  std::vector<char*> _arguments;
  std::string _savedStartDirectory;
};

TEST_F(ScreensaverTest, TheFileBesideTheProgramIsInstalledAndThenEnabledWithTheTracesInGreen) {
  // An empty file is enough, as only its presence matters. With a copy in both folders, the entry
  // shows that the program's folder is tried first.
  _program.Write(FILE_NAME, "");
  _start.Write(FILE_NAME, "");
  EXPECT_FALSE(IsScreensaverEnabled());
  InstallScreensaver();
  EXPECT_EQ(Entry(), InFolder(_program));
  EXPECT_TRUE(IsScreensaverEnabled());
  std::vector<std::string> traces = GreenLines();
  // The first four lines are one complete lookup and the fifth starts the next one. Later lines
  // are left open.
  ASSERT_GE(traces.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(traces.begin(), traces.begin() + 5),
            (std::vector<std::string>{"GetScreensaverPath1: __argc &gt;= 1", "GetScreensaverPath1: __argv[0] != NULL",
                                      "GetScreensaverPath1: path == " + _program.Path() + "quenbor",
                                      "GetScreensaverPath1: answer == " + InFolder(_program),
                                      "GetScreensaverPath1: __argc &gt;= 1"}));
}

TEST_F(ScreensaverTest, AProgramPathWithoutAFolderOrInQuotesFallsBackToTheStartFolder) {
  _start.Write(FILE_NAME, "");
  _program.Write(FILE_NAME, "");
  // The file lies beside the program in both rounds, so only the form of the argument causes the
  // fallback: one has no folder part, the other begins with a quote.
  for (const std::string& program : {std::string("quenbor"), "\"" + _program.Path() + "quenbor\""}) {
    SetProgram(program);
    InstallScreensaver();
    EXPECT_EQ(Entry(), InFolder(_start)) << program;
    EXPECT_TRUE(IsScreensaverEnabled()) << program;
    std::vector<std::string> traces = GreenLines();
    ASSERT_GE(traces.size(), 2u);
    EXPECT_EQ(traces.back(), "GetScreensaverPath2: answer == " + InFolder(_start));
  }
}

TEST_F(ScreensaverTest, WithoutTheFileNothingIsInstalledTheFailureIsLoggedAndTheQueryIsFalse) {
  InstallScreensaver();
  EXPECT_EQ(Entry(), "(none)");
  EXPECT_FALSE(_folder.Exists("system.ini"));
  std::string log = _folder.Read("log.htm");
  EXPECT_NE(log.find("size != 0"), std::string::npos);
  // The trace ends at the path tried, with no answer after it. It is read before the query below,
  // which may log more.
  EXPECT_EQ(GreenLines().back(), "GetScreensaverPath2: path == " + InFolder(_start));
  platform::SetSystemFolder(_folder.Path().c_str());
  // Switched on, so the false answer cannot come from the switch being off.
  ASSERT_TRUE(SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, TRUE, nullptr, 0));
  EXPECT_FALSE(IsScreensaverEnabled());
}

TEST_F(ScreensaverTest, AnEntryInAnotherFormOrASwitchedOffScreensaverIsNotEnabled) {
  _program.Write(FILE_NAME, "");
  InstallScreensaver();
  // Establishes that the entry counts as enabled before each single change is tried.
  ASSERT_TRUE(IsScreensaverEnabled());
  platform::SetSystemFolder(_folder.Path().c_str());
  std::string path = InFolder(_program);
  // One char too many, another case in the extension, and a missing first char: the entry must
  // match the whole path exactly, including case.
  for (const std::string& other : {path + "x", path.substr(0, path.size() - 3) + "SCR", path.substr(1)}) {
    ASSERT_TRUE(WritePrivateProfileStringA("boot", "SCRNSAVE.EXE", other.c_str(), "system.ini"));
    EXPECT_FALSE(IsScreensaverEnabled()) << other;
  }
  // The exact entry is put back so that the switch alone explains the last false.
  ASSERT_TRUE(WritePrivateProfileStringA("boot", "SCRNSAVE.EXE", path.c_str(), "system.ini"));
  ASSERT_TRUE(SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, FALSE, nullptr, 0));
  EXPECT_FALSE(IsScreensaverEnabled());
}

TEST_F(ScreensaverTest, UninstallingEmptiesTheEntryWhateverItNamedAndSwitchesTheScreensaverOff) {
  platform::SetSystemFolder(_folder.Path().c_str());
  // The entry names a different screensaver, and no file of ours exists: uninstalling looks at
  // neither.
  ASSERT_TRUE(WritePrivateProfileStringA("boot", "SCRNSAVE.EXE", "C:\\other.scr", "system.ini"));
  ASSERT_TRUE(SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, TRUE, nullptr, 0));
  UninstallScreensaver();
  // Empty rather than "(none)": the key stays in the file with no value.
  EXPECT_EQ(Entry(), "");
  // Preset to TRUE, so a FALSE afterwards must have been written by the query.
  BOOL active = TRUE;
  platform::SetSystemFolder(_folder.Path().c_str());
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &active, 0));
  EXPECT_FALSE(active);
}

}  // namespace
