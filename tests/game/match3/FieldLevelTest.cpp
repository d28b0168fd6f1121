// The field built from data: the sample screen and files, decoded levels, the chip-set bag, the tuning files and the reports of bad data.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "FieldLevelFixture.h"
#include "core/XmlDocument.h"
#include "support/FailureCapture.h"

namespace {

using fieldleveltest::FieldLevelTest;
using fieldleveltest::LevelField;
using fieldleveltest::Received;
using Rows = std::vector<std::string>;

// The Level elements of the sample level file.
int SampleLevelCount() {
  // The space after "<Level" keeps the enclosing "<Levels>" tag out of the count. Each search
  // starts one character past the last hit, so the loop moves on and ends when find gives npos.
  const std::string text = testsupport::ReadWholeFile(fieldleveltest::DATA_FOLDER + "/VmLevels.xml");
  int count = 0;
  for (size_t at = text.find("<Level "); at != std::string::npos; at = text.find("<Level ", at + 1)) {
    ++count;
  }
  return count;
}

// The grid with the chips of the colours 0 to 2 shown as 'x'.
Rows ChipsAsX(Rows grid) {
  for (std::string& line : grid) {
    for (char& c : line) {
      // A row's chips are drawn at random, so a test can expect a chip but not its colour. A digit
      // from 3 up stays as it is, so a chip from outside the set "012" makes the comparison with
      // an expected grid fail.
      c = c >= '0' && c <= '2' ? 'x' : c;
    }
  }
  return grid;
}

// Two fields are built one after the other from the same element: first through the factory, to
// prove that the class name is registered, then as a LevelField, whose level state the test can
// read. They share PermanentStorage, so what the first leaves there decides how the second starts.
TEST_F(FieldLevelTest, AFieldOfTheSampleScreenAndFilesShowsTheFirstLevelFilledWithoutARun) {
  ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(SampleFieldElement());
  ObjectSmartPointer<Control> built = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), xe);
  ASSERT_TRUE(built.InstanceOf<RifGameFieldControl>()) << "the factory knows the field by its class name";
  // The factory's field has to be gone before Build, because a field saves its level when it is
  // destroyed and the next one resumes that level. The count of sets left at the end of this test
  // depends on this order.
  built = ObjectSmartPointer<Control>();

  LevelField& field = Build();
  EXPECT_EQ(field._levelName, "1");
  EXPECT_EQ(PermanentStorage::GetLocalInt("LevelFileOrder"), 1);
  EXPECT_EQ(PermanentStorage::GetLocalString("Level name text"), "Level 1");
  EXPECT_EQ(PermanentStorage::GetLocalString("Level score text"), "0");
  EXPECT_EQ(PermanentStorage::GetLocalString("Level money text"), "$0 c");
  ASSERT_EQ(field._sizeX, 8);
  ASSERT_EQ(field._sizeY, 8);
  // With neither '#' nor '.' in a row, the level has no hole and no cell was left without a chip.
  for (const std::string& row : field.Grid()) {
    EXPECT_EQ(row.find_first_of("#."), std::string::npos) << row;
  }
  EXPECT_FALSE(field.HasRunOfThree());
  EXPECT_TRUE(field.PiecesMatchCells());
  EXPECT_EQ(field._allPaints, 16);
  EXPECT_EQ(field.GetInParentPos(), Point(330 - 176, 300 - 176)) << "the level is laid around the element's position";
  const std::set<std::string> sampleSets = {"01234", "23456", "45678"};
  std::string drawn;
  for (int colour : field._chips) {
    drawn += static_cast<char>('0' + colour);
  }
  // The drawn colours are joined in the order of _chips and looked up as one string, so a set that
  // was shortened, mixed with another or reordered would not be found.
  EXPECT_EQ(sampleSets.count(drawn), 1u) << drawn;
  // The bag in storage is counted, not the file: of three sample sets one was drawn for the first
  // field. Had the second field drawn again instead of resuming, one set would be left.
  int setsLeft = 0;
  for (WeakObjectSmartPointer<XmlElement> set = PermanentStorage::GetLocalXml("ChipSets")->GetFirstChildElement();
       set != NULL; set = set->GetNextElement()) {
    ++setsLeft;
  }
  EXPECT_EQ(setsLeft, 2) << "the factory's field drew a set; this one resumes the level that field left unstarted";
  EXPECT_GE(field.CYCLE_LEVEL, 1);
  EXPECT_LE(field.CYCLE_LEVEL, SampleLevelCount()) << "play goes on after the last level within the file";
}

