// Start-up settings: the "name = value" splitter, "settings.ini" and the screensaver switch.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "app/DataFolders.h"
#include "app/StartupSettings.h"
#include "StartupFixture.h"
#include "support/FailureCapture.h"

namespace {

using testsupport::CaptureFailure;

// Checks how start-up turns text into settings. Two table-driven tests call the line splitter and
// the screensaver switch directly; the fixture tests write a "settings.ini" into the temporary
// current directory and then call ReadStartupSettings. That call returns the flags and may also
// change the current directory, so tests look at both, and two of them pass the resulting
// useAppData on to SetUpDataFolder. Bad input is checked either in-process through CaptureFailure,
// which lets one test walk many cases, or in a death test's child process, where the exit code and
// the printed message count.
struct NvpCase {
  const char* line;
  bool accepted;
  const char* name;
  const char* value;
};

TEST(ReadNvpTest, SplitsOrRefusesEachLineAsTheTableSays) {
  // The name is the first run of word characters, and the value starts after the following run of
  // '=' and blanks. So "-- dev_2 : x = = false" gives "dev_2" and "false", while "path = a = b"
  // keeps its second '=' because the value has already begun. Blanks at the end stay in the value,
  // and a line with nothing left for the value is refused.
  const NvpCase cases[] = {
      {"path = D:\\Game", true, "path", "D:\\Game"},
      {"path=D:\\Game", true, "path", "D:\\Game"},
      {"  path == D:\\Game", true, "path", "D:\\Game"},
      {"recreateLog = true ", true, "recreateLog", "true "},
      {"-- dev_2 : x = = false", true, "dev_2", "false"},
      {"path = a = b", true, "path", "a = b"},
      {"", false, "", ""},
      {" = value", false, "", ""},
      {"path", false, "", ""},
      {"path value", false, "", ""},
      {"path =", false, "", ""},
      {"path =  = ", false, "", ""},
  };
  for (const NvpCase& c : cases) {
    // Filled beforehand so that an accepted line which leaves an output unset fails the
    // comparison. For refused lines the outputs are not compared.
    std::string name = "unchanged", value = "unchanged";
    EXPECT_EQ(utils::ReadNvp(c.line, name, value), c.accepted) << c.line;
    if (c.accepted) {
      EXPECT_EQ(name, c.name) << c.line;
      EXPECT_EQ(value, c.value) << c.line;
    }
  }
}

TEST(ScreensaverSwitchTest, OnlyTheExactWordAsTheFirstArgumentCounts) {
  struct Case {
    // Laid out like argv, with the program's name at index 0; that is why "-screensaver" standing
    // alone does not count.
    std::vector<const char*> arguments;
    bool screensaver;
  };
  const Case cases[] = {
      {{"quenbor", "-screensaver"}, true},
      {{"quenbor", "/screensaver"}, true},
      {{"quenbor", "/screensaver", "more"}, true},
      {{"quenbor"}, false},
      {{"quenbor", "-Screensaver"}, false},
      {{"quenbor", "/screensaver "}, false},
      {{"quenbor", "x", "-screensaver"}, false},
      {{"-screensaver"}, false},
  };
  for (const Case& c : cases) {
    // Unlike a real argv, the vector has no closing null pointer, so the count is the only bound.
    EXPECT_EQ(IsScreensaverSwitch(static_cast<int>(c.arguments.size()), c.arguments.data()), c.screensaver)
        << c.arguments.back();
  }
}

class StartupSettingsTest : public testsupport::StartupFixture {
 protected:
  void WriteSettings(const std::string& text) { _folder.Write("settings.ini", text); }
  // With XDG_DATA_HOME cleared by SetUp, the per-user folder falls under HOME. The closing '/'
  // lets a file name be appended directly.
  std::string GameFolder() const { return _folder.File("home/.local/share/Velmora Entertainment/Quenbor Final 20080622/"); }
};

TEST_F(StartupSettingsTest, AMissingFileKeepsTheDefaultsAndTheDirectory) {
  StartupSettings settings = ReadStartupSettings();
  EXPECT_TRUE(settings.useAppData);
  EXPECT_TRUE(settings.recreateLog);
  EXPECT_FALSE(settings.dev);
  EXPECT_EQ(CurrentFolder(), _folder.Path());
}

TEST_F(StartupSettingsTest, TheFourLinesAreReadInOrderAndThePathBecomesTheCurrentDirectory) {
  ASSERT_EQ(mkdir(_folder.File("game").c_str(), 0777), 0);
  // Mixes CRLF ends, missing and leading blanks and a doubled '='. The fifth line would be refused
  // as a setting, so the test also shows that reading stops after four. Only recreateLog and dev
  // differ from their defaults here.
  WriteSettings("path = " + _folder.File("game") + "\r\nuseAppData=true\r\n  recreateLog == false\r\ndev = true\r\nnot read\n");
  StartupSettings settings = ReadStartupSettings();
  EXPECT_TRUE(settings.useAppData);
  EXPECT_FALSE(settings.recreateLog);
  EXPECT_TRUE(settings.dev);
  EXPECT_EQ(CurrentFolder(), _folder.File("game/"));
}

TEST_F(StartupSettingsTest, WithoutAppDataTheDataFilesAreThoseOfThePathAndNothingIsCopied) {
  ASSERT_EQ(mkdir(_folder.File("game").c_str(), 0777), 0);
  _folder.Write("game/Storage.xml", "<Storage/>");
  WriteSettings("path = " + _folder.File("game") + "\nuseAppData = false\nrecreateLog = true\ndev = false\n");
  StartupSettings settings = ReadStartupSettings();
  // Has to follow ReadStartupSettings, which enters the "game" folder: an empty data folder makes
  // the data files' names relative to the current directory.
  SetUpDataFolder(settings.useAppData);
  EXPECT_FALSE(settings.useAppData);
  EXPECT_EQ(Core::dataFolder, "");
  EXPECT_EQ(CurrentFolder(), _folder.File("game/"));
  EXPECT_FALSE(_folder.Exists("home/.local"));
}

TEST_F(StartupSettingsTest, WithoutAFileTheDataFolderIsThePerUserOneAndIsSeeded) {
  _folder.Write("GameInfo.xml", "<GameInfo/>");
  _folder.Write("Storage.xml", "<Storage/>");
  SetUpDataFolder(ReadStartupSettings().useAppData);
  EXPECT_EQ(Core::dataFolder, GameFolder());
  EXPECT_EQ(testsupport::ReadWholeFile(GameFolder() + "GameInfo.xml"), "<GameInfo/>");
  EXPECT_EQ(testsupport::ReadWholeFile(GameFolder() + "Storage.xml"), "<Storage/>");
}

TEST_F(StartupSettingsTest, EachBadLineIsADataErrorNamingTheFileTheLineAndWhatIsWrong) {
  struct Case {
    const char* settings;
    std::string failure;
    const char* file;
    int line;
  };
  const std::string path = "Error: Expected the setting \"path = <folder>\" on this line, found ";
  const std::string useAppData = "Error: Expected the setting \"useAppData = true or false\" on this line, found ";
  const std::string dev = "Error: Expected the setting \"dev = true or false\" on this line, found ";
  const Case cases[] = {
      {"useAppData = true\npath = .\nrecreateLog = true\ndev = false\n", path + "\"useAppData = true\"",
       "app/StartupSettings.cpp", 1},
      {"path = .\nrecreateLog = true\nuseAppData = true\ndev = false\n", useAppData + "\"recreateLog = true\"",
       "app/StartupSettings.cpp", 2},
      {"path .\n", path + "\"path .\"", "app/StartupSettings.cpp", 1},
      {"path = .\nuseAppData = true\nrecreateLog = true\n", dev + "an empty line", "app/StartupSettings.cpp", 4},
      {"path = no such folder\n",
       "Error: The folder \"no such folder\" of the setting \"path\" cannot be entered: No such file or directory",
       "app/StartupSettings.cpp", 1},
      {"path = .\nuseAppData = True\n", "Error: \"True\" is not a bool: a bool is \"true\" or \"false\"",
       "core/Bool.cpp", 2},
      {"path = .\nuseAppData = maybe\n", "Error: \"maybe\" is not a bool: a bool is \"true\" or \"false\"",
       "core/Bool.cpp", 2},
      // Control characters are told escaped; the other bytes as they are.
      {"\x01\xfe garbage \x7f\n\n", path + "\"\\x01\xfe garbage \\x7F\"", "app/StartupSettings.cpp", 1},
      {"path = .\r\nuseAppData = tr\rue\r\n",
       "Error: A carriage return stands inside a line, not right before its line feed", "core/String.cpp", 2},
  };
  for (const Case& c : cases) {
    WriteSettings(c.settings);
    testsupport::ReportedFailure failure = CaptureFailure([] { ReadStartupSettings(); });
    EXPECT_EQ(failure.Head(), c.failure) << c.settings;
    EXPECT_EQ(failure.File(), c.file) << c.settings;
    EXPECT_EQ(failure.Place(), "While reading \"settings.ini\", line " + std::to_string(c.line)) << c.settings;
    // Settings are written to the temporary folder but read from the current directory. A row
    // whose path is accepted before a later line fails could leave the next row reading elsewhere;
    // "." happens not to move.
    ASSERT_EQ(chdir(_folder.Path().c_str()), 0);
  }
  WriteSettings("path = .\nuseAppData = true\nrecreateLog = true\ndev = false\n");
  ReadStartupSettings();
  // An unrelated failure after a complete read must carry no place, or later errors would be
  // blamed on "settings.ini".
  EXPECT_EQ(CaptureFailure([] { Assert(false); }).Place(), "") << "the file's lines are no longer being read";
}

// The splitter keeps the blank, so the flag's text is "true ", which the exact bool comparison
// refuses.
TEST_F(StartupSettingsTest, ATrailingBlankAfterAFlagEndsTheProgram) {
  WriteSettings("path = .\nuseAppData = true\nrecreateLog = true \ndev = false\n");
  // The source line is matched as any number, so edits to that file don't break the test.
  EXPECT_EXIT(ReadStartupSettings(), ::testing::ExitedWithCode(1),
              "Error: \"true \" is not a bool: a bool is \"true\" or \"false\"\n\ncore/Bool.cpp, line [0-9]+\n"
              "While reading \"settings.ini\", line 3");
}

TEST_F(StartupSettingsTest, LinesInAnotherOrderEndTheProgramAtTheFirstName) {
  WriteSettings("useAppData = true\npath = .\nrecreateLog = true\ndev = false\n");
  EXPECT_EXIT(ReadStartupSettings(), ::testing::ExitedWithCode(1),
              "Error: Expected the setting \"path = <folder>\" on this line, found \"useAppData = true\"");
}

// A "settings.ini" that is there but holds no text to read is named with its cause, and a pipe under
// the name never holds the start (the alarm ends a child that waits).
TEST_F(StartupSettingsTest, ASettingsFileThatIsNoRegularFileEndsTheStartNamingIt) {
  struct Case {
    const char* what;
    int (*make)(const char* path);
    const char* cause;
  };
  const Case cases[] = {
      {"a folder", [](const char* path) { return mkdir(path, 0700); }, "Is a directory"},
      {"a pipe", [](const char* path) { return mkfifo(path, 0600); }, "Not a regular file"},
  };
  for (const Case& c : cases) {
    // Clears what the previous row made, since mkfifo fails on an existing name. On POSIX
    // std::remove also deletes an empty folder; on the first row there is nothing to remove and
    // the result is ignored.
    std::remove(_folder.File("settings.ini").c_str());
    ASSERT_EQ(c.make(_folder.File("settings.ini").c_str()), 0) << c.what;
    // Opening a pipe for reading normally waits for a writer. If that happened, the alarm's signal
    // would kill the child, which is not an exit with code 1, so the test would fail instead of
    // hanging.
    EXPECT_EXIT(
        {
          alarm(10);
          ReadStartupSettings();
        },
        ::testing::ExitedWithCode(1),
        std::string("^Error: Не удалось открыть файл settings.ini в режиме r\n") + c.cause + "\n")
        << c.what;
  }
}

}  // namespace
