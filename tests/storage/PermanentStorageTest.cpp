// The storage file and the players: the golden save, recovery, player operations and their notifications.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>

#include "core/Int.h"
#include "storage/ActivePlayerNameString.h"
#include "storage/PermanentVariable.h"
#include "support/FailureCapture.h"
#include "support/RunFolder.h"
#include "support/StorageFixture.h"

namespace {

using storagetest::JournalListener;
using storagetest::StorageTest;

typedef std::vector<std::string> Journal;

// The sample files the installation ships in data/.
std::string SampleData(const std::string& name) {
  // An unreadable or empty sample is reported by its name here, which is easier to trace than the
  // failed load that would follow.
  std::string text = testsupport::ReadWholeFile(std::string(QUENBOR_SOURCE_DIR) + "/data/" + name);
  EXPECT_FALSE(text.empty()) << name;
  return text;
}

// The text expected after the operations below. Variables and players stand in byte order of their
// names, so capitals come before small letters and "Player" before "Player_1". A float is written
// as a decimal and as its bits, -2.5 as 0xC0200000. Markup characters become entities, and the tab
// and the byte 1 become numeric references. Changing the saved format means changing this text.
const char* const GOLDEN =
    "<Storage>\n"
    "\t<Globals>\n"
    "\t\t<Variable name=\"Greeting\" type=\"string\" value=\"a&lt;b&gt; &amp; &quot;c&quot;&#x09;&#x01;\"/>\n"
    "\t\t<Variable name=\"Music Volume\" type=\"float\" value=\"8.000000e-001/0x3F4CCCCD\"/>\n"
    "\t\t<Variable name=\"Sound Volume\" type=\"float\" value=\"8.000000e-001/0x3F4CCCCD\"/>\n"
    "\t\t<Variable name=\"dev\" type=\"bool\" value=\"false\"/>\n"
    "\t\t<Variable name=\"isCursorCustom\" type=\"bool\" value=\"true\"/>\n"
    "\t\t<Variable name=\"isFullScreen\" type=\"bool\" value=\"false\"/>\n"
    "\t</Globals>\n"
    "\t<Player name=\"Player\">\n"
    "\t\t<Variable name=\"LevelNumber\" type=\"int\" value=\"3\"/>\n"
    "\t</Player>\n"
    "\t<Player name=\"Player_1\">\n"
    "\t\t<Variable name=\"LevelNumber\" type=\"int\" value=\"3\"/>\n"
    "\t</Player>\n"
    "\t<Player name=\"Rob\">\n"
    "\t\t<Variable name=\"Money\" type=\"float\" value=\"-2.500000e+000/0xC0200000\"/>\n"
    "\t\t<Variable name=\"Tutorial\" type=\"bool\" value=\"true\"/>\n"
    "\t</Player>\n"
    "\t<ActivePlayer name=\"Player\"/>\n"
    "</Storage>";

// Takes the shipped sample through each kind of player operation and compares the saved file as a
// whole, so a slip in any one of them shows up as a difference from GOLDEN.
TEST_F(StorageTest, TheSampleStorageGoesThroughEveryPlayerOperationToTheExpectedFile) {
  const std::string sample = SampleData("Storage.xml");
  _folder.Write("Storage.xml", sample);
  _folder.Write("GameInfo.xml", SampleData("GameInfo.xml"));
  PermanentStorage::Load();
  EXPECT_EQ(PermanentStorage::GetActivePlayerName(), "Player");
  // The active name is known before a player of that name is stored. The first local access, the
  // SetLocalInt below, creates the player.
  EXPECT_FALSE(PermanentStorage::DoesPlayerExist("Player"));

  PermanentStorage::SetLocalInt("LevelNumber", 3);
  // Names that begin with "temp:" live in memory but are left out of the saved file: neither this
  // one nor the global "temp:Time scale" appears in GOLDEN.
  PermanentStorage::SetLocalString("temp:Screen", "menu");
  PermanentStorage::SetGlobalFloat("temp:Time scale", 1.0f);
  PermanentStorage::SetGlobalString("Greeting", "a<b> & \"c\"\t\x01");
  // Creating a player also makes it the active one, so the local values set next belong to Zoe and
  // then to Bob.
  PermanentStorage::CreatePlayer("Zoe");
  PermanentStorage::SetLocalInt("LevelNumber", 1);
  PermanentStorage::CreatePlayer("Bob");
  PermanentStorage::SetLocalFloat("Money", -2.5f);
  // Reading with a default stores that default when the name is missing. This read is what puts
  // Tutorial into Rob's part of GOLDEN.
  EXPECT_TRUE(PermanentStorage::GetLocalBoolOrDef("Tutorial", true));
  PermanentStorage::RenamePlayer("Bob", "Rob");
  EXPECT_EQ(PermanentStorage::GetActivePlayerName(), "Rob");
  PermanentStorage::SetActivePlayer("Player");
  // The copy is named by adding the suffix to the active name, "Player" and "_1" giving
  // "Player_1". It takes over LevelNumber 3 and does not become active.
  PermanentStorage::BackupActivePlayer("_1");
  EXPECT_EQ(PermanentStorage::GetActivePlayerName(), "Player");
  // Zoe can go because she is not active; deleting the active player fails a check.
  PermanentStorage::DeletePlayer("Zoe");
  PermanentStorage::Commit();

  EXPECT_TRUE(storagetest::IsSavedText(_folder.Read("Storage.xml"), GOLDEN));
  // The commit keeps the content it replaces as the backup, here the untouched sample, and leaves
  // no ".new" file behind.
  EXPECT_EQ(_folder.Read("Storage.xml.bak"), sample);
  EXPECT_FALSE(_folder.Exists("Storage.xml.new"));

  // A second commit moves the backup on by one save: the first save becomes the backup, and the
  // sample is gone.
  PermanentStorage::SetLocalInt("LevelNumber", 4);
  PermanentStorage::Commit();
  EXPECT_TRUE(storagetest::IsSavedText(_folder.Read("Storage.xml.bak"), GOLDEN));
  EXPECT_NE(_folder.Read("Storage.xml").find("value=\"4\""), std::string::npos);
}

TEST_F(StorageTest, GameInfoIsReadOnlyWhileTheStorageNamesNoActivePlayer) {
  // The root's name and the other elements do not matter here, and of two ActivePlayer elements
  // the first one counts.
  _folder.Write("GameInfo.xml", "<Anything><Other/><ActivePlayer name=\"First\"/><ActivePlayer name=\"Second\"/></Anything>");
  LoadText("<Storage><Globals/></Storage>");
  EXPECT_EQ(PermanentStorage::GetActivePlayerName(), "First");
  // Unloading saves as well, so the name taken from GameInfo.xml now stands in Storage.xml.
  PermanentStorage::Unload();
  EXPECT_TRUE(storagetest::IsSavedText(_folder.Read("Storage.xml"),
                                       "<Storage>\n\t<Globals/>\n\t<ActivePlayer name=\"First\"/>\n</Storage>"));
  // This text could not be parsed. The load succeeds because the storage now names its active
  // player and GameInfo.xml is no longer needed.
  _folder.Write("GameInfo.xml", "<broken");
  PermanentStorage::Load();
  EXPECT_EQ(PermanentStorage::GetActivePlayerName(), "First");
}

TEST_F(StorageTest, AnActiveNameWithoutAPlayerIsCreatedByTheFirstLocalAccess) {
  LoadMinimal();
  EXPECT_FALSE(PermanentStorage::DoesPlayerExist("Ann"));
  // Even a question about a local name is a local access: it answers false and still creates Ann,
  // who is then saved as an empty player.
  EXPECT_FALSE(PermanentStorage::IsLocalNameDefined("x"));
  EXPECT_TRUE(PermanentStorage::DoesPlayerExist("Ann"));
  PermanentStorage::Unload();
  EXPECT_TRUE(storagetest::IsSavedText(
      _folder.Read("Storage.xml"), "<Storage>\n\t<Globals/>\n\t<Player name=\"Ann\"/>\n\t<ActivePlayer name=\"Ann\"/>\n</Storage>"));
}

TEST_F(StorageTest, EveryValueAndNameComesBackBitForBit) {
  LoadMinimal();
  // The literal spells out 15 bytes. The length 16 also takes in its closing zero byte, so the
  // string ends with a NUL and tests that too, both as a name and as a value.
  const std::string odd("\x01\x02\r\n\t \x1F<>&\"'\x7F\x80\xFF", 16);
  // Built from parts because a string made from a plain literal would stop at the NUL.
  const std::string withNull = std::string("nul") + std::string(1, '\0') + "end";
  // A player's name holds no control character; the rest of odd it may.
  const std::string oddName(" <>&\"'\x80\xFF ");
  PermanentStorage::CreatePlayer(oddName);
  PermanentStorage::SetLocalString(odd, odd);
  PermanentStorage::SetLocalString("nul", withNull);
  // The edges of float: both zeros, the smallest denormal, the smallest normal value, the largest
  // finite one, a fraction without an exact form, and 16777217, which float rounds to 16777216.
  const float floats[] = {0.0f, -0.0f, 1.0e-45f, 1.17549435e-38f, 3.40282347e+38f, -1.0f / 3.0f, 16777217.0f};
  for (size_t i = 0; i < sizeof(floats) / sizeof(floats[0]); ++i) {
    PermanentStorage::SetGlobalFloat("f" + std::to_string(i), floats[i]);
  }
  PermanentStorage::SetGlobalInt("min", Int::MIN_VALUE);
  PermanentStorage::SetGlobalInt("max", Int::MAX_VALUE);
  PermanentStorage::Unload();
  PermanentStorage::Load();
  EXPECT_EQ(PermanentStorage::GetActivePlayerName(), oddName);
  EXPECT_EQ(PermanentStorage::GetLocalString(odd), odd);
  EXPECT_EQ(PermanentStorage::GetLocalString("nul"), withNull);
  for (size_t i = 0; i < sizeof(floats) / sizeof(floats[0]); ++i) {
    float value = PermanentStorage::GetGlobalFloat("f" + std::to_string(i));
    // The bytes are compared because == takes 0.0f and -0.0f as equal and would miss a lost sign.
    EXPECT_EQ(std::memcmp(&value, &floats[i], sizeof(float)), 0) << i;
  }
  EXPECT_EQ(PermanentStorage::GetGlobalInt("min"), Int::MIN_VALUE);
  EXPECT_EQ(PermanentStorage::GetGlobalInt("max"), Int::MAX_VALUE);
}

TEST_F(StorageTest, ADamagedFileLoadsFromItsBackup) {
  // The main file breaks off inside <Globals>, so it cannot be parsed and the backup has to serve.
  _folder.Write("Storage.xml", "<Storage><Globals>");
  _folder.Write("Storage.xml.bak", "<Storage><Globals><Variable name=\"x\" type=\"int\" value=\"7\"/></Globals>"
                                   "<ActivePlayer name=\"Ann\"/></Storage>");
  PermanentStorage::Load();
  EXPECT_EQ(PermanentStorage::GetGlobalInt("x"), 7);
  // The backup is used up by the recovery: it takes the place of the main file and no longer
  // stands beside it.
  EXPECT_FALSE(_folder.Exists("Storage.xml.bak"));
}

TEST_F(StorageTest, AFileOfAnotherRootGivesWayToAGoodBackup) {
  // This file is well-formed XML, so the parser has no complaint; it is the check of the root's
  // name that sends the load to the backup.
  _folder.Write("Storage.xml", "<Settings><Volume value=\"3\"/></Settings>");
  _folder.Write("Storage.xml.bak", "<Storage><Globals><Variable name=\"x\" type=\"int\" value=\"7\"/></Globals>"
                                   "<ActivePlayer name=\"Ann\"/></Storage>");
  PermanentStorage::Load();
  EXPECT_EQ(PermanentStorage::GetGlobalInt("x"), 7);
  EXPECT_EQ(PermanentStorage::GetActivePlayerName(), "Ann");
  EXPECT_FALSE(_folder.Exists("Storage.xml.bak"));
  EXPECT_NE(_folder.Read("Storage.xml").find("<Storage>"), std::string::npos);
  // Without a good backup the root's check stays the report.
  storagetest::DiscardStorage();
  _folder.Write("Storage.xml", "<Settings/>");
  // The backup's root is wrong too. The report then speaks of <Settings>, the main file's root,
  // and not of <Other>.
  _folder.Write("Storage.xml.bak", "<Other/>");
  EXPECT_EXIT(PermanentStorage::Load(), ::testing::ExitedWithCode(1),
              "\\[\nError: The root of the stored variables is <Settings>: it must be <Storage>\n");
}

// A file whose text reads but whose content does not load is damaged like one whose text does not
// read: the good backup loads and takes its place.
TEST_F(StorageTest, AStorageWhoseContentDoesNotLoadGivesWayToAGoodBackup) {
  const std::string globals = "<Storage>\n\t<Globals>\n";
  // Four ways in which well-formed XML fails as content: an int that is no number, a player name
  // used twice, an unknown type and a missing type. They fail at different depths of the load,
  // after some of the content has been read.
  const char* const cases[] = {
      "\t\t<Variable name=\"x\" type=\"int\" value=\"abc\"/>\n\t</Globals>\n</Storage>",
      "\t</Globals>\n\t<Player name=\"a\"/>\n\t<Player name=\"a\"/>\n</Storage>",
      "\t\t<Variable name=\"x\" type=\"number\" value=\"1\"/>\n\t</Globals>\n</Storage>",
      "\t\t<Variable name=\"x\" value=\"1\"/>\n\t</Globals>\n</Storage>",
  };
  const std::string backup = "<Storage><Globals><Variable name=\"x\" type=\"int\" value=\"7\"/></Globals>"
                             "<ActivePlayer name=\"Ann\"/></Storage>";
  for (const char* rest : cases) {
    _folder.Write("Storage.xml", globals + rest);
    _folder.Write("Storage.xml.bak", backup);
    PermanentStorage::Load();
    EXPECT_EQ(PermanentStorage::GetGlobalInt("x"), 7) << rest;
    // One of the rows names a player "a" before it fails. The empty set shows that nothing read
    // from the damaged file stays beside the backup's content.
    EXPECT_EQ(PermanentStorage::GetAllPlayerNames(), std::set<std::string>{}) << rest;
    EXPECT_EQ(PermanentStorage::GetActivePlayerName(), "Ann") << rest;
    // The recovered file equals the backup byte for byte, though the backup has no line breaks: it
    // is put in place as it is and not written anew from the loaded values.
    EXPECT_EQ(_folder.Read("Storage.xml"), backup) << rest;
    EXPECT_FALSE(_folder.Exists("Storage.xml.bak")) << rest;
    storagetest::DiscardStorage();
  }
}

TEST_F(StorageTest, WhenNeitherStorageFileLoadsOneReportNamesBothFilesAndWhereEachFailed) {
  _folder.Write("Storage.xml", "<Storage>\n\t<Globals>\n\t\t<Variable name=\"x\" type=\"int\" value=\"abc\"/>\n"
                               "\t</Globals>\n</Storage>");
  _folder.Write("Storage.xml.bak", "<Storage>\n\t<Globals/>\n\t<Player name=\"a\"/>\n\t<Player name=\"a\"/>\n</Storage>");
  std::string message;
  {
    // Inside this scope a failed check throws AssertionFailedException instead of ending the
    // program, so the test can read the whole message.
    AssertionCatchScope scope;
    try {
      PermanentStorage::Load();
    } catch (const AssertionFailedException& e) {
      message = e.Message();
    }
  }
  EXPECT_FALSE(PermanentStorage::IsLoaded());
  const std::string f = _folder.File("Storage.xml");
  // Searching backwards from position 0 can match only at the start, so this tests how the message
  // begins. The Russian line says that reading the XML document failed.
  EXPECT_EQ(message.rfind("Error: Ошибка чтения XML документа\n[\n", 0), 0u) << message;
  const std::size_t first = message.find("While reading <Variable> in \"" + f + "\", line 3\n]\n[\n");
  EXPECT_NE(first, std::string::npos) << message;
  EXPECT_NE(message.find("Player name \"a\" is used twice\n", first), std::string::npos) << message;
  EXPECT_NE(message.find("While reading <Player> in \"" + f + ".bak\", line 4\n]", first), std::string::npos)
      << message;
  // A load that fails on both files leaves both where they were, so their contents can still be
  // rescued by hand.
  EXPECT_NE(_folder.Read("Storage.xml").find("abc"), std::string::npos);
  EXPECT_TRUE(_folder.Exists("Storage.xml.bak"));
}

// A data folder that start-up found unwritable: the shipped storage of the current directory is read
// when the folder has none, and nothing is written.
TEST_F(StorageTest, AnUnwritableDataFolderReadsTheShippedFileAndWritesNothing) {
  testsupport::TempFolder shipped;
  shipped.Write("Storage.xml", "<Storage><Globals><Variable name=\"x\" type=\"int\" value=\"4\"/></Globals>"
                               "<ActivePlayer name=\"Ann\"/></Storage>");
  // This folder is not created, so the last check of the test can tell whether anything tried to
  // write into it.
  const std::string storeFolder = _folder.Path() + "missing/";
  Core::dataFolder = storeFolder;
  Core::isDataFolderWritable = false;
  // The fallback looks in the current directory, so the process has to move there for the load.
  ASSERT_EQ(chdir(shipped.Path().c_str()), 0);
  PermanentStorage::Load();
  EXPECT_EQ(PermanentStorage::GetGlobalInt("x"), 4);
  // Changing a value still works in memory. Neither the commit nor the unload may carry the 5 to
  // the shipped file.
  PermanentStorage::SetGlobalInt("x", 5);
  PermanentStorage::Commit();
  PermanentStorage::Unload();
  // The current directory and the flag belong to the whole process, so both are put back for the
  // tests that follow.
  ASSERT_EQ(chdir(testsupport::RunFolder().c_str()), 0);
  Core::isDataFolderWritable = true;
  EXPECT_EQ(shipped.Read("Storage.xml").find("\"5\""), std::string::npos);
  EXPECT_FALSE(_folder.Exists("missing"));
}

TEST_F(StorageTest, BothFilesDamagedEndTheProgramWithBothCauses) {
  // Both files lack the closing tag, so neither can be parsed and the program ends with the XML
  // reading error.
  _folder.Write("Storage.xml", "<Storage>");
  _folder.Write("Storage.xml.bak", "<Storage>");
  EXPECT_EXIT(PermanentStorage::Load(), ::testing::ExitedWithCode(1), "Ошибка чтения XML документа");
}

// The files a save leaves behind when it stops after each of its steps. Before the save the file
// holds "old" and its backup "older"; the save writes "new".
struct InterruptedSave {
  const char* step;
  const char* file;    // "", "old" or "new"
  const char* backup;  // "", "older" or "old"
  const char* fresh;   // the ".new" file: "", "cut" or "new"
  int expected;        // the value of x in the content that must load
};

TEST_F(StorageTest, ASaveStoppedAfterAnyStepLoadsTheOldOrTheNewContent) {
  LoadMinimal();
  std::map<std::string, std::string> content;
  const char* names[] = {"older", "old", "new"};
  // Three real saves supply the contents, and x tells them apart: "older" holds 0, "old" holds 1
  // and "new" holds 2. These are the numbers that the expected column refers to.
  for (int x = 0; x < 3; ++x) {
    PermanentStorage::SetGlobalInt("x", x);
    PermanentStorage::Commit();
    content[names[x]] = _folder.Read("Storage.xml");
  }
  // Half of the saved text stands for a write that was cut off; it lacks its closing tags.
  content["cut"] = content["new"].substr(0, content["new"].size() / 2);
  storagetest::DiscardStorage();
  // In each row either the main file or its backup is whole. A ".new" file does not count even
  // when complete: with "old" beside it the load gives 1. The rename over the main file is the
  // step that makes the save take effect, and from there on the load gives 2.
  const InterruptedSave cases[] = {
      {"nothing done yet", "old", "older", "", 1},
      {"old backup deleted", "old", "", "", 1},
      {"file linked as the backup", "old", "old", "", 1},
      {"new file half written", "old", "old", "cut", 1},
      {"new file written", "old", "old", "new", 1},
      {"new file renamed over the file", "new", "old", "", 2},
      // What a save of the older sequence, which moved the file away first, may have left.
      {"file moved to the backup", "", "old", "", 1},
      {"new file half written beside the backup only", "", "old", "cut", 1},
      {"new file written beside the backup only", "", "old", "new", 1},
  };
  for (const InterruptedSave& c : cases) {
    // Each row gets a folder of its own, so no file of an earlier row can make up for one that
    // should be missing.
    testsupport::TempFolder folder;
    Core::dataFolder = folder.Path();
    const std::pair<const char*, const char*> files[] = {
        {"Storage.xml", c.file}, {"Storage.xml.bak", c.backup}, {"Storage.xml.new", c.fresh}};
    for (const auto& file : files) {
      // An empty word writes no file at all; an empty file would be a different case, one of
      // damage.
      if (*file.second != 0) {
        folder.Write(file.first, content[file.second]);
      }
    }
    PermanentStorage::Load();
    EXPECT_EQ(PermanentStorage::GetGlobalInt("x"), c.expected) << c.step;
    // Loading is not enough: the next save has to get past the leftovers too. A stale ".new" or a
    // missing backup must not keep the 5 from being written and read back.
    PermanentStorage::SetGlobalInt("x", 5);
    PermanentStorage::Commit();
    storagetest::DiscardStorage();
    PermanentStorage::Load();
    EXPECT_EQ(PermanentStorage::GetGlobalInt("x"), 5) << c.step;
    storagetest::DiscardStorage();
  }
}

// A storage text and the pattern its report has to match. The pattern is a regular expression, so
// a bracket is escaped, and four backslashes in the source match one in the message.
struct BadStorage {
  const char* text;
  const char* failure;
};

TEST_F(StorageTest, BadStorageFilesStopTheLoadAndLeaveItUnloaded) {
  const BadStorage cases[] = {
      {"<Store><Globals/></Store>", "\\[\nError: The root of the stored variables is <Store>: it must be <Storage>\n"},
      {"<Storage><ActivePlayer name=\"a\"/></Storage>", "\\[\nError: <Storage> holds no <Globals>\n"},
      {"<Storage><Globals/><Player name=\"a\"/><Player name=\"a\"/></Storage>",
       "\\[\nError: Player name \"a\" is used twice\n"},
      {"<Storage><Globals/><Player/></Storage>", "\\[\nError: Required attribute \"name\" of <Player> not found\n"},
      // A name that no player may have: it could be neither listed nor chosen.
      {"<Storage><Globals/><Player name=\"a&#0;b\"/></Storage>",
       "\\[\nError: The attribute \"name\" of <Player> is \"a\\\\0b\": it must be 1 to 100 characters, none of them "
       "a control character\n"},
      {"<Storage><Globals/><Player name=\"\"/></Storage>",
       "\\[\nError: The attribute \"name\" of <Player> is \"\": it must be 1 to 100 characters"},
      {"<Storage><Globals/><ActivePlayer name=\"a&#x1B;\"/></Storage>",
       "\\[\nError: The attribute \"name\" of <ActivePlayer> is \"a\\\\x1B\": it must be 1 to 100 characters"},
  };
  for (const BadStorage& c : cases) {
    // No backup lies beside the file, so there is nothing to recover from and the report is about
    // this text.
    _folder.Write("Storage.xml", c.text);
    EXPECT_EXIT(PermanentStorage::Load(), ::testing::ExitedWithCode(1), c.failure) << c.text;
    // The scope opens after the exit check on purpose: with it in force the failure would throw
    // and the program would not exit. The second load runs in this process, so that IsLoaded can
    // be asked afterwards.
    AssertionCatchScope scope;
    EXPECT_THROW(PermanentStorage::Load(), AssertionFailedException) << c.text;
    EXPECT_FALSE(PermanentStorage::IsLoaded());
  }
}

TEST_F(StorageTest, AFailedLoadCanBeRetriedAndLeavesNothingBehind) {
  const std::string globals =
      "<Storage><Globals><Variable name=\"tank\" type=\"xml\"><Tank><Fish kind=\"1\"/></Tank></Variable></Globals>";
  // The repeated player comes after the globals, so the load fails when the XML value "tank" has
  // already been read.
  _folder.Write("Storage.xml", globals + "<Player name=\"a\"/><Player name=\"a\"/></Storage>");
  {
    AssertionCatchScope scope;
    EXPECT_THROW(PermanentStorage::Load(), AssertionFailedException);
  }
  EXPECT_FALSE(PermanentStorage::IsLoaded());
  LoadText(globals + "<Player name=\"b\"/><ActivePlayer name=\"b\"/></Storage>");
  // Only the second file's player is there. Had the failed load kept its "a" or its globals, they
  // would show here or clash with the new ones.
  EXPECT_EQ(PermanentStorage::GetAllPlayerNames(), std::set<std::string>{"b"});
  PermanentStorage::Unload();
  // The nested element comes through the failed load, the retry and the save.
  EXPECT_NE(_folder.Read("Storage.xml").find("<Fish kind=\"1\"/>"), std::string::npos);
}

TEST_F(StorageTest, PlayerSwitchesTellEveryListenerBeforeAndAfter) {
  LoadMinimal();
  // Asking for a local name creates Ann as a stored player, so there is someone to switch back to.
  EXPECT_FALSE(PermanentStorage::IsLocalNameDefined("x"));
  PermanentStorage::CreatePlayer("Bob");
  // The listener keeps a pointer to the journal. Declared first, the journal is destroyed last and
  // outlives the listener.
  Journal journal;
  ObjectSmartPointer<JournalListener> listener(new JournalListener(&journal, "L"));
  PermanentStorage::SetActivePlayer("Ann");
  PermanentStorage::SetActivePlayer("Ann");
  PermanentStorage::CreatePlayer("Cid");
  PermanentStorage::RenamePlayer("Cid", "Dan");
  PermanentStorage::RenamePlayer("Bob", "Ben");
  PermanentStorage::BackupActivePlayer("-old");
  PermanentStorage::Commit();
  // Six pairs for seven calls. Switching to the player already active still tells a pair, "before
  // Ann" and "after Ann". Creating Cid and renaming him give a pair each, with the old name before
  // and the new one after. Renaming the inactive Bob tells nothing. The backup and the commit each
  // give a pair with Dan on both sides.
  EXPECT_EQ(journal, (Journal{"L before Bob", "L after Ann", "L before Ann", "L after Ann", "L before Ann",
                              "L after Cid", "L before Cid", "L after Dan", "L before Dan", "L after Dan",
                              "L before Dan", "L after Dan"}));
  EXPECT_EQ(PermanentStorage::GetAllPlayerNames(), (std::set<std::string>{"Ann", "Ben", "Dan", "Dan-old"}));
  EXPECT_EQ(PermanentStorage::GetActivePlayerName(), "Dan");
}

// A listener that takes only some notifications of a commit.
class CommitNoticeListener : public JournalListener {
 public:
  CommitNoticeListener(Journal* journal, std::string tag, CommitNotice notice)
      : JournalListener(journal, std::move(tag)), _notice(notice) {}
  CommitNotice NoticeOfCommit() const override { return _notice; }