TEST_F(FieldLevelTest, EveryLevelOfTheSampleFileLoadsWithinTheGridAndWithoutARun) {
  // One field goes through all the levels, so a piece that kept its look from the level before on
  // a cell that is now empty would be caught by PiecesMatchCells.
  LevelField& field = Build();
  for (int level = 1; level <= SampleLevelCount(); ++level) {
    // LoadLevel takes its id by reference and may write to it, so the id needs a variable of its
    // own. The loop relies on the sample file numbering its levels from 1 in file order, which the
    // LevelFileOrder check confirms.
    std::string id = std::to_string(level);
    ASSERT_TRUE(field.LoadLevel(id));
    EXPECT_EQ(PermanentStorage::GetLocalInt("LevelFileOrder"), level);
    EXPECT_FALSE(field.HasRunOfThree()) << id;
    EXPECT_TRUE(field.PiecesMatchCells()) << id;
    EXPECT_GT(field._allPaints, 0) << id;
  }
}

// Each row loads one level of its own with the chip set "012" and level number 1.
TEST_F(FieldLevelTest, LevelCellsDecodeIntoHolesChipsAndEmptyCellsWithTheirPaintsLocksAndHints) {
  struct Row {
    const char* what;
    // A letter holds two values: counted from a = 0, its number divided by 3 is the paint and the
    // remainder is the locks. So d (3) is paint 1 without locks, c (2) is two locks without paint,
    // and I (8) is paint 2 with two locks. A capital marks a born cell, and 0 is a hole.
    Rows lines;
    Rows grid;  // '#' hole, '.' empty, 'x' a chip
    Rows born;
    Rows locks;
    Rows paints;
    int silver;  // painted cells, silver or golden
    int golden;
    // A golden cell turns "Silver only" into "Both" and brings double_hint. Cells with one lock
    // bring lock_hint, cells with two bring double_lock_hint. double_hint comes in three rows
    // running with nothing reset between them, so queuing a hint does not yet count as showing it.
    std::vector<Received> messages;  // after 0, 4 and 4.5 s
  };
  // The grids can be traced by hand: chips start in born cells and pass to the cell below or
  // diagonally below, not sideways. In the first row the A at the top right feeds the middle d
  // diagonally, and that feeds the bottom left a, while the a beside the A stays empty. A locked
  // cell holds a chip but passes none on, and a hole passes none either.
  const Row rows[] = {
      {"a hole, a cell no born cell reaches, and a born cell",
       {"0aA", "ada", "aaa"},
       {"#.x", ".xx", "xxx"},
       {"--B", "---", "---"},
       {"000", "000", "000"},
       {"000", "010", "000"},
       1,
       0,
       {{"Silver only", 0.0f}}},
      {"an unreachable painted cell stays empty and counts; a locked one gets a chip",
       {"dbA", "ggg", "aaa"},
       {".xx", ".xx", "xxx"},
       {"--B", "---", "---"},
       {"010", "000", "000"},
       {"100", "222", "000"},
       4,
       3,
       {{"Both", 0.0f}, {"double_hint", 4.0f}, {"lock_hint", 4.0f}}},
      {"locks and holes keep new pieces from the cells under them",
       {"AAA", "c0a", "aaa", "I0a"},
       {"xxx", "x#x", ".xx", "x#x"},
       {"BBB", "---", "---", "B--"},
       {"000", "200", "000", "200"},
       {"000", "000", "000", "200"},
       1,
       1,
       {{"Both", 0.0f}, {"double_hint", 4.0f}, {"double_lock_hint", 4.0f}}},
      {"under a lock and between holes nothing arrives",
       {"0B0", "0a0", "DaG", "AAA"},
       {"#x#", "#.#", "x.x", "xxx"},
       {"-B-", "---", "B-B", "BBB"},
       {"010", "000", "000", "000"},
       {"000", "000", "102", "000"},
       2,
       1,
       {{"Both", 0.0f}, {"double_hint", 4.0f}, {"lock_hint", 4.0f}}},
  };
  for (const Row& row : rows) {
    WriteLevels({{"only", 60, row.lines}});
    WriteChipSets({"012"});
    // The field of the row before saves its level when it goes: each row starts without it.
    _field = ObjectSmartPointer<Control>();
    // Both names are cleared after the old field is released. Build releases it too, but only
    // after this loop, and the level saved then would be resumed in place of the row's own. The
    // bag goes as well, so that the set comes from the file just written. The check for a defined
    // name covers the first row, before a field has stored them.
    for (const char* name : {"ChipSets", "Game field"}) {
      if (PermanentStorage::IsLocalNameDefined(name)) {
        PermanentStorage::UndefLocalName(name);
      }
    }
    LevelField& field = Build();
    EXPECT_EQ(ChipsAsX(field.Grid()), row.grid) << row.what;
    EXPECT_EQ(field.CellRows('b'), row.born) << row.what;
    EXPECT_EQ(field.CellRows('l'), row.locks) << row.what;
    EXPECT_EQ(field.CellRows('p'), row.paints) << row.what;
    EXPECT_TRUE(field.PiecesMatchCells()) << row.what;
    // Painted cells are counted, not layers of paint: the second row has paints 1, 2, 2 and 2,
    // which add up to 7, but its count is 4.
    EXPECT_EQ(field._allPaints, row.silver) << row.what;
    EXPECT_EQ(field._silverCount, row.silver) << row.what;
    EXPECT_EQ(field._goldenCount, row.golden) << row.what;
    EXPECT_EQ(PermanentStorage::GetLocalInt("silverCountInt"), row.silver) << row.what;
    EXPECT_EQ(PermanentStorage::GetLocalInt("goldenCountInt"), row.golden) << row.what;
    EXPECT_EQ(PermanentStorage::GetLocalString("silverCount"), "x" + std::to_string(row.silver)) << row.what;
    EXPECT_EQ(PermanentStorage::GetLocalString("goldenCount"), "x" + std::to_string(row.golden)) << row.what;
    // Received compares times with ==, which works here because 4.0 and 4.5 are exact as floats
    // and so is their sum.
    EXPECT_EQ(field.RunHintQueue({4.0f, 0.5f}), row.messages) << row.what;
  }
}

