// The per-user folders from the XDG variables, folder creation and the first-run copies, whole or none.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "app/DataFolders.h"
#include "core/DataFolder.h"
#include "platform/FileSystem.h"
#include "StartupFixture.h"
#include "support/FailureCapture.h"
#include "support/ResourceLimits.h"

namespace {

using testsupport::CaptureFailure;

// The tests work inside the temporary _folder: files at its root stand for the shipped ones, and
// "home" is the player's home folder. Names given to the helpers are relative to it.
class DataFoldersTest : public testsupport::StartupFixture {
 protected:
  // Creates missing parents too and accepts a folder that is already there.
  void MakeFolder(const std::string& name) { std::filesystem::create_directories(_folder.File(name)); }
  bool IsFolder(const std::string& name) { return std::filesystem::is_directory(_folder.File(name)); }
};

// Ends with a separator, so that file names can be appended directly.
const std::string GAME_FOLDER = "home/.local/share/Velmora Entertainment/Quenbor Final 20080622/";

TEST_F(DataFoldersTest, AppDataIsTheXdgDataHomeOrElseTheLocalShareOfHome) {
  EXPECT_EQ(GetAppDataFolder(), _folder.File("home/.local/share"));
  SetVariable("XDG_DATA_HOME", _folder.File("data"));
  EXPECT_EQ(GetAppDataFolder(), _folder.File("data"));
  // A relative path counts as no setting at all, just like the empty value further down, and the
  // folder under HOME is used.
  SetVariable("XDG_DATA_HOME", "relative/data");
  EXPECT_EQ(GetAppDataFolder(), _folder.File("home/.local/share"));
  SetVariable("XDG_DATA_HOME", "");
  EXPECT_EQ(GetAppDataFolder(), _folder.File("home/.local/share"));
}

TEST_F(DataFoldersTest, WithoutAnAbsoluteHomeTheFolderQueriesFailSayingWhy) {
  const std::string unset = "Error: The home folder is unknown: the variable HOME is not set.";
  const std::string relative =
      "Error: The home folder is unknown: the variable HOME must name a folder by its absolute path (one that "
      "starts with /), not \"h\".";
  const struct {
    const char* home;
    std::string head;
  } cases[] = {{nullptr, unset}, {"", unset}, {"h", relative}};
  // HOME is needed just as long as nothing else names the folder: with an absolute XDG_DATA_HOME
  // the query succeeds even for these values of HOME. An empty HOME gives the same message as an
  // unset one.
  for (const auto& c : cases) {
    SetVariable("HOME", c.home);
    // Cleared in each round, because the end of the round before has set it.
    SetVariable("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(CaptureFailure([] { GetAppDataFolder(); }).Head(), c.head);
    EXPECT_EQ(CaptureFailure([] { GetMyDocumentsFolder(); }).Head(), c.head);
    SetVariable("XDG_DATA_HOME", _folder.File("data"));
    EXPECT_EQ(GetAppDataFolder(), _folder.File("data"));
  }
}

TEST_F(DataFoldersTest, DocumentsComeFromUserDirsOrElseHomeDocuments) {
  struct Case {
    const char* line;
    std::string documents;
  };
  const std::string home = _folder.File("home");
  // A value counts when it is an absolute path or starts with $HOME/, and a CR before the line end
  // does no harm. "$HOMEX/docs" is another variable and not $HOME followed by X. A commented line,
  // a relative path, a command in the value or a missing closing quote leads to the default,
  // Documents under HOME.
  const Case cases[] = {
      {"XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n", home + "/Papers"},
      {"XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\r\n", home + "/Papers"},
      {"XDG_DOCUMENTS_DIR=\"/srv/docs\"\n", "/srv/docs"},
      {"# XDG_DOCUMENTS_DIR=\"/srv/docs\"\n", home + "/Documents"},
      {"XDG_DOCUMENTS_DIR=\"$HOMEX/docs\"\n", home + "/Documents"},
      {"XDG_DOCUMENTS_DIR=\"docs\"\n", home + "/Documents"},
      {"XDG_DOCUMENTS_DIR=\"$(rm -rf x)\"\n", home + "/Documents"},
      {"XDG_DOCUMENTS_DIR=\"\n", home + "/Documents"},
      {"XDG_MUSIC_DIR=\"$HOME/Music\"\n", home + "/Documents"},
  };
  // Asked before user-dirs.dirs exists, so a missing file gives the default as well.
  EXPECT_EQ(GetMyDocumentsFolder(), home + "/Documents");
  MakeFolder("home/.config");
  for (const Case& c : cases) {
    // The line under test comes second, so the search has to go on past a line for another folder.
    _folder.Write("home/.config/user-dirs.dirs", std::string("XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n") + c.line);
    EXPECT_EQ(GetMyDocumentsFolder(), c.documents) << c.line;
  }
  // The file in home/.config still holds the last case, which gives the default. "Elsewhere" can
  // therefore come only from the folder that XDG_CONFIG_HOME names.
  MakeFolder("config");
  _folder.Write("config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Elsewhere\"\n");
  SetVariable("XDG_CONFIG_HOME", _folder.File("config"));
  EXPECT_EQ(GetMyDocumentsFolder(), home + "/Elsewhere");
}

TEST_F(DataFoldersTest, CreateFoldersMakesEveryFolderBeforeTheLastSeparator) {
  // Both kinds of slash separate folders. The part after the last one is taken as a file name and
  // not created; a path that ends in a separator, as in the next call, is created whole.
  platform::CreateFolders(_folder.File("a/b\\c/not created"));
  EXPECT_TRUE(IsFolder("a/b/c"));
  EXPECT_FALSE(_folder.Exists("a/b/c/not created"));
  platform::CreateFolders(_folder.File("a/b/c/d/"));
  EXPECT_TRUE(IsFolder("a/b/c/d"));
  _folder.Write("file", "x");
  // A file stands where a folder is needed: the call returns without an exception and creates
  // nothing.
  platform::CreateFolders(_folder.File("file/e/"));
  EXPECT_FALSE(_folder.Exists("file/e"));
}

TEST_F(DataFoldersTest, TheDataFolderIsMadeAndSeededButAnExistingCopyIsNeverOverwritten) {
  _folder.Write("GameInfo.xml", "<GameInfo new=\"1\"/>");
  _folder.Write("Storage.xml", "<Storage new=\"1\"/>");
  // Storage.xml is in place before the start and GameInfo.xml is not, so one start shows both
  // outcomes: the missing file is copied and the existing one keeps its content.
  MakeFolder(GAME_FOLDER);
  _folder.Write(GAME_FOLDER + "Storage.xml", "<Storage played=\"1\"/>");
  SetUpDataFolder();
  EXPECT_EQ(Core::dataFolder, _folder.File(GAME_FOLDER));
  EXPECT_EQ(_folder.Read(GAME_FOLDER + "GameInfo.xml"), "<GameInfo new=\"1\"/>");
  EXPECT_EQ(_folder.Read(GAME_FOLDER + "Storage.xml"), "<Storage played=\"1\"/>");
}

// A backup alone counts as played progress. Seeding a fresh Storage.xml beside it would put a new
// game in front of that progress, so the file stays missing and the folder still counts as
// writable.
TEST_F(DataFoldersTest, AFileWithOnlyItsBackupLeftIsNotSeededAgain) {
  _folder.Write("Storage.xml", "<Storage new=\"1\"/>");
  MakeFolder(GAME_FOLDER);
  _folder.Write(GAME_FOLDER + "Storage.xml.bak", "<Storage played=\"1\"/>");
  SetUpDataFolder();
  EXPECT_FALSE(_folder.Exists(GAME_FOLDER + "Storage.xml"));
  EXPECT_EQ(_folder.Read(GAME_FOLDER + "Storage.xml.bak"), "<Storage played=\"1\"/>");
  EXPECT_TRUE(Core::isDataFolderWritable);
}

// What an earlier start left in the data folder, and what this start leaves: an empty file without
// a backup holds nothing and is seeded over; content and backups are never touched.
TEST_F(DataFoldersTest, AFirstStartSeedsMissingAndEmptyFilesWholeAndLeavesNoTemporaryName) {
  struct Case {
    const char* what;
    const char* storage;  // null: none
    const char* backup;   // null: none
    const char* fresh;    // a ".new" a stopped start left; null: none
    const char* after;    // null: none
  };
  const Case cases[] = {
      {"nothing there", nullptr, nullptr, nullptr, "<Storage new=\"1\"/>"},
      {"a copy stopped before its rename", nullptr, nullptr, "<Storage new=", "<Storage new=\"1\"/>"},
      {"an empty file", "", nullptr, nullptr, "<Storage new=\"1\"/>"},
      {"an empty file with a backup", "", "<Storage played=\"1\"/>", nullptr, ""},
      {"a played file", "<Storage played=\"1\"/>", nullptr, nullptr, "<Storage played=\"1\"/>"},
  };
  _folder.Write("GameInfo.xml", "<GameInfo new=\"1\"/>");
  _folder.Write("Storage.xml", "<Storage new=\"1\"/>");
  for (const Case& c : cases) {
    // Removes what the round before left, so that each row starts from the files it lists and no
    // others.
    std::filesystem::remove_all(_folder.File("home"));
    MakeFolder(GAME_FOLDER);
    const std::pair<const char*, const char*> files[] = {
        {"Storage.xml", c.storage}, {"Storage.xml.bak", c.backup}, {"Storage.xml.new", c.fresh}};
    for (const auto& file : files) {
      // Null means that the file is absent, while "" creates an empty one; the rows rely on that
      // difference.
      if (file.second != nullptr) {
        _folder.Write(GAME_FOLDER + file.first, file.second);
      }
    }
    SetUpDataFolder();
    EXPECT_TRUE(Core::isDataFolderWritable) << c.what;
    EXPECT_EQ(_folder.Exists(GAME_FOLDER + "Storage.xml"), c.after != nullptr) << c.what;
    if (c.after != nullptr) {
      EXPECT_EQ(_folder.Read(GAME_FOLDER + "Storage.xml"), c.after) << c.what;
    }
    EXPECT_EQ(_folder.Read(GAME_FOLDER + "GameInfo.xml"), "<GameInfo new=\"1\"/>") << c.what;
    // The copy is written under the ".new" name and then renamed, so no such name may remain after
    // a start. In the second row the stale "<Storage new=" has to give way to a whole copy.
    EXPECT_FALSE(_folder.Exists(GAME_FOLDER + "Storage.xml.new")) << c.what;
    EXPECT_FALSE(_folder.Exists(GAME_FOLDER + "GameInfo.xml.new")) << c.what;
  }
}

// A disk that fills while the copy is written (a file that may not grow past 4 KiB stands for it): the
// player is told the real cause, nothing half written is left, and the next start copies again.
TEST_F(DataFoldersTest, AFullDiskAtTheFirstStartIsToldWithItsCauseAndLeavesNoFile) {
  // With its tags this is 65536 + 27 bytes, far over the limit of 4096, while the GameInfo.xml of
  // 19 bytes fits and is still copied.
  const std::string shipped = "<Storage new=\"1\">" + std::string(64 * 1024, ' ') + "</Storage>";
  _folder.Write("GameInfo.xml", "<GameInfo new=\"1\"/>");
  _folder.Write("Storage.xml", shipped);
  std::string told;
  {
    // The limit lasts until the end of this block, so the checks and the second start below run
    // without it. The output is collected inside the block, around the one call that has to fail.
    testsupport::FileSizeLimit full(4096);
    ::testing::internal::CaptureStderr();
    SetUpDataFolder();
    told = ::testing::internal::GetCapturedStderr();
  }
  EXPECT_FALSE(Core::isDataFolderWritable);
  EXPECT_NE(told.find("Progress will not be saved: The folder " + Core::dataFolder +
                      " cannot be written (File too large)"),
            std::string::npos)
      << told;
  EXPECT_FALSE(_folder.Exists(GAME_FOLDER + "Storage.xml"));
  EXPECT_FALSE(_folder.Exists(GAME_FOLDER + "Storage.xml.new"));
  EXPECT_EQ(_folder.Read(GAME_FOLDER + "GameInfo.xml"), "<GameInfo new=\"1\"/>");
  // The same start again without the limit: it copies the whole file and sets the flag back to
  // true, so the failed attempt has left nothing that counts as an existing copy.
  SetUpDataFolder();
  EXPECT_TRUE(Core::isDataFolderWritable);
  EXPECT_EQ(_folder.Read(GAME_FOLDER + "Storage.xml"), shipped);
}

TEST_F(DataFoldersTest, AShippedFileThatCannotBeReadEndsTheFirstStartNamingIt) {
  // A folder under the name of the shipped file exists but cannot be read as a file. A shipped
  // file that is missing altogether is no error, as a later test shows. EXPECT_EXIT runs the start
  // in a child process, so its exit does not end the test program.
  MakeFolder("Storage.xml");
  EXPECT_EXIT(SetUpDataFolder(), ::testing::ExitedWithCode(1),
              "Error: Не удалось открыть файл Storage.xml в режиме rb\nIs a directory");
}

TEST_F(DataFoldersTest, AFolderThatCannotBeWrittenIsToldOnceAndMarked) {
  // A file where the maker's folder should be: not even root can create the game's folder below it.
  MakeFolder("home/.local/share");
  _folder.Write("home/.local/share/Velmora Entertainment", "not a folder");
  _folder.Write("Storage.xml", "<Storage new=\"1\"/>");
  ::testing::internal::CaptureStderr();
  SetUpDataFolder();
  std::string told = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(Core::isDataFolderWritable);
  // The flag is global and would stay false for the tests that follow in the same process.
  Core::isDataFolderWritable = true;
  EXPECT_NE(told.find("Progress will not be saved: The folder " + Core::dataFolder + " cannot be written (Not a directory)"),
            std::string::npos)
      << told;
  // The first and the last occurrence are the same, so the message was printed once. The check
  // above has made sure that it was printed at all.
  EXPECT_EQ(told.find("Progress will not be saved"), told.rfind("Progress will not be saved"));
}

// Nothing is written to the root of _folder here, so there is nothing to copy: the start still
// creates the data folder and leaves it without Storage.xml.
TEST_F(DataFoldersTest, MissingSourcesAreNoErrorOnTheFirstRun) {
  SetUpDataFolder();
  EXPECT_TRUE(IsFolder("home/.local/share/Velmora Entertainment/Quenbor Final 20080622"));
  EXPECT_FALSE(_folder.Exists("home/.local/share/Velmora Entertainment/Quenbor Final 20080622/Storage.xml"));
}

// With "useAppData" false the data files are those of the current directory, which gets the same
// check: /proc stands for a folder where not even root may create a file.
TEST_F(DataFoldersTest, TheFolderOfThePathIsCheckedAndToldAsThePerUserOneIs) {
  ASSERT_EQ(chdir("/proc"), 0);
  ::testing::internal::CaptureStderr();
  SetUpDataFolder(false);
  std::string told = ::testing::internal::GetCapturedStderr();
  // An empty data folder means that file names are used as they are, relative to the current
  // directory. The message still gives the player the full path, /proc/.
  EXPECT_EQ(Core::dataFolder, "");
  EXPECT_FALSE(Core::isDataFolderWritable);
  Core::isDataFolderWritable = true;
  EXPECT_EQ(told.find("Progress will not be saved: The folder /proc/ cannot be written ("), 0u) << told;
  EXPECT_EQ(told.find("Progress will not be saved"), told.rfind("Progress will not be saved")) << told;
  // Back to the temporary folder, where the same call has to succeed: it prints nothing and leaves
  // its lock file in the current directory.
  ASSERT_EQ(chdir(_folder.Path().c_str()), 0);
  ::testing::internal::CaptureStderr();
  SetUpDataFolder(false);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(Core::isDataFolderWritable);
  EXPECT_TRUE(_folder.Exists("Quenbor.lock"));
}

TEST_F(DataFoldersTest, ALockThatCannotBeTakenInAWritableFolderEndsTheStartNamingItAndTheCause) {
  // A folder under the name of the lock file makes the lock fail while the data folder itself can
  // be written. This ends the program, unlike an unwritable folder, which is reported while the
  // start goes on.
  MakeFolder(GAME_FOLDER + "Quenbor.lock");
  EXPECT_EXIT(SetUpDataFolder(), ::testing::ExitedWithCode(1),
              "^Error: Cannot lock /.*/Quenbor Final 20080622/Quenbor\\.lock\nIs a directory\n");
}

// Too few file descriptors say nothing of the folder: the start ends naming them, before any word of
// an unwritable folder.
TEST_F(DataFoldersTest, TooFewFileDescriptorsEndTheStartAsSuchAndNotAsAnUnwritableFolder) {
  // The descriptors are used up inside the statement, so the child process alone runs out and the
  // test program keeps its own. The expected output gives the order: a log that cannot be opened
  // is reported and passed over, then the file that cannot be created in the data folder ends the
  // start with code 1.
  EXPECT_EXIT(
      {
        testsupport::UseUpFileDescriptors();
        SetUpDataFolder();
      },
      ::testing::ExitedWithCode(1),
      "^Cannot write the log /.*/Quenbor Final 20080622/log.htm: Too many open files; the game goes on without it\n"
      "Error: Cannot create a file in /.*/Quenbor Final 20080622/\nToo many open files\n");
}

}  // namespace
