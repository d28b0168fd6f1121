// The saved field: a level in progress written cell by cell and read back, the next level after a win or a loss, the restart flag, damaged states and the low-time flag.
#include <algorithm>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SavedFieldFixture.h"
#include "core/DataFolder.h"
#include "support/FailureCapture.h"

namespace {

using savedfieldtest::Cell;
using savedfieldtest::SavedField;
using savedfieldtest::SavedFieldTest;
using CellRows = std::vector<std::vector<Cell>>;

using savedfieldtest::_;
using savedfieldtest::B;

// Four columns, three rows, no run of three: chips, a silver and a golden cell, one and two locks, a
// black bomb, a lightning and a hole.
const CellRows PROGRESS_CELLS = {
    {{0, B, 0, 0, 0}, {0, B, 1, 0, 0}, {1, B, 0, 0, 0}, {0, B, 0, 0, 0}},
    {{1, _, 0, 0, 0}, {2, _, 1, 1, 0}, {20, _, 2, 0, 5}, {3, _, 0, 0, 0}},
    {{NO_CELL, _, 0, 0, 0}, {17, _, 2, 0, 2}, {3, _, 2, 2, 0}, {2, _, 1, 0, 0}},
};

// The level "g" of the file in progress: 42.25 s of 60 left, the bar at 0.7, 150 points and 35 coins,
// the lock hint's bubble up.
SavedField& PutLevelInProgress(SavedField& field) {
  // The name has to be one that SavedLevelTest writes into its level file: the level after it is
  // looked up there when the level is won, and the level itself when it is lost.
  field._levelName = "g";
  field.SetCells(PROGRESS_CELLS);
  field._chips = {0, 1, 2, 3};
  field._levelTime = 60;
  // 42.25 has an exact binary form, so the tests can compare the restored value with EXPECT_EQ and
  // the saved text byte for byte.
  field._levelTimeCounter = 42.25f;
  field._matchCounter = 0;
  field.Timer().SetProgress(0.7f);
  // Both counters are replaced before anything is added. The field may just have restored a score
  // and money of its own, and Add would count on from those.
  field.Score() = ScoreCounter();
  field.Score().Add(150);
  field.Money() = ScoreCounter();
  field.Money().Add(35);
  field.OpenBubble("lock_hint", 212, 388, -30.5f);
  // A field that was just restored has the message "Both" waiting; the empty queue starts the save
  // from a known state without waiting hints.
  field._hintQueue = DelayedMessageQueue();
  return field;
}

// The saved text of that level, byte for byte.
const char* const PROGRESS_TEXT =
    "<Field matchCounter=\"0\" sizeX=\"4\" sizeY=\"3\" levelName=\"g\" levelTime=\"60\" "
    "levelTimeCounter=\"4.225000e+001/0x42290000\" chips=\"0123\">\n"
    "\t<hints message=\"lock_hint\" x=\"212\" y=\"388\" angle=\"-3.050000e+001/0xC1F40000\"/>\n"
    "\t<Line>\n"
    "\t\t<Cell color=\"0\" born=\"true\" painted=\"0\" locked=\"0\" bonus=\"0\"/>\n"
    "\t\t<Cell color=\"0\" born=\"true\" painted=\"1\" locked=\"0\" bonus=\"0\"/>\n"
    "\t\t<Cell color=\"1\" born=\"true\" painted=\"0\" locked=\"0\" bonus=\"0\"/>\n"
    "\t\t<Cell color=\"0\" born=\"true\" painted=\"0\" locked=\"0\" bonus=\"0\"/>\n"
    "\t</Line>\n"
    "\t<Line>\n"
    "\t\t<Cell color=\"1\" born=\"false\" painted=\"0\" locked=\"0\" bonus=\"0\"/>\n"
    "\t\t<Cell color=\"2\" born=\"false\" painted=\"1\" locked=\"1\" bonus=\"0\"/>\n"
    "\t\t<Cell color=\"20\" born=\"false\" painted=\"2\" locked=\"0\" bonus=\"5\"/>\n"
    "\t\t<Cell color=\"3\" born=\"false\" painted=\"0\" locked=\"0\" bonus=\"0\"/>\n"
    "\t</Line>\n"
    "\t<Line>\n"
    "\t\t<Cell color=\"-2\" born=\"false\"/>\n"
    "\t\t<Cell color=\"17\" born=\"false\" painted=\"2\" locked=\"0\" bonus=\"2\"/>\n"
    "\t\t<Cell color=\"3\" born=\"false\" painted=\"2\" locked=\"2\" bonus=\"0\"/>\n"
    "\t\t<Cell color=\"2\" born=\"false\" painted=\"1\" locked=\"0\" bonus=\"0\"/>\n"
    "\t</Line>\n"
    "</Field>";

class SavedLevelTest : public SavedFieldTest {
 protected:
  void SetUp() override {
    SavedFieldTest::SetUp();
    // "g" stands in the middle so that the outcomes can be told apart: a loss leads to "g" again,
    // a win to "last", and a player without a save to "first".
    WriteLevels({{"first", 50, {"AAAA", "aaaa", "ggaa"}},
                 {"g", 60, {"AAAA", "dddd", "aaaa"}},
                 {"last", 70, {"AAAA", "aaaa", "aada"}}});
  }
};

TEST_F(SavedLevelTest, ALevelInProgressIsSavedByteForByteAndReadBackWithItsCellsClocksCountersAndBubble) {
  PermanentStorage::SetLocalFloat("Time Multiplier", 1.5f);
  PermanentStorage::SetLocalInt("Lap Number", 2);
  SavedField& field = PutLevelInProgress(BuildSaved());
  // This call writes the save: the field's text, the score and money beside it, and the flag for
  // the restart or continue dialog. The field itself lives on until the next BuildSaved.
  field.BeforePlayerChange();
  EXPECT_EQ(SavedFieldText(), PROGRESS_TEXT);
  EXPECT_EQ(PermanentStorage::GetLocalInt("levelScore"), 150);
  EXPECT_EQ(PermanentStorage::GetLocalInt("levelMoney"), 35);
  EXPECT_TRUE(PermanentStorage::GetLocalBool("Need restart/continue level dialog"));
  EXPECT_EQ(PermanentStorage::GetLocalFloat("Time Multiplier"), 1.5f) << "an interrupted level leaves the speed";
  EXPECT_EQ(PermanentStorage::GetLocalInt("Lap Number"), 2);

  // The next field (the screen entered again) resumes it.
  SavedField& resumed = BuildSaved();
  EXPECT_EQ(resumed._levelName, "g");
  EXPECT_EQ(resumed.Cells(), PROGRESS_CELLS);
  // Derived from the cells, as the save holds no such counts: six cells have a paint of 1 or 2,
  // and all six count as silver. The three with paint 2 make the golden count below.
  EXPECT_EQ(resumed._allPaints, 6);
  EXPECT_EQ(resumed._silverCount, 6);
  EXPECT_EQ(resumed._goldenCount, 3);
  EXPECT_EQ(resumed._chips, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(resumed._levelTime, 60);
  EXPECT_EQ(resumed._levelTimeCounter, 42.25f);
  EXPECT_EQ(resumed._matchCounter, 0);
  EXPECT_EQ(resumed.Score().GetScore(), 150);
  EXPECT_EQ(resumed.Money().GetRealScore(), 35);
  EXPECT_EQ(PermanentStorage::GetLocalString("Level score text"), "150");
  EXPECT_EQ(PermanentStorage::GetLocalString("Level money text"), "$35 c");
  EXPECT_EQ(PermanentStorage::GetLocalString("silverCount"), "x6");
  EXPECT_EQ(PermanentStorage::GetLocalString("goldenCount"), "x3");
  // The bubble is not opened by the restore. Its key, arrow and angle are only kept, until
  // ShowRestoredHint brings it up.
  EXPECT_TRUE(resumed._isHintToRestore);
  EXPECT_EQ(resumed._hintKey, "lock_hint");
  EXPECT_EQ(resumed._arrowX, 212);
  EXPECT_EQ(resumed._arrowY, 388);
  EXPECT_EQ(resumed._arrowAngle, -30.5f);
  EXPECT_TRUE(resumed._isFieldReady);
  // 42.25 s are left, well above the 15 s below which a level of 60 s counts as low on time.
  EXPECT_FALSE(resumed._isHurryUpShown);
  EXPECT_TRUE(resumed.IsPieceAnimating(2, 1)) << "the lightning animates again";
  EXPECT_FALSE(resumed.IsPieceAnimating(1, 2)) << "the black bomb stands";
  EXPECT_TRUE(resumed.HasLook(1, 2));
  EXPECT_FALSE(resumed.HasLook(0, 2)) << "a hole has an empty piece";
  // The field is centred on (330, 300): four columns of 44 px are 176 wide, half of which is 88,
  // and three rows are 132 high, half of which is 66.
  EXPECT_EQ(resumed.GetInParentPos(), Point(330 - 88, 300 - 66));

  // Saving the resumed level writes the same text again.
  resumed.OpenBubble("lock_hint", 212, 388, -30.5f);
  resumed.Timer().SetProgress(0.7f);
  resumed.BeforePlayerChange();
  EXPECT_EQ(SavedFieldText(), PROGRESS_TEXT);
}

TEST_F(SavedLevelTest, WithoutABubbleNoHintsAreWrittenAndAnEmptyCellHasNoLocksOrBonus) {
  SavedField& field = PutLevelInProgress(BuildSaved());
  // A grid of one row and two cells, the second one empty but painted. The empty cell is written
  // with its paint yet without locks and bonus, while a hole has its colour and born flag alone.
  field.SetCells({{{0, B, 0, 0, 0}, {EMPTY_CELL, _, 2, 0, 0}}});
  field._chips = {0, 1, 3, 5};
  field._isBubbleOpen = false;
  field.BeforePlayerChange();
  const std::string text = SavedFieldText();
  EXPECT_EQ(text.find("<hints"), std::string::npos);
  EXPECT_NE(text.find("chips=\"0135\""), std::string::npos) << text;
  EXPECT_NE(text.find("<Cell color=\"-1\" born=\"false\" painted=\"2\"/>"), std::string::npos) << text;
}

TEST_F(SavedLevelTest, SavedColoursAreReadOneCharacterEach) {
  SavedField& field = PutLevelInProgress(BuildSaved());
  field._chips = {0, 1, 3, 5};
  field.BeforePlayerChange();
  // "0135" becomes the four colours 0, 1, 3 and 5, not the number 135. The gaps in the list show
  // that the colours themselves are saved and not just how many there are.
  EXPECT_EQ(BuildSaved()._chips, (std::vector<int>{0, 1, 3, 5}));
}

// The first row swaps the 1 and the 0 at the right end of the top row, which turns 0 0 1 0 into 0
// 0 0 1. The last one swaps the 1 and the 0 at the left edge and completes nothing. Whatever the
// swap would have led to, the save shows the grid before it.
TEST_F(SavedLevelTest, ASwapStillOnItsWayIsSavedUndoneAndResumesWithNoRunStanding) {
  struct Row {
    const char* what;
    Point picked;
    Point target;
  };
  const Row rows[] = {
      {"a swap that makes a run of three in the top row", Point(2, 0), Point(3, 0)},
      {"a swap with the lightning", Point(2, 0), Point(2, 1)},
      {"a swap that makes no run", Point(0, 1), Point(0, 0)},
  };
  Sound::soundSystem.LoadSample("item_move", "item_move.wav", 8);
  for (const Row& row : rows) {
    // The level resumed, so that its pieces have their looks, with its bubble up again.
    PutLevelInProgress(BuildSaved()).BeforePlayerChange();
    // The level was saved above and is read back here; the loop needs both steps for every row,
    // because the swap below changes this field's grid.
    SavedField& field = BuildSaved();
    field.OpenBubble("lock_hint", 212, 388, -30.5f);
    field.Timer().SetProgress(0.7f);
    ASSERT_TRUE(field.SelectCell(row.picked.x, row.picked.y)) << row.what;
    field.MovePiece(row.target.x, row.target.y);
    // The grid holds the swapped colours from the moment the swap begins. Without this check the
    // test would also pass for a swap that never started, as nothing would have to be undone.
    ASSERT_NE(field.Cells(), PROGRESS_CELLS) << row.what << ": the swap has begun";
    field.BeforePlayerChange();
    EXPECT_EQ(SavedFieldText(), PROGRESS_TEXT) << row.what;
    EXPECT_EQ(PermanentStorage::GetLocalInt("levelMoney"), 35) << row.what;
    SavedField& resumed = BuildSaved();
    EXPECT_EQ(resumed.Cells(), PROGRESS_CELLS) << row.what;
    // The restore finds no run, so it pays nothing on top of the 35 that were saved.
    EXPECT_EQ(resumed.Money().GetRealScore(), 35) << row.what;
  }
}

TEST_F(SavedLevelTest, ARunThatAFallingPieceCompletedGoesAtTheRestoreAndIsPaidOnce) {
  // The top row's third chip is still falling into the run 0 0 0 that it completes over the silver
  // cell: the field is saved before the landing clears the run.
  Sound::soundSystem.LoadSample("clear_gold", "clear_gold.wav", 8);
  CellRows cells = PROGRESS_CELLS;
  // The top row becomes 0 0 0 3: the third chip completes the run, and the fourth changes from 0
  // to 3 so that the run is three long and not four.
  cells[0][2].color = 0;
  cells[0][3].color = 3;
  SavedField& field = PutLevelInProgress(BuildSaved());
  field.SetCells(cells);
  // The piece starts one row above the field and needs 0.2 s down to row 0. The grid already holds
  // its colour there, although the piece has not landed.
  field.Piece(2, 0).StartMove(field.GetCellX(2), field.GetCellY(-1), field.GetCellX(2), field.GetCellY(0), 1.0f,
                              1.0f, 0.2f, 0, 0.0f, 0.0f, 0.0f);
  field.BeforePlayerChange();
  // Saving does not pay the run. It stays in the saved cells, and its money is still due when the
  // level is resumed.
  EXPECT_EQ(PermanentStorage::GetLocalInt("levelMoney"), 35);

  // The restore clears the run as the landing would have and pays its silver cell and its three chips.
  SavedField& resumed = BuildSaved();
  const CellRows restored = resumed.Cells();
  for (int x = 0; x < 3; ++x) {
    EXPECT_EQ(restored[0][static_cast<size_t>(x)].paint, 0) << x;
  }
  // The run covers one painted cell, the silver one in the second column, which is worth 15. The
  // score below gains 10 for each of the three chips and reaches 180.
  EXPECT_EQ(resumed.Money().GetRealScore(), 35 + 15);
  EXPECT_EQ(resumed.Score().GetRealScore(), 150 + 3 * 10);
  // One of the six painted cells is cleared.
  EXPECT_EQ(resumed._allPaints, 5);

  // Saved and restored again, nothing of it is paid a second time.
  resumed.BeforePlayerChange();
  // The second save holds the cleared grid together with the 50 coins, so this restore finds no
  // run to pay for.
  EXPECT_EQ(BuildSaved().Money().GetRealScore(), 35 + 15);
}

TEST_F(SavedLevelTest, ALevelLeftBeforeItsTimerBarRoseIsSavedInProgress) {
  SavedField& field = BuildSaved();
  EXPECT_EQ(field._levelName, "first");
  // An empty bar alone does not make a loss: the level time still stands here, whereas a level
  // that ran out of time has it at 0 as well.
  field.Timer().SetProgress(0.0f);
  field.BeforePlayerChange();
  EXPECT_TRUE(PermanentStorage::GetLocalBool("Need restart/continue level dialog"));
  // The default of 0 also covers a multiplier that was never stored.
  EXPECT_EQ(PermanentStorage::GetLocalFloatOrDef("Time Multiplier", 0.0f), 0.0f) << "nothing was lost";
}

// After a time-out (the update empties the bar and the level time): the same level again, a
// slower timer once, however often the storage saves before the next level starts.
TEST_F(SavedLevelTest, ALostLevelIsSavedByNameAndSlowsTheTimerOnce) {
  struct Row {
    float before;
    float after;
  };
  // A loss takes 1 from the multiplier, down to -7 at the lowest: 0.5 becomes -0.5 and 7 becomes
  // 6, while -6.5 would reach -7.5 and stops at -7.
  for (const Row& row : {Row{0.5f, -0.5f}, Row{-6.5f, -7.0f}, Row{7.0f, 6.0f}}) {
    PermanentStorage::SetLocalFloat("Time Multiplier", row.before);
    SavedField& field = PutLevelInProgress(BuildSaved());
    // The level time at 0 and the empty bar are the state that a time-out leaves, and the save
    // tells a loss by it. No cells are written then, just the level's name.
    field._levelTime = 0;
    field._levelTimeCounter = -0.05f;
    field.Timer().SetProgress(0.0f);
    field.BeforePlayerChange();
    // The second save must find the loss already counted. Otherwise the first row would end at
    // -1.5 instead of -0.5.
    field.BeforePlayerChange();
    EXPECT_EQ(SavedFieldText(), "<Field>\n\t<level name=\"g\"/>\n</Field>");
    EXPECT_FALSE(PermanentStorage::GetLocalBool("Need restart/continue level dialog"));
    EXPECT_FLOAT_EQ(PermanentStorage::GetLocalFloat("Time Multiplier"), row.after) << row.before;
    // The field restored from it plays the level afresh.
    SavedField& next = BuildSaved();
    EXPECT_EQ(next._levelName, "g");
    EXPECT_EQ(next._levelTime, 60);
    // The saved grid has no paint in the first cell of the second row, so a paint of 1 can only
    // come from the level file.
    EXPECT_EQ(next.Cells()[1][0].paint, 1) << "the file's level, not the saved cells";
    // Starting the lost level again must not slow the timer a second time.
    EXPECT_FLOAT_EQ(PermanentStorage::GetLocalFloat("Time Multiplier"), row.after);
  }
}

TEST_F(SavedLevelTest, ASettledWinIsSavedAsTheNextLevelOnceAndTurnsTheBombHistoryOn) {
  PermanentStorage::SetLocalInt("haveCrakerLastLevelFallIn", 0);
  PermanentStorage::SetLocalInt("haveBlackBombLastLevelDone", -1);
  SavedField& field = PutLevelInProgress(BuildSaved());
  // No paint left together with a level time of 0 stands for a win whose settlement is done. The
  // next test keeps the level time and so gets the settlement as well.
  field._allPaints = -1;
  field._levelTime = 0;
  field.BeforePlayerChange();
  // The second save must not move on again. "last" is the end of the file, so another step would
  // leave it and could count a lap, which the lap number checked below rules out.
  field.BeforePlayerChange();
  EXPECT_EQ(SavedFieldText(), "<Field>\n\t<level name=\"last\"/>\n</Field>") << "not the level after it";
  EXPECT_FALSE(PermanentStorage::GetLocalBool("Need restart/continue level dialog"));
  // The history that stood at 0 is turned on and becomes 1; the one at -1 keeps its value.
  EXPECT_EQ(PermanentStorage::GetLocalInt("haveCrakerLastLevelFallIn"), 1);
  EXPECT_EQ(PermanentStorage::GetLocalInt("haveBlackBombLastLevelDone"), -1);
  EXPECT_EQ(PermanentStorage::GetLocalInt("Lap Number"), 0);
  EXPECT_EQ(BuildSaved()._levelName, "last");
}

TEST_F(SavedLevelTest, AWinTheUpdateHasNotSettledIsSettledBeforeItIsSaved) {
  for (int tank = 1; tank <= 3; ++tank) {
    PermanentStorage::SetLocalString(std::to_string(tank) + " Cup", "None");
  }
  PermanentStorage::SetLocalInt("Money", 100);
  PermanentStorage::SetLocalInt("LevelNumber", 4);
  PermanentStorage::SetLocalInt("Levels lost", 2);
  SavedField& field = PutLevelInProgress(BuildSaved());
  // The paints are gone, but the level time still stands at 60, so the settlement has not run.
  // BeforePlayerChange has to run it first, or the money of the win would be lost with the level.
  field._allPaints = -1;
  field.Timer().SetProgress(0.05f);
  field.BeforePlayerChange();
  // At least the 35 coins collected in the level arrive on top of the 100. The exact sum is
  // checked next, against the "Level money" that the settlement stored.
  EXPECT_GT(PermanentStorage::GetLocalInt("Money"), 100 + 35 - 1) << "the level's money is paid";
  EXPECT_EQ(PermanentStorage::GetLocalInt("Money"), 100 + PermanentStorage::GetLocalInt("Level money"));
  EXPECT_EQ(PermanentStorage::GetLocalInt("LevelNumber"), 5);
  EXPECT_EQ(PermanentStorage::GetLocalInt("Levels lost"), 0);
  EXPECT_FLOAT_EQ(PermanentStorage::GetLocalFloat("Time Multiplier"), -0.3f) << "5 % left on level 4";
  EXPECT_EQ(SavedFieldText(), "<Field>\n\t<level name=\"last\"/>\n</Field>");
  // By now the win is settled, so another save neither pays again nor moves past "last".
  field.BeforePlayerChange();
  EXPECT_EQ(PermanentStorage::GetLocalInt("Money"), 100 + PermanentStorage::GetLocalInt("Level money")) << "once";
}

// The restore of a player change (the field's own receiver takes the message).
TEST_F(SavedLevelTest, RestartLevelHandsTheFieldARestartAndClearsTheFlag) {
  SavedField& field = PutLevelInProgress(BuildSaved());
  field.BeforePlayerChange();
  PermanentStorage::SetLocalBool("Restart level", true);
  // The restore reads the flag, sends the field its "Restart" and clears the flag. SavedField
  // notes messages instead of handling them, so the level itself stays as restored.
  field.AfterPlayerChange();
  EXPECT_EQ(field.messages, std::vector<std::string>{"Restart"});
  EXPECT_FALSE(PermanentStorage::GetLocalBool("Restart level"));
  EXPECT_EQ(field._levelName, "g");
  field.messages.clear();
  field.AfterPlayerChange();
  // The restore's update may deliver the panel's hint ("Both"), but no second restart.
  EXPECT_EQ(std::count(field.messages.begin(), field.messages.end(), "Restart"), 0) << "once";
}

TEST_F(SavedLevelTest, APlayerWithoutASavedFieldStartsAtTheFirstLevel) {
  // Makes sure that no earlier save decides the level, which would leave the test without a
  // meaning.
  EXPECT_FALSE(PermanentStorage::IsLocalNameDefined("Game field"));
  EXPECT_EQ(BuildSaved()._levelName, "first");
}

TEST_F(SavedLevelTest, LittleTimeLeftSetsTheLowTimeFlag) {
  struct Row {
    float left;
    bool low;
  };
  // For a level of 60 s the limit lies at 15 s and is itself not low: 14.75 sets the flag, 15 does
  // not.
  for (const Row& row : {Row{10.0f, true}, Row{14.75f, true}, Row{15.0f, false}, Row{59.0f, false}}) {
    SavedField& field = PutLevelInProgress(BuildSaved());
    field._levelTimeCounter = row.left;
    field.BeforePlayerChange();
    // The flag is not in the saved text. The new field works it out from the time left that it
    // reads.
    EXPECT_EQ(BuildSaved()._isHurryUpShown, row.low) << row.left;
  }
}

// Every row is the progress text with one fault: the restore tells it, naming the attribute or the
// part and what it must be (in the game, at its place in the save), and restores nothing more.
TEST_F(SavedLevelTest, ADamagedOrForeignSavedFieldIsToldInWordsWhenTheFieldReadsIt) {
  // The first occurrence of "from" in the progress text is replaced by "to", and "head" is the
  // start of the failure that the restore has to report.
  struct Row {
    const char* what;
    std::string from;
    std::string to;
    std::string head;
  };
  // The first cell of the second row. It is the only chip of colour 1 that was not born, so its
  // text occurs once in the save and a replacement hits this cell alone.
  const std::string cell = "<Cell color=\"1\" born=\"false\" painted=\"0\" locked=\"0\" bonus=\"0\"/>";
  const std::string field = "Error: The attribute ";
  // This and timeLeft begin with the quote that closes the faulty value, so a row adds just the
  // value in front: "9" and then the rule.
  const std::string colour = "\": it must be -2 (no cell), -1 (empty), a chip's 0 to 8 or a bonus piece's 16 to 20";
  const std::string timeLeft = "\": it must be between 0 and \"levelTime\"";
  const std::string inMemory = " (an element made in memory, read from no file)";
  const std::string unread =
      " was not read; every unread part is marked << and >> in " + Core::dataFolder + "not-visited-marked.xml";
  const std::string progress = PROGRESS_TEXT;
  // The last row is found by its hole, the one cell of colour -2, and reaches up to the closing
  // </Field>. Removing the text leaves two rows, doubling it makes four, against a "sizeY" of 3.
  const size_t lastLineAt = progress.find("\t<Line>\n\t\t<Cell color=\"-2\"");
  const std::string lastLine = progress.substr(lastLineAt, progress.rfind("</Field>") - lastLineAt);
  // Many values lie just past a limit: 16 columns where 15 are allowed, 14 rows for 13, 61 s left
  // of 60, colour 9 after the last chip and 21 after the last bonus. In the row where text and
  // bits disagree, the bits say 42 and the text 42.25.
  const std::vector<Row> rows = {
      {"a missing size", "sizeX=\"4\" ", "", "Error: Required attribute \"sizeX\" of <Field> not found" + inMemory},
      {"too wide", "sizeX=\"4\"", "sizeX=\"16\"", field + "\"sizeX\" of <Field> is \"16\": it must be between 1 and 15"},
      {"too tall", "sizeY=\"3\"", "sizeY=\"14\"", field + "\"sizeY\" of <Field> is \"14\": it must be between 1 and 13"},
      {"no rows", "sizeY=\"3\"", "sizeY=\"0\"", field + "\"sizeY\" of <Field> is \"0\": it must be between 1 and 13"},
      {"the largest size", "sizeX=\"4\"", "sizeX=\"2147483647\"",
       field + "\"sizeX\" of <Field> is \"2147483647\": it must be between 1 and 15"},
      {"a size that is no number", "sizeX=\"4\"", "sizeX=\"4x\"",
       "Error: \"4x\" is not an int: an int is written as an optional \"-\" and digits, without a leading zero, a "
       "plus sign or blanks"},
      {"more time left than the level has", "4.225000e+001/0x42290000", "6.100000e+001/0x42740000",
       field + "\"levelTimeCounter\" of <Field> is \"6.100000e+001/0x42740000" + timeLeft},
      {"negative time left", "4.225000e+001/0x42290000", "-1.000000e+000/0xBF800000",
       field + "\"levelTimeCounter\" of <Field> is \"-1.000000e+000/0xBF800000" + timeLeft},
      {"time left whose text and bits disagree", "4.225000e+001/0x42290000", "4.225000e+001/0x42280000",
       "Error: \"4.225000e+001/0x42280000\" is not a float: its decimal part is not the one of its bits, "
       "4.200000e+001"},
      {"no level time", "levelTime=\"60\"", "levelTime=\"0\"",
       field + "\"levelTime\" of <Field> is \"0\": it must be between 1 and 86400"},
      {"the smallest level time", "levelTime=\"60\"", "levelTime=\"-2147483648\"",
       field + "\"levelTime\" of <Field> is \"-2147483648\": it must be between 1 and 86400"},
      {"a negative match count", "matchCounter=\"0\"", "matchCounter=\"-1\"",
       field + "\"matchCounter\" of <Field> is \"-1\": it must be 0 or more"},
      {"a colour without a chip", "chips=\"0123\"", "chips=\"0193\"",
       field + "\"chips\" of <Field> is \"0193\": it must be one or more of the colours 0 to 8, a digit each"},
      {"no colours", "chips=\"0123\"", "chips=\"\"",
       field + "\"chips\" of <Field> is \"\": it must be one or more of the colours 0 to 8, a digit each"},
      {"a missing row", lastLine, "", "Error: <Field> holds 2 <Line>, fewer than its \"sizeY\" 3"},
      {"a missing cell", cell, "", "Error: <Line> holds 3 <Cell>, fewer than the \"sizeX\" 4 of <Field>"},
      {"a cell's colour", cell, "<Cell color=\"9\" born=\"false\" painted=\"0\" locked=\"0\" bonus=\"0\"/>",
       field + "\"color\" of <Cell> is \"9" + colour},
      {"a bonus colour past the last", cell,
       "<Cell color=\"21\" born=\"false\" painted=\"0\" locked=\"0\" bonus=\"6\"/>", field + "\"color\" of <Cell> is \"21" + colour},
      {"a paint", cell, "<Cell color=\"1\" born=\"false\" painted=\"3\" locked=\"0\" bonus=\"0\"/>",
       field + "\"painted\" of <Cell> is \"3\": it must be between 0 and 2"},
      {"locks", cell, "<Cell color=\"1\" born=\"false\" painted=\"0\" locked=\"3\" bonus=\"0\"/>",
       field + "\"locked\" of <Cell> is \"3\": it must be between 0 and 2"},
      {"a bonus on a chip", cell, "<Cell color=\"1\" born=\"false\" painted=\"0\" locked=\"0\" bonus=\"5\"/>",
       field + "\"bonus\" of <Cell> is \"5\": it must be the kind its colour gives: 0 for a chip, 1 to 5 for the "
               "colours 16 to 20"},
      {"a born flag", cell, "<Cell color=\"1\" born=\"yes\" painted=\"0\" locked=\"0\" bonus=\"0\"/>",
       "Error: \"yes\" is not a bool: a bool is \"true\" or \"false\""},
      {"a chip without locks", cell, "<Cell color=\"1\" born=\"false\" painted=\"0\"/>",
       "Error: Required attribute \"locked\" of <Cell> not found" + inMemory},
      {"a bubble without its angle", " angle=\"-3.050000e+001/0xC1F40000\"", "",
       "Error: Required attribute \"angle\" of <hints> not found" + inMemory},
      {"a bubble's arrow past the coordinates", "x=\"212\"", "x=\"2147483647\"",
       field + "\"x\" of <hints> is \"2147483647\": it must be between -100000 and 100000"},
      {"a bubble's arrow turned by the largest float", "-3.050000e+001/0xC1F40000", "3.402823e+038/0x7F7FFFFF",
       field + "\"angle\" of <hints> is \"3.402823e+038/0x7F7FFFFF\": it must be between -360 and 360"},
      {"a waiting hint the field does not take", "\t<Line>", "\t<waitingHint message=\"Restart\" delay=\"1.0\"/>\n\t<Line>",
       field + "\"message\" of <waitingHint> is \"Restart\": it must be \"timer_hint\", \"eye_hint\", "
               "\"double_hint\", \"lock_hint\", \"double_lock_hint\", \"three_hint\", \"bomb_hint fire_cracker\", "
               "\"bomb_hint black_bomb\", \"bomb_hint dynamit\", \"bomb_hint nuke\" or \"bomb_hint lighting\""},
      {"a waiting hint's delay of the largest float", "\t<Line>",
       "\t<waitingHint message=\"timer_hint\" delay=\"3.402823e+038/0x7F7FFFFF\"/>\n\t<Line>",
       field + "\"delay\" of <waitingHint> is \"3.402823e+038/0x7F7FFFFF\": it must be between 0 and 86400"},
      {"a foreign element", "<Field ", "<Tank ", "Error: The root of the saved game field is <Tank>: it must be <Field>"},
      {"a cell more than its size", cell, cell + "\n\t\t" + cell,
       "Error: <Line> holds 5 <Cell>, more than the \"sizeX\" 4 of <Field>"},
      {"a size smaller than the rows", "sizeX=\"4\"", "sizeX=\"3\"",
       "Error: <Line> holds 4 <Cell>, more than the \"sizeX\" 3 of <Field>"},
      {"a row more than its size", lastLine, lastLine + lastLine,
       "Error: <Field> holds 4 <Line>, more than its \"sizeY\" 3"},
      {"a bag out of place", "\t<Line>", "\t<bag/>\n\t<Line>",
       "Error: <bag> may not stand in <Field>, which holds <hints>, <waitingHint> and <Line>"},
      {"a bag among the cells", cell, cell + "<bag/>", "Error: <bag> may not stand in <Line>, which holds <Cell>"},
      {"a second bubble", "\t<Line>", "\t<hints message=\"timer_hint\" x=\"1\" y=\"1\" angle=\"0.0\"/>\n\t<Line>",
       "Error: The element <hints> is given twice in <Field>"},
      {"an unknown attribute of the field", "chips=\"0123\"", "chips=\"0123\" speed=\"2\"",
       "Error: the attribute \"speed\" of <Field>" + unread},
      {"a paint where no cell is", "<Cell color=\"-2\" born=\"false\"/>",
       "<Cell color=\"-2\" born=\"false\" painted=\"1\"/>", "Error: the attribute \"painted\" of <Cell>" + unread},
  };
  for (const Row& row : rows) {
    std::string text = PROGRESS_TEXT;
    const size_t at = text.find(row.from);
    // A row whose "from" is not in the text would otherwise leave the save undamaged, or fail in
    // replace without saying which row it was.
    ASSERT_NE(at, std::string::npos) << row.what;
    text.replace(at, row.from.size(), row.to);
    // The row changes the opening tag alone. The closing tag, eight characters long, has to
    // follow, or the text would fail to parse before the root's name is looked at.
    if (std::string(row.what) == "a foreign element") {
      text.replace(text.rfind("</Field>"), 8, "</Tank>");
    }
    // The field of the row before is dropped before the text is stored, so that nothing it saves
    // when it goes can replace the damaged text.
    StoreSavedField(text);
    const testsupport::ReportedFailure failure = testsupport::CaptureFailure([&] { BuildSaved(); });
    EXPECT_EQ(failure.Head(), row.head) << row.what;
  }
}

// The field's own hints still waiting when a level is left are saved with it, behind the bubble on show;
// the game panel's message and a lightning's strike are not (the restore sends the one, the other
// belongs to pieces that the saved field has at rest). Resumed, they wait behind the bubble until it
// shows again, and then for as long as they still had to.
TEST_F(SavedLevelTest, HintsWaitingBehindTheBubbleAreSavedWithTheLevelAndWaitForItAgainWhenResumed) {
  SavedField& field = PutLevelInProgress(BuildSaved());
  // Four messages wait, and two of them are hints that get saved: "timer_hint" and "bomb_hint
  // nuke". They keep their order and the delays they still have, 0.5 and 0.65.
  field._hintQueue.Add("Game panel", "Both", 0.0f);
  field._hintQueue.Add("GameField", "timer_hint", 0.5f);
  field._hintQueue.Add("GameField", "Clear cell 1,1", 0.25f);
  field._hintQueue.Add("GameField", "bomb_hint nuke", 0.65f);
  field.BeforePlayerChange();
  const std::string saved = SavedFieldText();
  const std::string bubble = "\t<hints message=\"lock_hint\" x=\"212\" y=\"388\" angle=\"-3.050000e+001/0xC1F40000\"/>\n";
  // The order in the file is fixed as well: the bubble, then the waiting hints, then the rows of
  // cells.
  EXPECT_NE(saved.find(bubble + "\t<waitingHint message=\"timer_hint\" delay=\"5.000000e-001/0x3F000000\"/>\n"
                               "\t<waitingHint message=\"bomb_hint nuke\" delay=\"6.500000e-001/0x3F266666\"/>\n"
                               "\t<Line>\n"),
            std::string::npos)
      << saved;

  SavedField& resumed = BuildSaved();
  ASSERT_TRUE(resumed._isHintToRestore);
  // Only the message that the restore itself sends is in the queue. The two saved hints are held
  // in _hintsBehindBubble, where their delays do not run down yet.
  EXPECT_EQ(resumed.Waiting(), std::vector<std::string>{"GameField: Both 0.000000"}) << "they wait for the bubble";
  ASSERT_EQ(resumed._hintsBehindBubble.size(), 2u);
  // Left again before the bubble showed: the same text, hints and bubble alike.
  resumed.BeforePlayerChange();
  // The bubble has not been shown since the restore, so the save has to take it and its hints from
  // what was kept for later, not from an open bubble and the queue.
  EXPECT_EQ(SavedFieldText(), saved);

  SavedField& shown = BuildSaved();
  // ShowRestoredHint looks the bubble's key up among the loaded hints and fails on one it does not
  // find, so the key has to be there first.
  shown._hintsMap["lock_hint"] = {"Break the lock"};
  PermanentStorage::SetLocalBool("Show game field hints", false);
  shown.ShowRestoredHint();
  EXPECT_FALSE(shown._isHintToRestore);
  // Showing the bubble moves the two hints into the queue, behind "Both" and with their full saved
  // delays, and empties the list that held them.
  EXPECT_EQ(shown.Waiting(), (std::vector<std::string>{"GameField: Both 0.000000", "GameField: timer_hint 0.500000",
                                                      "GameField: bomb_hint nuke 0.650000"}));
  EXPECT_TRUE(shown._hintsBehindBubble.empty());
}

// Without a bubble on show the saved hints wait at once; a save from before the field kept them
// resumes with no hint waiting, as it always did.
TEST_F(SavedLevelTest, SavedHintsWithoutABubbleWaitAtOnceAndASaveWithoutThemResumesAsBefore) {
  SavedField& field = PutLevelInProgress(BuildSaved());
  // With no bubble to wait for, the restore puts the hint straight into the queue, with its whole
  // delay of 2 s.
  field._isBubbleOpen = false;
  field._hintQueue.Add("GameField", "double_hint", 2.0f);
  field.BeforePlayerChange();
  EXPECT_EQ(BuildSaved().Waiting(),
            (std::vector<std::string>{"GameField: Both 0.000000", "GameField: double_hint 2.000000"}));

  // The progress text has a bubble but no <waitingHint>, as a save has that was written without
  // any. Such a save must load, with nothing held back behind the bubble.
  StoreSavedField(PROGRESS_TEXT);
  SavedField& old = BuildSaved();
  EXPECT_EQ(old.Waiting(), std::vector<std::string>{"GameField: Both 0.000000"});
  EXPECT_TRUE(old._hintsBehindBubble.empty());
}

// The bubble's key comes with the save: one that the hint file lacks is told at its place there.
TEST_F(SavedLevelTest, ARestoredBubbleWhoseKeyTheHintFileLacksIsToldAsTheSavesFault) {
  StoreSavedField(PROGRESS_TEXT);
  SavedField& field = BuildSaved();
  // The map holds "lock" but not "lock_hint": the whole key has to match, a shared beginning is
  // not enough.
  field._hintsMap["lock"] = {"Break the lock"};
  // BuildSaved above accepts the save. The key is looked up, and the fault told, when the bubble
  // is to be shown.
  EXPECT_EQ(testsupport::CaptureFailure([&] { field.ShowRestoredHint(); }).Head(),
            "Error: The attribute \"message\" of <hints> is \"lock_hint\": it must be a hint of "
            "\"local\\FieldHints.xml\"");
}

// The time left is a float as any file writes one: a plain decimal reads as well as the exact form.
TEST_F(SavedLevelTest, ATimeLeftWrittenAsAPlainDecimalIsRestored) {
  std::string text = PROGRESS_TEXT;
  // 24 is the length of the exact form with its bits, so the decimal takes the place of the whole
  // value.
  text.replace(text.find("4.225000e+001/0x42290000"), 24, "42.25");
  StoreSavedField(text);
  SavedField& field = BuildSaved();
  EXPECT_EQ(field._levelName, "g");
  EXPECT_EQ(field._levelTimeCounter, 42.25f);
  EXPECT_EQ(field.Cells(), PROGRESS_CELLS);
}

TEST_F(SavedLevelTest, ASavedNextLevelThatTheFileNoLongerHoldsStartsTheFirstLevel) {
  // A name that the file lacks is no error here, unlike a damaged field: the player simply begins
  // again. The second half shows that a name the file does hold is still followed.
  StoreSavedField("<Field><level name=\"gone\"/></Field>");
  EXPECT_EQ(BuildSaved()._levelName, "first");
  StoreSavedField("<Field><level name=\"last\"/></Field>");
  EXPECT_EQ(BuildSaved()._levelName, "last");
}

// The saved name of the level to play next stands alone: anything beside it is told as not read.
TEST_F(SavedLevelTest, ASavedNextLevelWithMoreThanItsNameIsTold) {
  const std::string unread =
      " was not read; every unread part is marked << and >> in " + Core::dataFolder + "not-visited-marked.xml";
  // One extra thing for each place it can stand: an attribute beside the name, an attribute on
  // <Field>, and a second <level>. The name alone would be accepted in all three.
  const struct {
    const char* field;
    std::string head;
  } rows[] = {
      {"<Field><level name=\"g\" time=\"5\"/></Field>", "Error: the attribute \"time\" of <level>" + unread},
      {"<Field sizeX=\"4\"><level name=\"g\"/></Field>", "Error: the attribute \"sizeX\" of <Field>" + unread},
      {"<Field><level name=\"g\"/><level name=\"last\"/></Field>", "Error: the element <level>" + unread},
  };
  for (const auto& row : rows) {
    StoreSavedField(row.field);
    EXPECT_EQ(testsupport::CaptureFailure([&] { BuildSaved(); }).Head(), row.head) << row.field;
  }
}

TEST_F(SavedLevelTest, SavingAndResumingUnderAnotherPlayerKeepsEachPlayersLevel) {
  SavedField& field = PutLevelInProgress(BuildSaved());
  // Creating a player also makes it the active one. The same field object stays: it saves "g" for
  // "Tester" before the change and then loads what the new player has, which is nothing yet.
  PermanentStorage::CreatePlayer("Other");
  EXPECT_EQ(field._levelName, "first") << "a new player starts at the first level";
  PermanentStorage::SetActivePlayer("Tester");
  // The change back stores the other player's level under that player and restores this one, so
  // neither save overwrites the other.
  EXPECT_EQ(field._levelName, "g");
  EXPECT_EQ(field.Cells(), PROGRESS_CELLS);
}

}  // namespace