TEST_F(FieldLevelTest, TheLevelNumberQueuesTheTimerOrTheEyeHintOnceUntilItWasShown) {
  // Level g has a golden cell and level p only a silver one, so double_hint can come with g but
  // not with p. This separates the hint that depends on the cells from those that depend on the
  // level number.
  WriteLevels({{"g", 60, {"GAA", "aaa"}}, {"p", 60, {"AAA", "aad"}}});
  const struct {
    int levelNumber;
    const char* shownFlag;  // set before the load, or null
    const char* level;
    // The queue is looked at only at 0, 4 and 4.5 s, so 4.5 means that the hint fell due after 4 s
    // and by 4.5 s. In the last row timer_hint keeps that time although double_hint is left out:
    // the hints do not move up.
    std::vector<Received> messages;
  } rows[] = {
      {2, nullptr, "g", {{"Both", 0.0f}, {"double_hint", 4.0f}, {"timer_hint", 4.5f}}},
      {2, "timer_hint", "p", {{"Silver only", 0.0f}}},
      {3, nullptr, "p", {{"Silver only", 0.0f}, {"eye_hint", 4.5f}}},
      {3, "eye_hint", "g", {{"Both", 0.0f}, {"double_hint", 4.0f}}},
      {2, "double_hint", "g", {{"Both", 0.0f}, {"timer_hint", 4.5f}}},
  };
  LevelField& field = Build();
  for (const auto& row : rows) {
    // The number and the flags are set before LoadLevel because the queue is filled during the
    // load.
    PermanentStorage::SetLocalInt("LevelNumber", row.levelNumber);
    for (const char* flag : {"timer_hint", "eye_hint", "double_hint"}) {
      // All three flags are written for every row, since storage lasts through the whole test and
      // a flag left true would silence a hint in a later row.
      PermanentStorage::SetLocalBool(flag, row.shownFlag != nullptr && std::string(flag) == row.shownFlag);
    }
    std::string id = row.level;
    field.LoadLevel(id);
    EXPECT_EQ(field.RunHintQueue({4.0f, 0.5f}), row.messages) << row.levelNumber << " " << row.level;
    // The title follows LevelNumber and not the level's place in the file: g is the first level
    // there, yet it is titled "Level 2" or "Level 3" as the row says.
    EXPECT_EQ(PermanentStorage::GetLocalString("Level name text"), "Level " + std::to_string(row.levelNumber));
  }
}