 private:
  CommitNotice _notice;
};

TEST_F(StorageTest, ACommitTellsEachListenerWhatItAsksForAndAPlayerChangeTellsThemAll) {
  LoadMinimal();
  Journal journal;
  using Notice = PlayerChangeListener::CommitNotice;
  ObjectSmartPointer<JournalListener> both(new CommitNoticeListener(&journal, "both", Notice::BOTH));
  ObjectSmartPointer<JournalListener> before(new CommitNoticeListener(&journal, "before", Notice::BEFORE_ONLY));
  ObjectSmartPointer<JournalListener> none(new CommitNoticeListener(&journal, "none", Notice::NONE));
  PermanentStorage::Commit();
  // Sorting keeps the test independent of the order in which the listeners are told.
  std::sort(journal.begin(), journal.end());
  // BOTH gives two entries, BEFORE_ONLY one and NONE none, which makes three for the commit.
  EXPECT_EQ(journal, (Journal{"before before Ann", "both after Ann", "both before Ann"}));
  EXPECT_FALSE(PlayerChangeServer::IsCommitting());
  journal.clear();
  PermanentStorage::CreatePlayer("Bob");
  // Three listeners with two notifications each make six: for a player change their answers about
  // commits are not used.
  EXPECT_EQ(journal.size(), 6u);
}

TEST_F(StorageTest, AFailedSwitchInsideACatchScopeLeavesNoListenerInAPlayerChange) {
  LoadMinimal();
  // This local access creates Ann, which is why creating her again below has to fail.
  PermanentStorage::SetLocalInt("x", 1);
  ObjectSmartPointer<ActivePlayerNameString> name(new ActivePlayerNameString);
  Journal journal;
  ObjectSmartPointer<JournalListener> listener(new JournalListener(&journal, "L"));
  {
    AssertionCatchScope scope;
    EXPECT_THROW(PermanentStorage::SetActivePlayer("Nobody"), AssertionFailedException);
    EXPECT_THROW(PermanentStorage::CreatePlayer("Ann"), AssertionFailedException);
  }
  // Both operations check the name before telling anyone. A "before" without its "after" would
  // leave listeners in the middle of a change, and the GetValue below would then fail its own
  // check.
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(name->GetValue(), "Ann");
  PermanentStorage::Commit();
  // The later commit brings one complete pair, with nothing left over from the failed calls.
  EXPECT_EQ(journal, (Journal{"L before Ann", "L after Ann"}));
}

// A player operation on a name that it cannot take (a player missing, one there already, a name that no
// player may have) answers in words, as a script's call hears it, tells no listener and changes nothing.
TEST_F(StorageTest, PlayerOperationsAnswerAMisnamedPlayerInWordsAndChangeNothing) {
  LoadMinimal();
  PermanentStorage::CreatePlayer("Bob");
  PermanentStorage::BackupActivePlayer("2");
  // The length is given because the string would otherwise end at the NUL and be the valid name
  // "a".
  const std::string nul("a\0b", 3);
  // Exactly at the limit, so it is valid; one more letter makes it too long. Both are tried below.
  const std::string longest(PermanentStorage::MAX_PLAYER_NAME_LENGTH, 'n');
  const std::string nameRule = ": it must be 1 to 100 characters, none of them a control character";
  // Each row holds a call to be made later and the first words of its report. Bob is active, so
  // the suffix "2" means "Bob2" and an empty suffix means "Bob" itself, both taken. A line end is
  // shown in the message as it is, while the NUL, tab, delete and escape are spelled out as \0,
  // \x09, \x7F and \x1B.
  const struct {
    const char* what;
    std::function<void()> call;
    std::string told;
  } rows[] = {
      {"creating a player there already", [] { PermanentStorage::CreatePlayer("Ann"); },
       "Error: Player name \"Ann\" is used twice"},
      {"choosing a missing player", [] { PermanentStorage::SetActivePlayer("Zed"); }, "Error: Player Zed not found"},
      {"renaming a missing player", [] { PermanentStorage::RenamePlayer("Zed", "Y"); }, "Error: Player Zed not found"},
      {"renaming onto another player", [] { PermanentStorage::RenamePlayer("Ann", "Bob"); },
       "Error: Player name \"Bob\" is used twice"},
      {"renaming onto the same name", [] { PermanentStorage::RenamePlayer("Bob", "Bob"); },
       "Error: Player name \"Bob\" is used twice"},
      {"backing up onto a backup", [] { PermanentStorage::BackupActivePlayer("2"); },
       "Error: Player name \"Bob2\" is used twice"},
      {"backing up onto the player", [] { PermanentStorage::BackupActivePlayer(""); },
       "Error: Player name \"Bob\" is used twice"},
      {"creating a name with a NUL", [&] { PermanentStorage::CreatePlayer(nul); },
       "Error: The player's name is \"a\\0b\"" + nameRule},
      {"creating a name with a line end", [] { PermanentStorage::CreatePlayer("a\nb"); },
       "Error: The player's name is \"a\nb\"" + nameRule},
      {"creating a name with a delete", [] { PermanentStorage::CreatePlayer("a\x7F"); },
       "Error: The player's name is \"a\\x7F\"" + nameRule},
      {"creating an empty name", [] { PermanentStorage::CreatePlayer(""); },
       "Error: The player's name is \"\"" + nameRule},
      {"creating a name too long", [&] { PermanentStorage::CreatePlayer(longest + "n"); },
       "Error: The player's name is \"" + longest + "n\"" + nameRule},
      {"renaming onto a name with a tab", [] { PermanentStorage::RenamePlayer("Ann", "A\tnn"); },
       "Error: The player's name is \"A\\x09nn\"" + nameRule},
      {"backing up with an escape", [] { PermanentStorage::BackupActivePlayer("\x1B"); },
       "Error: The player's name is \"Bob\\x1B\"" + nameRule},
  };
  Journal journal;
  ObjectSmartPointer<JournalListener> listener(new JournalListener(&journal, "L"));
  // Taken once before the rows, so a change made by one row would also show in those after it.
  const std::set<std::string> players = PermanentStorage::GetAllPlayerNames();
  for (const auto& row : rows) {
    EXPECT_EQ(testsupport::CaptureFailure(row.call).Head(), row.told) << row.what;
    EXPECT_EQ(PermanentStorage::GetAllPlayerNames(), players) << row.what;
    EXPECT_EQ(PermanentStorage::GetActivePlayerName(), "Bob") << row.what;
  }
  EXPECT_TRUE(journal.empty());
  // The same failure without a capture ends the program with the same words.
  EXPECT_EXIT(PermanentStorage::CreatePlayer("Ann"), ::testing::ExitedWithCode(1),
              "Error: Player name \"Ann\" is used twice");
  // Deleting the active player is a broken precondition and not a misnamed player, so the report
  // shows the failed condition itself.
  EXPECT_EXIT(PermanentStorage::DeletePlayer("Bob"), ::testing::ExitedWithCode(1),
              "playerName != GetActivePlayerName\\(\\)");
  // The longest name is a name.
  PermanentStorage::CreatePlayer(longest);
  PermanentStorage::RenamePlayer(longest, "Ben");
  EXPECT_EQ(PermanentStorage::GetActivePlayerName(), "Ben");
}

TEST_F(StorageTest, RenamingAnInactivePlayerTellsNobodyAndKeepsTheActiveOne) {
  LoadMinimal();
  PermanentStorage::CreatePlayer("Bob");
  // Stored under Bob, this value is read back at the end under Rob: renaming keeps the player's
  // variables.
  PermanentStorage::SetLocalInt("level", 5);
  PermanentStorage::SetActivePlayer("Ann");
  Journal journal;
  ObjectSmartPointer<JournalListener> listener(new JournalListener(&journal, "L"));
  PermanentStorage::RenamePlayer("Bob", "Rob");
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(PermanentStorage::GetActivePlayerName(), "Ann");
  EXPECT_FALSE(PermanentStorage::DoesPlayerExist("Bob"));
  PermanentStorage::SetActivePlayer("Rob");
  EXPECT_EQ(PermanentStorage::GetLocalInt("level"), 5);
}

TEST_F(StorageTest, DeleteInactivePlayersKeepsOnlyTheActiveOne) {
  LoadMinimal();
  // Ann is active but not yet created, so there is no player at all and the operation refuses the
  // empty list.
  EXPECT_EXIT(PermanentStorage::DeleteInactivePlayers(), ::testing::ExitedWithCode(1), "allPlayerNames.size\\(\\) > 0");
  PermanentStorage::CreatePlayer("Bob");
  PermanentStorage::DeleteInactivePlayers();
  EXPECT_EQ(PermanentStorage::GetAllPlayerNames(), std::set<std::string>{"Bob"});
  PermanentStorage::CreatePlayer("Cid");
  // Ann's name is free here, since the set above holds Bob alone. Creating her makes her active,
  // so the next call removes both Bob and Cid.
  PermanentStorage::CreatePlayer("Ann");
  PermanentStorage::DeleteInactivePlayers();
  EXPECT_EQ(PermanentStorage::GetAllPlayerNames(), std::set<std::string>{"Ann"});
}

TEST_F(StorageTest, ABackupCopiesXmlValuesAndLeavesOutTemporaryOnes) {
  LoadMinimal();
  ObjectSmartPointer<XmlElement> tank(new XmlElement("Tank"));
  tank->SetStringAttribute("fish", "1");
  PermanentStorage::SetLocalXml("tank", tank);
  PermanentStorage::SetLocalInt("temp:x", 1);
  PermanentStorage::BackupActivePlayer(" backup");
  // Changed after the backup was made. If the copy shared this element, it would read "2" below
  // instead of "1".
  tank->SetStringAttribute("fish", "2");
  // The suffix begins with a space, so the copy's name is "Ann backup".
  PermanentStorage::SetActivePlayer("Ann backup");
  EXPECT_EQ(PermanentStorage::GetLocalXml("tank")->GetStringAttribute("fish"), "1");
  EXPECT_FALSE(PermanentStorage::IsLocalNameDefined("temp:x"));
}

TEST_F(StorageTest, UnloadWithALiveListenerFailsBeforeSaving) {
  LoadMinimal();
  Journal journal;
  ObjectSmartPointer<JournalListener> listener(new JournalListener(&journal, "L"));
  EXPECT_EXIT(PermanentStorage::Unload(), ::testing::ExitedWithCode(1), "_listeners.size\\(\\) == 0");
  // The unload that fails runs in a child process but on the same folder, so a save made before
  // the listener check would be visible here.
  EXPECT_EQ(_folder.Read("Storage.xml"), storagetest::MinimalStorage());
}

TEST_F(StorageTest, LoadTwiceFails) {
  LoadMinimal();
  EXPECT_EXIT(PermanentStorage::Load(), ::testing::ExitedWithCode(1), "!_isLoaded");
}

// A stored value the game cannot use is told in words that name the variable and the place of the save it
// came from; a value set while the game runs has no place, and a value that keeps its rule is given as is.
TEST_F(StorageTest, AStoredValueThatBreaksItsRuleIsToldAtItsPlaceInTheSave) {
  // Each variable stands on a line of its own, so the line in a report shows which one it is
  // about: Money on 3, Speed on 4, "1 Compressor" on 5 and Scene on 6.
  _folder.Write("Storage.xml",
                "<Storage><Globals/>\n"
                "<Player name=\"Ann\">\n"
                "<Variable name=\"Money\" type=\"int\" value=\"-5\"/>\n"
                "<Variable name=\"Speed\" type=\"float\" value=\"1.401298e-045/0x00000001\"/>\n"
                "<Variable name=\"1 Compressor\" type=\"string\" value=\"Bought2\"/>\n"
                "<Variable name=\"Scene\" type=\"string\" value=\"abc\"/>\n"
                "</Player><ActivePlayer name=\"Ann\"/></Storage>");
  PermanentStorage::Load();
  const std::string place = "While reading <Variable> in \"" + _folder.Path() + "Storage.xml\", line ";
  enum Device { NONE, BOUGHT, UPGRADED };
  // Pairs each stored word with its enum value. The report lists the words in this order, so
  // reordering the table changes the message expected below.
  constexpr DataWord<Device> DEVICE_WORDS[] = {{"None", NONE}, {"Bought", BOUGHT}, {"Upgraded", UPGRADED}};
  // Money is read in three ways, directly and through two kinds of variable, and all must refuse
  // it alike. The variable with a default does not fall back to its 0, because a value is stored.
  // Speed is above zero but far below 0.001.
  const struct {
    std::function<void()> read;
    std::string told;
    int line;  // of the save
  } cases[] = {
      {[] { PermanentStorage::Get<Local>("Money", AtLeast(0)); },
       "Error: The value \"Money\" is \"-5\": it must be 0 or more\n", 3},
      {[] { ObjectSmartPointer<RuledPermanentVariable<Local, int>>(new RuledPermanentVariable<Local, int>("Money",
                                                                                                      AtLeast(0)))
                ->GetValue(); },
       "Error: The value \"Money\" is \"-5\": it must be 0 or more\n", 3},
      {[] { ObjectSmartPointer<RuledPermanentVariableOrDef<Local, int>>(
                new RuledPermanentVariableOrDef<Local, int>("Money", 0, AtLeast(0)))
                ->GetValue(); },
       "Error: The value \"Money\" is \"-5\": it must be 0 or more\n", 3},
      {[] { PermanentStorage::Get<Local>("Speed", Between(0.001f, 1000.0f)); },
       "Error: The value \"Speed\" is \"1.401298e-045/0x00000001\": it must be between 0.001 and 1000\n", 4},
      {[&] { PermanentStorage::ChooseWord<Local>("1 Compressor", DEVICE_WORDS); },
       "Error: The value \"1 Compressor\" is \"Bought2\": it must be \"None\", \"Bought\" or \"Upgraded\"\n", 5},
      {[] { PermanentStorage::Require<Local>("Scene", false, "a scene's number"); },
       "Error: The value \"Scene\" is \"abc\": it must be a scene's number\n", 6},
  };
  for (const auto& c : cases) {
    AssertionCatchScope scope;
    try {
      c.read();
      // Reached only when the read returned a value instead of throwing.
      ADD_FAILURE() << "not refused: " << c.told;
    } catch (const AssertionFailedException& e) {
      EXPECT_EQ(e.Message().substr(0, c.told.size()), c.told);
      const std::string where = place + std::to_string(c.line);
      // Compares the end of the message, where the place stands. The smaller of the two sizes is
      // subtracted because a message shorter than the place would wrap the unsigned difference and
      // make substr throw.
      EXPECT_EQ(e.Message().substr(e.Message().size() - std::min(where.size(), e.Message().size())), where)
          << e.Message();
    }
  }
  // Replaces the stored -5, and the same rule now lets the value through.
  PermanentStorage::SetLocalInt("Money", 7);
  EXPECT_EQ(PermanentStorage::Get<Local>("Money", AtLeast(0)), 7);
  ObjectSmartPointer<RuledPermanentVariableOrDef<Local, int>> unset(
      new RuledPermanentVariableOrDef<Local, int>("Unset", 3, AtLeast(0)));
  EXPECT_EQ(unset->GetValue(), 3) << "the default is stored and given";
  EXPECT_EQ(PermanentStorage::GetLocalInt("Unset"), 3);
  unset = ObjectSmartPointer<RuledPermanentVariableOrDef<Local, int>>();
  // Setting does not check the rule; reading does, so the -1 is stored first and refused at the
  // Get below.
  PermanentStorage::SetLocalInt("Money", -1);
  AssertionCatchScope scope;
  try {
    PermanentStorage::Get<Local>("Money", AtLeast(0));
    ADD_FAILURE() << "a value set this run is checked too";
  } catch (const AssertionFailedException& e) {
    // The expected text is 54 characters long, so this compares the beginning of the message only.
    EXPECT_EQ(e.Message().substr(0, 54), "Error: The value \"Money\" is \"-1\": it must be 0 or more");
    // The value was set by the running program and not read from the save, so the report has no
    // file or line to name.
    EXPECT_EQ(e.Message().find("While reading"), std::string::npos) << e.Message();
  }
}

}  // namespace
