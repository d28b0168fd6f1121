// The level file: the level after a won one and the laps, deleting, the editor's saving with its sort and its overwrite question, and a saved level loaded back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SavedFieldFixture.h"
#include "core/XmlDocumentRead.h"
#include "support/FailureCapture.h"
#include "support/RecordingReceiver.h"

namespace {

using savedfieldtest::Cell;
using savedfieldtest::SavedField;
using savedfieldtest::SavedFieldTest;
using testsupport::RecordingReceiver;
using Ids = std::vector<std::string>;

using savedfieldtest::_;
using savedfieldtest::B;

// A level as the file holds it.
struct StoredLevel {
  std::string id;
  int time;
  std::string chips;
  std::vector<std::string> lines;
  bool operator==(const StoredLevel& other) const {
    return id == other.id && time == other.time && chips == other.chips && lines == other.lines;
  }
};

std::ostream& operator<<(std::ostream& out, const StoredLevel& level) {
  out << level.id << " " << level.time << " " << level.chips;
  for (const std::string& line : level.lines) {
    out << " " << line;
  }
  return out;
}

// Parses VmLevels.xml anew on each call, so the tests see what a save or a delete left on disk and
// not what the field keeps in memory. A level's children are taken as its rows, in document order.
std::vector<StoredLevel> StoredLevels() {
  ObjectSmartPointer<XmlDocument> document(new XmlDocumentRead("VmLevels.xml"));
  document->GetRoot()->MarkAllVisited();
  std::vector<StoredLevel> levels;
  for (WeakObjectSmartPointer<XmlElement> level = document->GetRoot()->GetFirstChildElement(); level != NULL;
       level = level->GetNextElement()) {
    StoredLevel stored{level->GetStringAttribute("id"), level->GetIntAttribute("time"),
                       level->GetStringAttributeOrDef("chips", ""), {}};
    for (WeakObjectSmartPointer<XmlElement> line = level->GetFirstChildElement(); line != NULL;
         line = line->GetNextElement()) {
      stored.lines.push_back(line->GetText());
    }
    levels.push_back(stored);
  }
  return levels;
}

// Each test starts with a file of L1, L2 and L3 and one built field. A test that needs other
// levels calls WriteIds again, which replaces the whole file.
class LevelFileTest : public SavedFieldTest {
 protected:
  void SetUp() override {
    SavedFieldTest::SetUp();
    WriteIds({"L1", "L2", "L3"});
    BuildSaved();
  }
  // Levels of these ids, each of two rows with a golden cell, their times 1, 2, 3 ... in file order.
  void WriteIds(const Ids& ids) {
    std::vector<Level> levels;
    for (const std::string& id : ids) {
      // The size is read before the push, so the first level gets time 1. The times tell levels of
      // one id apart: "L1", "L2", "L1" are stored with 1, 2 and 3.
      levels.push_back({id, static_cast<int>(levels.size()) + 1, {"GAA", "aaa"}});
    }
    WriteLevels(levels);
  }
  // A 3 × 2 field to save under this name, time and chips.
  SavedField& EditedField(const std::string& name, int time) {
    // This is the fixture's one field and not a copy: a second call overwrites the cells, name,
    // time and chips of the first.
    SavedField& field = Saved();
    field.SetCells({{{NO_CELL, _, 0, 0, 0}, {0, B, 0, 2, 0}, {1, _, 1, 0, 0}},
                    {{2, _, 2, 0, 0}, {3, _, 2, 0, 0}, {EMPTY_CELL, _, 2, 0, 0}}});
    field.Editor().SetLevelName(name);
    field.Editor().SetLevelTime(time);
    field.Editor().SetLevelChips("0123");
    return field;
  }
  Ids StoredIds() {
    Ids ids;
    for (const StoredLevel& level : StoredLevels()) {
      ids.push_back(level.id);
    }
    return ids;
  }
};

TEST_F(LevelFileTest, TheLevelAfterAWonOneFollowsInTheFileAndPastTheLastALapStartsAtTheCyclePosition) {
  struct Row {
    Ids file;
    int cycleLevel;
    std::string current;
    std::string next;
    int laps;
  };
  Ids forty;
  for (int i = 1; i <= 40; ++i) {
    forty.push_back(std::to_string(i));
  }
  // A cycle position counts from 1: after L3, position 2 gives L2 and 1 gives L1, while 0 and a
  // position past the end such as 5 fall back to the first level; each of these adds a lap. The
  // ids "1", "10", "2" show that file order decides and not the number, and "A", "B", "A", "C"
  // that a repeated id is looked up at its first place. An unknown id leads to the first level
  // without a lap.
  const std::vector<Row> rows = {
      {{"L1", "L2", "L3"}, 33, "L2", "L3", 0},
      {{"L1", "L2", "L3"}, 2, "L3", "L2", 1},
      {{"L1", "L2", "L3"}, 1, "L3", "L1", 1},
      {{"L1", "L2", "L3"}, 0, "L3", "L1", 1},
      {forty, 33, "40", "33", 1},
      {forty, 33, "32", "33", 0},
      {{"1", "10", "2"}, 33, "1", "10", 0},
      {{"1", "10", "2"}, 33, "10", "2", 0},
      {{"A", "B", "A", "C"}, 33, "A", "B", 0},
      // A cycle position past the file's end, an id the file does not hold, an empty file.
      {{"L1", "L2", "L3"}, 5, "L3", "L1", 1},
      {{"L1", "L2", "L3"}, 33, "l1", "L1", 0},
      {{"L1", "L2", "L3"}, 33, "", "L1", 0},
      {{}, 33, "L1", "", 0},
  };
  SavedField& field = Saved();
  for (const Row& row : rows) {
    // One field serves all rows, so the results hold only if GetNextLevelId goes by the file as it
    // is now and not by ids kept from the row before.
    WriteIds(row.file);
    field.CYCLE_LEVEL = row.cycleLevel;
    // Put back for each row, because a wrap changes it. Starting from 4 shows that a lap is added
    // and not just set.
    PermanentStorage::SetLocalInt("Lap Number", 4);
    EXPECT_EQ(field.GetNextLevelId(row.current), row.next) << row.current << " " << row.cycleLevel;
    EXPECT_EQ(PermanentStorage::GetLocalInt("Lap Number"), 4 + row.laps) << row.current << " " << row.cycleLevel;
  }
}

TEST_F(LevelFileTest, EveryPassThroughTheLastOfFortyLevelsAddsALap) {
  Ids forty;
  for (int i = 1; i <= 40; ++i) {
    forty.push_back(std::to_string(i));
  }
  WriteIds(forty);
  SavedField& field = Saved();
  field.CYCLE_LEVEL = 33;
  std::string level = "39";
  std::vector<std::string> visited;
  // Step 0 goes from 39 to 40 and step 1 wraps to 33. From there the cycle 33 to 40 is eight
  // levels long, so 33 returns at steps 9 and 17: three wraps, three laps.
  for (int step = 0; step < 18; ++step) {
    level = field.GetNextLevelId(level);
    visited.push_back(level);
  }
  EXPECT_EQ(visited.front(), "40");
  EXPECT_EQ(visited[1], "33");
  EXPECT_EQ(visited[9], "33");
  EXPECT_EQ(visited[17], "33");
  EXPECT_EQ(PermanentStorage::GetLocalInt("Lap Number"), 3);
}

TEST_F(LevelFileTest, TheIdsComeInFileOrderAndAChildThatIsNoLevelFails) {
  WriteIds({"b", "a", "c"});
  EXPECT_EQ(LevelIdsOnDisk(), (Ids{"b", "a", "c"}));
  // Well-formed XML with a wrong tag: the valid level before it does not rescue the read, and the
  // failure has to name both the tag and its parent.
  _folder.Write("VmLevels.xml", "<Levels><Level id=\"a\" time=\"1\"/><Set id=\"b\"/></Levels>");
  Ids ids;
  testsupport::ReportedFailure failure = testsupport::CaptureFailure([&] { Saved().GetLevelIds(ids); });
  EXPECT_TRUE(failure.failed);
  EXPECT_EQ(failure.Head(), "Error: <Set> may not stand in <Levels>, which holds <Level>") << failure.message;
}

TEST_F(LevelFileTest, DeletingRemovesTheFirstLevelOfTheIdAndAnUnknownIdLeavesTheFile) {
  WriteIds({"L1", "L2", "L1"});
  Saved().DeleteLevel("L1");
  EXPECT_EQ(StoredIds(), (Ids{"L2", "L1"}));
  EXPECT_EQ(StoredLevels()[1].time, 3) << "the second L1 stays";

  const std::string before = _folder.Read("VmLevels.xml");
  // An unknown id is answered with a message on stderr and a normal return, so the stream is
  // captured here and not a failure.
  testing::internal::CaptureStderr();
  Saved().DeleteLevel("L3");
  const std::string shown = testing::internal::GetCapturedStderr();
  EXPECT_NE(shown.find("File VmLevels.xml error!: Level not found!"), std::string::npos) << shown;
  EXPECT_EQ(_folder.Read("VmLevels.xml"), before);

  WriteIds({"only"});
  Saved().DeleteLevel("only");
  EXPECT_TRUE(StoredIds().empty());
}

TEST_F(LevelFileTest, AnEditedFieldIsWrittenRowByRowAndLoadsBackUnchanged) {
  SavedField& field = EditedField("N", 45);
  field.SetCells({{{NO_CELL, _, 0, 0, 0}, {0, B, 0, 2, 0}, {1, _, 1, 0, 0}},
                  {{2, _, 2, 0, 0}, {3, _, 2, 0, 0}, {4, _, 2, 0, 0}}});
  field.SaveLevel(false);
  const std::vector<StoredLevel> levels = StoredLevels();
  ASSERT_EQ(levels.size(), 4u);
  // One character stands for one cell: the absent cell gives 0, the cell with B and the fourth
  // value 2 gives C, the one with the third value 1 gives d, and the three with the third value 2
  // all give g. Their first values 2, 3 and 4 leave no trace in the row.
  EXPECT_EQ(levels[3], (StoredLevel{"N", 45, "0123", {"0Cd", "ggg"}}));
  EXPECT_EQ(field._levelName, "N");

  // The editor opens the level it made, which no chip of its start could move in yet.
  field.Editor().SetEditorMode(true);
  std::string id = "N";
  ASSERT_TRUE(field.LoadLevel(id));
  EXPECT_EQ(field.Grid()[0][0], '#');
  EXPECT_EQ(field.CellRows('b'), (std::vector<std::string>{"-B-", "---"}));
  EXPECT_EQ(field.CellRows('l'), (std::vector<std::string>{"020", "000"}));
  EXPECT_EQ(field.CellRows('p'), (std::vector<std::string>{"001", "222"}));
  // A new name adds a fifth level beside N, so the rows written from the loaded field can be
  // compared with those it was loaded from.
  field.Editor().SetLevelName("N2");
  field.SaveLevel(false);
  EXPECT_EQ(StoredLevels()[4].lines, (std::vector<std::string>{"0Cd", "ggg"})) << "saved again, the same rows";
}

TEST_F(LevelFileTest, SavingKeepsTheLevelsSortedByIdByteForByteAndStable) {
  WriteIds({"L1", "L3"});
  // A save puts the new level at its sorted place and not at the end. The ids are compared as
  // text: "L10" comes before "L2" because '1' is less than '2'.
  EditedField("L2", 30).SaveLevel(false);
  EXPECT_EQ(StoredIds(), (Ids{"L1", "L2", "L3"}));
  EditedField("L10", 30).SaveLevel(false);
  EXPECT_EQ(StoredIds(), (Ids{"L1", "L10", "L2", "L3"}));
  EditedField("l0", 30).SaveLevel(false);
  EXPECT_EQ(StoredIds(), (Ids{"L1", "L10", "L2", "L3", "l0"})) << "upper case before lower case";

  // The file starts unsorted, with times 1, 2 and 3 for B, C and B. Saving A sorts the old levels
  // too, and the two Bs must keep 1 before 3.
  WriteIds({"B", "C", "B"});
  RecordingReceiver nameDialog("Game field modal dialog");
  EditedField("A", 30).SaveLevel(true);
  const std::vector<StoredLevel> levels = StoredLevels();
  ASSERT_EQ(levels.size(), 4u);
  EXPECT_EQ(StoredIds(), (Ids{"A", "B", "B", "C"}));
  EXPECT_EQ(levels[1].time, 1);
  EXPECT_EQ(levels[2].time, 3) << "levels of one id keep their order";
}

TEST_F(LevelFileTest, FromTheDialogAnExistingLevelIsOverwrittenOnlyAfterTheQuestion) {
  RecordingReceiver question("Overwrite confirmation modal dialog");
  RecordingReceiver nameDialog("Game field modal dialog");
  const std::string before = _folder.Read("VmLevels.xml");
  EditedField("L2", 99).SaveLevel(true);
  EXPECT_EQ(question.messages, Ids{"instantiate OverwriteLevelDialogTemplate"});
  EXPECT_TRUE(nameDialog.messages.empty()) << "the name dialog stays open";
  EXPECT_EQ(_folder.Read("VmLevels.xml"), before);

  // "Yes": the old level goes and the save is asked again.
  Saved().DeleteLevel("L2");
  EditedField("L2", 99).SaveLevel(true);
  EXPECT_EQ(nameDialog.messages, Ids{"hide"});
  EXPECT_EQ(question.messages.size(), 1u);
  // The sort brings L2 back to the middle, and its time 99 instead of 2 tells the new level from
  // the old.
  EXPECT_EQ(StoredIds(), (Ids{"L1", "L2", "L3"}));
  EXPECT_EQ(StoredLevels()[1].time, 99);
}

TEST_F(LevelFileTest, FromTheKeyboardAnExistingLevelIsReplacedInOneSave) {
  RecordingReceiver question("Overwrite confirmation modal dialog");
  RecordingReceiver nameDialog("Game field modal dialog");
  // Compared with the backup at the end: had the save removed L2 in one write and added it in a
  // second, the backup would hold a file without L2.
  const std::string before = _folder.Read("VmLevels.xml");
  EditedField("L2", 99).SaveLevel(false);
  EXPECT_TRUE(question.messages.empty());
  EXPECT_TRUE(nameDialog.messages.empty());
  EXPECT_EQ(StoredIds(), (Ids{"L1", "L2", "L3"}));
  EXPECT_EQ(StoredLevels()[1].time, 99);
  EXPECT_EQ(_folder.Read("VmLevels.xml.bak"), before) << "the file before the save is the backup: one save";
}

TEST_F(LevelFileTest, AnEmptyFieldIsNotSavedAndABadCellFails) {
  const std::string before = _folder.Read("VmLevels.xml");
  SavedField& field = Saved();
  field.Editor().SetLevelName("empty");
  // With both sizes 0 there are no rows to write, and SaveLevel leaves the file alone although a
  // name is set.
  field._sizeX = 0;
  field._sizeY = 0;
  field.SaveLevel(false);
  EXPECT_EQ(_folder.Read("VmLevels.xml"), before);

  // The third value 3 lies outside the 0 to 2 that the other cells use, and the save fails on it.
  // SetCells also gives the field a size again, so the save does not stop at the empty field as
  // above.
  EditedField("bad", 30).SetCells({{{0, _, 3, 0, 0}}});
  testsupport::ReportedFailure failure = testsupport::CaptureFailure([&] { Saved().SaveLevel(false); });
  EXPECT_TRUE(failure.failed);
  EXPECT_NE(failure.Head().find("false"), std::string::npos) << failure.message;
}

}  // namespace