TEST_F(FieldLevelTest, TheLevelsTimeIsLevelTimeOfTheFilesTimeTruncatedAndTheBonusFactorsComeFromTheScripts) {
  WriteLevels({{"a", 60, {"AAA", "ada"}}, {"b", 75, {"AAA", "ddd"}}});
  // The scripts have to be in place before Build, which loads the first level and calls them.
  // Taking off 0.1 tells cutting from rounding, as 59.9 would round back to 60.
  DefineScripts("return fileTime - 0.1", "return levelTime * 2", "return 1.25");
  LevelField& field = Build();
  EXPECT_EQ(field._levelTime, 59) << "59.9 is cut to 59";
  EXPECT_EQ(field._levelTimeCounter, 59.0f);
  EXPECT_EQ(PermanentStorage::GetLocalInt("LevelFileTime"), 60);
  // TimeBonusK is given the time already cut: 59 * 2 = 118, where 59.9 would give 119.8 and the
  // file's 60 would give 120.
  EXPECT_EQ(field._scores["timeBonus"], 118.0f);
  EXPECT_EQ(field._scores["levelScoreBonusMul"], 1.25f);
  std::string id = "b";
  field.LoadLevel(id);
  EXPECT_EQ(PermanentStorage::GetLocalInt("LevelFileOrder"), 2);
  EXPECT_EQ(PermanentStorage::GetLocalInt("LevelFileTime"), 75);
  EXPECT_EQ(field._levelTime, 74);
  // The second load works the factor out anew: 75 - 0.1 is cut to 74, and doubled that is 148.
  EXPECT_EQ(field.GetTimeBonusK(), 148.0f);
}

TEST_F(FieldLevelTest, InEditorModeALevelShowsAtOnceWithTheFilesTimeAndNoAppearWave) {
  WriteLevels({{"a", 60, {"AAA", "ada"}}});
  DefineScripts("return fileTime - 0.1", "return 7", "return 1.5");
  LevelField& field = Build();
  EXPECT_FALSE(field._isFieldReady);
  EXPECT_EQ(field._levelTime, 59);
  // The two phases are added so that the test need not know where the wave starts. If one of these
  // corners is the starting cell its phase may be 0, and the other one still makes the sum
  // negative.
  EXPECT_LT(field.Phase(2, 1) + field.Phase(0, 0), 0.0f) << "the wave spreads from one cell";
  // The mode is read while a level loads, so it is switched on first and the same level is then
  // loaded again.
  field.Editor().SetEditorMode(true);
  std::string id = "a";
  field.LoadLevel(id);
  EXPECT_TRUE(field._isFieldReady);
  // LevelTime is not applied in editor mode, or this would be 59 as before; the editor has to show
  // the time that stands in the file.
  EXPECT_EQ(field._levelTime, 60);
  EXPECT_EQ(field.Editor().GetLevelName(), "a");
  EXPECT_EQ(field.Editor().GetLevelTime(), 60);
  // The level's own chips attribute is empty, and five is the number of colours in a set of the
  // sample file.
  EXPECT_EQ(field.Editor().GetLevelChips().size(), 5u);
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 2; ++y) {
      EXPECT_EQ(field.Phase(x, y), 0.0f) << x << "," << y;
    }
  }
}

TEST_F(FieldLevelTest, EachSetIsDrawnOnceBeforeTheBagIsRefilledAndTheBagIsSavedWithThePlayer) {
  WriteLevels({{"a", 60, {"AAAA", "adda", "aaaa"}}});
  WriteChipSets({"012", "345", "678"});
  LevelField& field = Build();
  // Draws are collected in a std::set, so a chip set drawn twice before the refill would leave
  // fewer than three entries.
  std::set<std::vector<int>> drawn = {field._chips};
  for (int load = 2; load <= 3; ++load) {
    // The id is declared inside the loop so that it is empty on both rounds; kept outside, it
    // would still hold the "a" written by the round before.
    std::string id;
    field.LoadLevel(id);
    EXPECT_EQ(id, "a") << "an empty id takes the first level and names it";
    drawn.insert(field._chips);
    // Build made the first of three draws, so the second load leaves 3 - 2 = 1 set and the third
    // leaves none.
    EXPECT_EQ(field._chipSetBag.size(), static_cast<size_t>(3 - load));
  }
  EXPECT_EQ(drawn, (std::set<std::vector<int>>{{0, 1, 2}, {3, 4, 5}, {6, 7, 8}}));
  // A used-up bag stays in storage as an empty element and is not removed; the next load finds it
  // empty and refills it from the file.
  EXPECT_EQ(XmlNodeToString(WeakObjectSmartPointer<XmlNode>(PermanentStorage::GetLocalXml("ChipSets"))), "<Sets/>");

  std::string id = "a";
  field.LoadLevel(id);
  EXPECT_EQ(field._chipSetBag.size(), 2u) << "the fourth load refills the bag with all three and draws one";
  // Storage.xml is read from disk just below, so the values held in memory have to be written out
  // first.
  PermanentStorage::Commit();
  const std::string saved = _folder.Read("Storage.xml");
  int setsOnDisk = 0;
  for (size_t at = saved.find("<set chips="); at != std::string::npos; at = saved.find("<set chips=", at + 1)) {
    ++setsOnDisk;
  }
  // Two sets on disk, with both sets of the field's bag found among them, mean that the saved bag
  // and the one in use are the same.
  EXPECT_EQ(setsOnDisk, 2);
  for (const std::string& chips : field._chipSetBag) {
    EXPECT_NE(saved.find("<set chips=\"" + chips + "\"/>"), std::string::npos) << chips;
  }
}

TEST_F(FieldLevelTest, ALevelOfTwoColoursFillsEvenWhereBothWouldMakeARun) {
  // Where two neighbours on one side are 0 and two on another are 1, neither colour avoids a run.
  // The fill must still finish and give each of the 48 cells a chip, so HasRunOfThree is not asked
  // here.
  WriteLevels({{"two", 60, {"AAAAAAAA", "aaaaaaaa", "aaaddaaa", "aaaaaaaa", "aaaaaaaa", "aaaaaaaa"}}});
  WriteChipSets({"01"});
  LevelField& field = Build();
  for (const std::string& row : field.Grid()) {
    EXPECT_EQ(row.find_first_not_of("01"), std::string::npos) << row;
  }
}

TEST_F(FieldLevelTest, AnIniFileKeepsTheDefaultOfEveryMissingKeyAndTheProgramWideSpeedsOfTheLastField) {
  _folder.Write("ini.xml", "<ini GRAVITY=\"900.0\" PIECE_SPEED=\"300.0\" HIDE_TIME=\"0.5\" CYCLE_LEVEL=\"4\"/>");
  LevelField& first = Build();
  EXPECT_EQ(RifGameFieldControl::GetGravity(), 900.0f);
  EXPECT_EQ(RifGameFieldControl::GetPieceSpeed(), 300.0f);
  EXPECT_EQ(first.HIDE_TIME, 0.5f);
  EXPECT_EQ(first.CYCLE_LEVEL, 4);
  _folder.Write("ini.xml", "<ini GRAVITY=\"1000.0\"/>");
  // Build destroys the field before it makes the next, so the reference named first must not be
  // used from here on.
  LevelField& second = Build();
  EXPECT_EQ(RifGameFieldControl::GetGravity(), 1000.0f);
  EXPECT_EQ(RifGameFieldControl::GetPieceSpeed(), 300.0f) << "the first field's speed is the second's default";
  // HIDE_TIME belongs to the single field and falls back to its default of 0.3, not to the 0.5 of
  // the field before. Gravity and piece speed are static and outlast a field, which is why
  // TearDown sets them back.
  EXPECT_EQ(second.HIDE_TIME, 0.3f);
  EXPECT_EQ(second.HINT_PAUSE, 1.0f);
  EXPECT_EQ(second.DELTA_SPEED, 50.0f);
  EXPECT_EQ(second.SOFT, 0.15f);
  EXPECT_EQ(second.CYCLE_LEVEL, 33);
  EXPECT_EQ(second.TO_LIGHNING_ENOUGH, 10);
  EXPECT_EQ(second.TOO_LITTLE_PIECES, 10);
}

// A deed's points or coins of the score table are summed over a level: each from 0 to a billion.
TEST_F(FieldLevelTest, AScoreOutsideZeroToABillionIsToldWhenTheScoreTableIsRead) {
  const std::string sample = testsupport::ReadWholeFile(fieldleveltest::DATA_FOLDER + "/GameplayCost.xml");
  const struct {
    const char* name;
    // The values lie on both sides of the range: just outside it, as 1000000001 does, and at the
    // ends of a 32-bit int. The report must quote each as it is written in the file.
    const char* value;
  } rows[] = {{"clearMatch3", "-1"}, {"lock", "2147483647"}, {"silver", "3.402823e+038/0x7F7FFFFF"}, {"golden", "-0.5"},
              {"krugMoneyAddon", "1000000001"}, {"spectacularTime", "-2147483648"}};
  for (const auto& row : rows) {
    // Each row starts from a fresh copy of the sample, so exactly one attribute is bad and the
    // report can only be about that one.
    std::string text = sample;
    // The leading space makes the match start at an attribute's name, not inside a longer one. The
    // 3 stands for that space, the equals sign and the opening quote: for lock, 4 + 3 = 7
    // characters lead to the first one of the value.
    const size_t value = text.find(std::string(" ") + row.name + "=\"") + std::string(row.name).size() + 3;
    text.replace(value, text.find('"', value) - value, row.value);
    _folder.Write("GameplayCost.xml", text);
    EXPECT_EQ(testsupport::CaptureFailure([&] { Build(); }).Head(),
              std::string("Error: The attribute \"") + row.name + "\" of <paintScores> is \"" + row.value +
                  "\": it must be between 0 and 1000000000")
        << row.name;
  }
}

TEST_F(FieldLevelTest, TheScoreTableKeepsIntegersAsFloatsThePaintValuesAsFloatsAndTheExtraCostsApart) {
  _folder.Write("GameplayCost.xml",
                "<GameplayCost><paintScores doubleLock=\"31\" lock=\"21\" clearMatch3=\"3\" clearMatch4=\"4\" clearMatch5=\"5\" "
                "clearMatch6=\"6\" clearMatch7=\"7\" fireCrackerClear=\"8\" blackBombClear=\"9\" "
                "multiplelExploids=\"10\" dynamitClear=\"11\" nukeClear=\"12\" lightningClear=\"13\" silver=\"12.5\" "
                "golden=\"25\" krugMoneyAddon=\"40\" pieceExploid=\"1\" lockExploid=\"2\" excellentTime=\"3\" "
                "terrificTime=\"4\" spectacularTime=\"5\"/><CupBonus><c n=\"11\" s=\"1\"/></CupBonus></GameplayCost>");
  LevelField& field = Build();
  EXPECT_EQ(field._scores["doubleLock"], 31.0f);
  EXPECT_EQ(field._scores["clearMatch7"], 7.0f);
  EXPECT_EQ(field._scores["lightningClear"], 13.0f);
  EXPECT_EQ(field._scores["silver"], 12.5f);
  EXPECT_EQ(field._scores["golden"], 25.0f);
  EXPECT_EQ(field._scores["krugMoneyAddon"], 40.0f);
  // The five extra costs must be missing from _scores, not merely zero there.
  EXPECT_EQ(field._scores.count("pieceExploid"), 0u);
  // The whole map is compared, so a score that strayed into the extra costs would fail as surely
  // as a missing one.
  EXPECT_EQ(field._extraCosts, (std::map<std::string, int>{{"excellentTime", 3}, {"lockExploid", 2},
                                                             {"pieceExploid", 1}, {"spectacularTime", 5},
                                                             {"terrificTime", 4}}));
  // These points come from the sample screen's element, not from the score table, and keep the
  // order in which they stand there.
  EXPECT_EQ(field._lockPieces, (std::vector<Point>{Point(-6, 4), Point(6, 4), Point(0, -6)}));
}

TEST_F(FieldLevelTest, ALockPiecesElementWithoutPointsGivesNoPointsAndAnyOtherChildFails) {
  std::string element = SampleFieldElement();
  const size_t begin = element.find("<lockPieces>");
  // The end is moved past the closing tag, so the two substr calls cut out the whole element and
  // the new one fits in its place.
  const size_t end = element.find("</lockPieces>") + std::string("</lockPieces>").size();
  EXPECT_TRUE(Build(element.substr(0, begin) + "<lockPieces/>" + element.substr(end))._lockPieces.empty());
  // EXPECT_EXIT runs the statement in a child process, so the exit ends the child and the test
  // itself goes on.
  EXPECT_EXIT(Build(element.substr(0, begin) + "<lockPieces><dot x=\"1\" y=\"2\"/></lockPieces>" + element.substr(end)),
              ::testing::ExitedWithCode(1), "Error: <dot> may not stand in <lockPieces>, which holds <point>");
}

// Bad data ends the program with a report that names what is wrong.
TEST_F(FieldLevelTest, BadLevelAndChipSetDataEndsTheProgramWithAReportNamingIt) {
  const struct {
    const char* what;
    // In the first row the empty set follows a good one and must be reported all the same.
    std::vector<std::string> sets;
    std::vector<std::string> lines;
    const char* report;
  } rows[] = {
      {"no colour", {"012", ""}, {"AAA", "ddd"},
       "Error: The attribute \"chips\" of <set> is \"\": it must be one or more of the colours 0 to 8, a digit each"},
      {"a colour without a chip", {"0129"}, {"AAA", "ddd"},
       "Error: The attribute \"chips\" of <set> is \"0129\": it must be one or more of the colours 0 to 8, a digit "
       "each"},
      {"a letter colour", {"01A"}, {"AAA", "ddd"}, "is \"01A\": it must be one or more of the colours 0 to 8, a digit each"},
      {"no set", {}, {"AAA", "ddd"}, "Error: <ChipSets> holds no element"},
      {"a short line", {"012"}, {"AAA", "aaa", "aa"},
       "Error: The number of cells of Line 3 of level \"only\" of \"VmLevels.xml\" is 2: it must be 3, as many as "
       "Line 1 holds"},
  };
  for (const auto& row : rows) {
    WriteLevels({{"only", 60, row.lines}});
    WriteChipSets(row.sets);
    // The field is built in the child process, so the test's own _field stays empty and no level
    // is carried from row to row in memory.
    EXPECT_EXIT(Build(), ::testing::ExitedWithCode(1), row.report) << row.what;
  }
}

// A level's time is what its timer shares out: from a second to a day. A chip set of the player's bag,
// which the save keeps, keeps the rule of the file's sets.
TEST_F(FieldLevelTest, ALevelTimeOrABagsChipSetOutsideItsRuleIsToldWhenTheLevelIsLoaded) {
  // 0 and 86401 are the nearest whole numbers outside the range, a day being 24 * 60 * 60 = 86400
  // seconds.
  for (int time : {0, -1, 86401}) {
    WriteLevels({{"only", time, {"AAA"}}});
    EXPECT_EQ(testsupport::CaptureFailure([&] { Build(); }).Head(),
              "Error: The attribute \"time\" of <Level> is \"" + std::to_string(time) +
                  "\": it must be between 1 and 86400")
        << time;
  }
  WriteLevels({{"only", 60, {"AAA", "ddd"}}});
  // A bag found in storage is used before the file's sets, which are valid here, as is the level.
  // The report can therefore come only from the stored "0-1", whose dash is not a digit.
  PermanentStorage::SetLocalXml("ChipSets", testsupport::ParseElement("<Sets><set chips=\"0-1\"/></Sets>"));
  EXPECT_EQ(testsupport::CaptureFailure([&] { Build(); }).Head(),
            "Error: The attribute \"chips\" of <set> is \"0-1\": it must be one or more of the colours 0 to 8, a "
            "digit each");
}

// A level file laid out one element a line: the level's Line number n stands on the file's line n + 2.
std::string LevelFileOfLines(const std::vector<std::string>& lines) {
  std::string text = "<Levels>\n<Level id=\"only\" time=\"60\" chips=\"\">\n";
  for (const std::string& line : lines) {
    text += "<Line>" + line + "</Line>\n";
  }
  return text + "</Level>\n</Levels>\n";
}

// A level the grid cannot hold, or that is not made of cells, is refused before the field changes,
// with a report naming the file, the level, the Line and the Line's place in the file.
TEST_F(FieldLevelTest, ALevelOutsideTheGridOrOfUnknownCellsEndsTheProgramNamingTheLevelTheLineAndItsPlace) {
  const std::string of = " of level \"only\" of \"VmLevels.xml\"";
  const struct {
    const char* what;
    std::string file;
    std::string report;
    std::string place;
  } rows[] = {
      {"too wide", LevelFileOfLines({std::string(16, 'A')}),
       "Error: The number of cells of Line 1" + of + " is 16: it must be 15 or less", "<Line> in \"VmLevels.xml\", line 3"},
      {"too tall", LevelFileOfLines(Rows(14, "AAA")),
       "Error: The number of Lines" + of + " is 14 or more: it must be 13 or less", "<Line> in \"VmLevels.xml\", line 16"},
      {"an unknown cell", LevelFileOfLines({"AAA", "axa"}),
       "Error: Column 2 of Line 2" + of + " is \"x\": it must be a cell: 0, a to i or A to I",
       "<Line> in \"VmLevels.xml\", line 4"},
      {"a line longer than the first", LevelFileOfLines({"AAA", "aaaa"}),
       "Error: The number of cells of Line 2" + of + " is 4: it must be 3, as many as Line 1 holds",
       "<Line> in \"VmLevels.xml\", line 4"},
      {"a line shorter than the first", LevelFileOfLines({"AAA", "aaa", "aa"}),
       "Error: The number of cells of Line 3" + of + " is 2: it must be 3, as many as Line 1 holds",
       "<Line> in \"VmLevels.xml\", line 5"},
      {"no level at all", "<?xml version=\"1.0\"?>\n<Levels/>\n", "Error: <Levels> holds no element",
       "<Levels> in \"VmLevels.xml\", line 2"},
  };
  for (const auto& row : rows) {
    _folder.Write("VmLevels.xml", row.file);
    // The line number within LevelFile.cpp is matched by [0-9]+ outside Pattern, so the test still
    // passes when code moves in that source file.
    EXPECT_EXIT(Build(), ::testing::ExitedWithCode(1),
                testsupport::Pattern(row.report + "\n\ngame/match3/LevelFile.cpp, line ") + "[0-9]+" +
                    testsupport::Pattern("\nWhile reading " + row.place + "\n"))
        << row.what;
  }
}

TEST_F(FieldLevelTest, ALevelOfFifteenColumnsAndThirteenLinesFillsTheWholeGrid) {
  // Twelve lines and the one added below make 13, and with 15 columns both sizes are the largest
  // allowed; the test above has 16 columns and 14 lines refused.
  Rows lines(12, std::string(15, 'A'));
  lines.push_back(std::string(15, 'd'));
  WriteLevels({{"only", 60, lines}});
  LevelField& field = Build();
  EXPECT_EQ(field._sizeX, 15);
  EXPECT_EQ(field._sizeY, 13);
}

TEST_F(FieldLevelTest, AnIdTheLevelFileDoesNotHoldEndsTheProgram) {
  LevelField& field = Build();
  // Only an empty id falls back to the first level; one that is given but not found is an error,
  // and the assertion ends the program.
  std::string id = "no such level";
  EXPECT_EXIT(field.LoadLevel(id), ::testing::ExitedWithCode(1), "Assertion failed: levelXml != NULL");
}

}  // namespace
