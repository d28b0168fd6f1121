// The field under the player's mouse and keys: selection, drags, clicks, double clicks, hover, the right button, the first press and the developer keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "FieldInputFixture.h"
#include "FieldLevelFixture.h"
#include "support/FailureCapture.h"

namespace {

using inputtest::FieldInputTest;
using inputtest::InputField;
using inputtest::InputPlayed;

using inputtest::GRID;
// Column 1 of the field at x 100 has its centre at x 166: 166 / 4 - 100, truncated.
const int COLUMN_1_PAN = -58;

class FieldMouseTest : public FieldInputTest {
 protected:
  ~FieldMouseTest() noexcept override {}
  void SetUp() override {
    // The base builds the field, so Field() can be used only after this call.
    FieldInputTest::SetUp();
    Field().SetGrid(GRID);
    // The four colours that GRID is drawn with.
    Field()._chips = {0, 1, 2, 3};
  }
  std::vector<Point> Selection() { return Field()._selection; }
};

// Pressing the middle chip (1, 1) and dragging: one cell length towards the pointer is aimed at once
// the pointer is CHANGE_CELL_D pixels away, so 8 pixels already choose the neighbour.
TEST_F(FieldMouseTest, ADragOfEightPixelsSwapsWithTheNeighbourInItsDirectionAndADiagonalDragNothing) {
  struct Row {
    const char* what;
    int dx, dy;  // screen pixels, y up
    std::vector<std::string> colours;
    std::vector<Point> selection;
  };
  // Row 0 is the top row, so a drag up from (1, 1) swaps with (1, 0): the 2 goes up and the 1
  // comes down, giving "0223" over "1130". A drag that stops short or aims at a diagonal leaves
  // just the pressed cell selected.
  const Row rows[] = {
      {"7 px right", 7, 0, GRID, {Point(1, 1)}},
      {"8 px right", 8, 0, {"0123", "1320", "2301"}, {Point(1, 1), Point(2, 1)}},
      {"8 px left", -8, 0, {"0123", "2130", "2301"}, {Point(1, 1), Point(0, 1)}},
      {"8 px up", 0, 8, {"0223", "1130", "2301"}, {Point(1, 1), Point(1, 0)}},
      {"8 px down", 0, -8, {"0123", "1330", "2201"}, {Point(1, 1), Point(1, 2)}},
      {"(30, 30) aims at the diagonal neighbour", 30, 30, GRID, {Point(1, 1)}},
  };
  for (const Row& row : rows) {
    Field().SetGrid(GRID);
    // A chip still selected from the row before would be deselected by the press instead of
    // starting a swap.
    Field()._selection.clear();
    TakePlayed();
    Drag(Centre(1, 1), row.dx, row.dy);
    EXPECT_EQ(Field().Colours(), row.colours) << row.what;
    EXPECT_EQ(Selection(), row.selection) << row.what;
    // After a swap the selection keeps both cells, the pressed one first, so its size tells the
    // two outcomes apart.
    const bool swapped = row.selection.size() == 2;
    const std::vector<std::string> expected =
        swapped ? std::vector<std::string>{"item_click", "item_move"} : std::vector<std::string>{"item_click"};
    EXPECT_EQ(TakePlayedNames(), expected) << row.what;
    if (swapped) {
      // The colours have already changed places in the grid while both pieces are still
      // travelling; no time passes in this test.
      EXPECT_TRUE(Field().Piece(1, 1).IsMoving()) << row.what;
      EXPECT_TRUE(Field().Piece(row.selection[1].x, row.selection[1].y).IsMoving()) << row.what;
    }
    // The release ends the drag and gives the mouse back in every row, whether or not there was a
    // swap.
    EXPECT_FALSE(Field()._isInDragging) << row.what;
    EXPECT_FALSE(Root().IsMouseCaptured()) << row.what;
  }
}

TEST_F(FieldMouseTest, ClicksSelectDeselectAndSwapNeighboursButNeverLockedOrEmptyCells) {
  struct Row {
    const char* what;
    std::function<void(InputField&)> prepare;
    std::vector<Point> clicks;
    bool dragRightAfter;  // one more press on the last cell, dragged 8 px right
    std::vector<std::string> colours;
    std::vector<Point> selection;
  };
  const auto nothing = [](InputField&) {};
  // Colour -1 is the empty cell, printed as '.', which is why a prepared row reads "12.0". A
  // refused neighbour leaves the first selection where it was, at (1, 1).
  const Row rows[] = {
      {"one click selects", nothing, {Point(1, 1)}, false, GRID, {Point(1, 1)}},
      {"then the right neighbour swaps", nothing, {Point(1, 1), Point(2, 1)}, false,
       {"0123", "1320", "2301"}, {Point(1, 1), Point(2, 1)}},
      {"a cell two away becomes the selection", nothing, {Point(1, 1), Point(3, 1)}, false, GRID, {Point(3, 1)}},
      {"the selected cell again deselects", nothing, {Point(1, 1), Point(1, 1)}, false, GRID, {}},
      {"a drag from the selected cell deselects and swaps nothing", nothing, {Point(1, 1)}, true, GRID, {}},
      {"a locked neighbour is not swapped", [](InputField& f) { f.Cell(2, 1)._locks = 1; },
       {Point(1, 1), Point(2, 1)}, false, GRID, {Point(1, 1)}},
      {"a locked chip is not selected", [](InputField& f) { f.Cell(2, 1)._locks = 1; }, {Point(2, 1)}, false, GRID, {}},
      {"an empty cell is neither selected", [](InputField& f) { f.Cell(2, 1)._color = -1; }, {Point(2, 1)}, false,
       {"0123", "12.0", "2301"}, {}},
      {"nor swapped into", [](InputField& f) { f.Cell(2, 1)._color = -1; }, {Point(1, 1), Point(2, 1)}, false,
       {"0123", "12.0", "2301"}, {Point(1, 1)}},
  };
  for (const Row& row : rows) {
    Field().SetGrid(GRID);
    Field()._selection.clear();
    // Runs after SetGrid because it edits single cells of the freshly drawn grid.
    row.prepare(Field());
    for (const Point& cell : row.clicks) {
      Click(Centre(cell.x, cell.y));
    }
    if (row.dragRightAfter) {
      // The press falls on the chip the click selected and deselects it, so the 8 pixels that
      // follow have no selected chip to swap.
      Drag(Centre(row.clicks.back().x, row.clicks.back().y), 8, 0);
    }
    EXPECT_EQ(Field().Colours(), row.colours) << row.what;
    EXPECT_EQ(Selection(), row.selection) << row.what;
    // One selected cell means a chip waiting for its partner, and its pulse keeps the piece busy.
    if (row.selection.size() == 1) {
      EXPECT_TRUE(Field().Piece(row.selection[0].x, row.selection[0].y).IsBusy()) << row.what << ": the pulse";
    }
  }
}

TEST_F(FieldMouseTest, ADoubleClickFiresAFireCrackerButNotALightning) {
  for (int kind : {1, 5}) {
    Field().SetGrid(GRID);
    Field()._selection.clear();
    Field().SetBonus(1, 1, kind);
    // Waves fired by the cracker in the first pass would otherwise be counted against the
    // lightning in the second.
    Field()._explosionWaves.clear();
    TakePlayed();
    const Point at = Centre(1, 1);
    Root().MouseMove(at.x, at.y);
    Root().MouseDown(at.x, at.y);
    Root().MouseUp(at.x, at.y);
    // The second press of a double click arrives as its own event in place of a MouseDown, and is
    // followed by a release like any press.
    Root().MouseDoubleClick(at.x, at.y);
    Root().MouseUp(at.x, at.y);
    const std::vector<std::string> played = TakePlayedNames();
    // The clicks may play samples of their own, so the explosion is searched for among them rather
    // than compared with the whole list.
    const bool fired = std::find(played.begin(), played.end(), "bomb1") != played.end();
    EXPECT_EQ(fired, kind == 1) << kind;
    EXPECT_EQ(Field()._explosionWaves.empty(), kind != 1) << kind;
    EXPECT_TRUE(Field()._selection.empty()) << kind;
    if (kind == 5) {
      EXPECT_EQ(Field().Cell(1, 1)._bonus, 5) << "a lightning fires only by a swap";
    }
  }
}

TEST_F(FieldMouseTest, ADoubleClickJustAboveTheFieldFiresNothingOfTheTopRow) {
  Field().SetBonus(1, 0, 1);
  // The top edge lies at 50 + 3 * 44 = 182, so this point is at y 192, ten pixels above it, and at
  // x 166, still in line with the bonus in column 1.
  const Point above(Centre(1, 0).x, 50 + 3 * 44 + 10);
  TakePlayed();
  Root().MouseMove(above.x, above.y);
  Root().MouseDown(above.x, above.y);
  Root().MouseUp(above.x, above.y);
  Root().MouseDoubleClick(above.x, above.y);
  Root().MouseUp(above.x, above.y);
  // Not even the click sample is played, so the single press before the double click was ignored
  // as well.
  EXPECT_TRUE(TakePlayed().empty());
  EXPECT_TRUE(Field()._explosionWaves.empty());
  EXPECT_EQ(Field().Cell(1, 0)._bonus, 1);
}

TEST_F(FieldMouseTest, TheRightButtonDeselectsAndStopsThePulse) {
  Click(Centre(1, 1));
  // Without a running pulse the last check would pass for no reason.
  ASSERT_TRUE(Field().Piece(1, 1).IsBusy());
  // The point (0, 0) is off the field, which begins at (100, 50): the button works wherever the
  // pointer is.
  Root().RightButtonDown(0, 0);
  EXPECT_TRUE(Field()._selection.empty());
  EXPECT_FALSE(Field().Piece(1, 1).IsBusy());
}

// Hovering over a plain chip plays its idle animation; over a bonus piece, an empty cell, a hole,
// or right of or below the level (where the grid's old cells may still lie) nothing is read.
TEST_F(FieldMouseTest, HoveringShinesPlainChipsOnlyAndNeverReadsBeyondTheLevel) {
  Field().SetGrid({"0123", "1.#0", "2301"});
  Field().SetBonus(3, 1, 2);
  for (int x = 0; x < 4; ++x) {
    for (int y = 0; y < 3; ++y) {
      // A timer below zero means the idle animation is due, so a hover that reads the cell shows
      // itself by changing the timer.
      Field().Cell(x, y)._idleTimer = -1.0f;
    }
  }
  // Old cells of a larger level right of and below this one: chips due for their idle animation.
  for (const Point& outside : {Point(4, 1), Point(1, 3)}) {
    Field().Cell(outside.x, outside.y)._color = 1;
    Field().Cell(outside.x, outside.y)._idleTimer = -1.0f;
  }
  struct Row {
    const char* what;
    Point at;
    Point cell;
    bool shines;
  };
  // The level is four columns by three rows. Its right edge is at 100 + 4 * 44 = 276, so x 286
  // falls in column 4, and its lower edge is at y 50, so y 40 falls in row 3.
  const Row rows[] = {
      {"plain chip", Centre(0, 1), Point(0, 1), true},   {"bonus piece", Centre(3, 1), Point(3, 1), false},
      {"empty cell", Centre(1, 1), Point(1, 1), false},  {"hole", Centre(2, 1), Point(2, 1), false},
      {"right of the level", Point(100 + 4 * 44 + 10, 116), Point(4, 1), false},
      {"below the level", Point(166, 40), Point(1, 3), false},
  };
  for (const Row& row : rows) {
    // An error reported during the move is caught and returned, so the check below can name the
    // row it came from.
    const testsupport::ReportedFailure failure =
        testsupport::CaptureFailure([&] { Root().MouseMove(row.at.x, row.at.y); });
    EXPECT_FALSE(failure.failed) << row.what << ": " << failure.message;
    // The piece is asked only for cells of the level; for the two outside it, the untouched timer
    // is the evidence.
    if (row.cell.x < 4 && row.cell.y < 3) {
      EXPECT_EQ(Field().Piece(row.cell.x, row.cell.y).IsBusy(), row.shines) << row.what;
    }
    EXPECT_EQ(Field().Cell(row.cell.x, row.cell.y)._idleTimer < 0.0f, !row.shines) << row.what;
  }
}

// The first press of a level starts the timer: the bar shows the time left at once, and a level
// without time shows an empty bar instead of dividing by zero.
TEST_F(FieldMouseTest, TheFirstPressEndsTheOpeningAndSetsTheBarToTheTimeLeft) {
  struct Row {
    int levelTime;
    float counter;
    float progress;
  };
  // 30 of 60 seconds left put the bar at 0.5. In the second row 0 / 0 has no value, and the bar is
  // expected at 0.
  for (const Row& row : {Row{60, 30.0f, 0.5f}, Row{0, 0.0f, 0.0f}}) {
    Field()._isLevelJustLoaded = true;
    Field()._levelTime = row.levelTime;
    Field()._levelTimeCounter = row.counter;
    // The opening is caught halfway: the bar still has time to rise, stands at full and an effect
    // is running, so each of the checks below sees a real change.
    Field()._timerRiseLeft = 0.7f;
    Field().Timer().SetProgress(1.0f);
    Field()._fieldEffects.StartEffect("TestEffect");
    TakePlayed();
    Click(Centre(1, 1));
    EXPECT_FLOAT_EQ(Field().Timer().GetProgress(), row.progress) << row.levelTime;
    EXPECT_FALSE(Field()._isLevelJustLoaded) << row.levelTime;
    EXPECT_EQ(Field()._timerRiseLeft, 0.0f) << row.levelTime;
    EXPECT_TRUE(Field()._fieldEffects.GetEffects().back()->finished) << row.levelTime;
    // The pan is 166 / 4 - 100 = 41.5 - 100 = -58.5, cut towards zero to -58; dividing in whole
    // numbers would give -59.
    EXPECT_EQ(TakePlayed(), (std::vector<InputPlayed>{{"item_click", COLUMN_1_PAN}})) << row.levelTime;
    // The second pass presses the same chip, which would be deselected if it were still selected.
    Field()._selection.clear();
  }
}

TEST_F(FieldMouseTest, APausedOrReshufflingFieldIgnoresPressesAndDropsItsDrag) {
  // Both flags go through the same steps by way of a pointer to member: first a click while the
  // flag is set, then a drag during which it is raised.
  for (bool InputField::*flag : {&InputField::_isGamePaused, &InputField::_isReshuffling}) {
    TakePlayed();
    Field().*flag = true;
    Click(Centre(1, 1));
    EXPECT_TRUE(Field()._selection.empty());
    EXPECT_TRUE(TakePlayed().empty());
    Field().*flag = false;
    const Point at = Centre(1, 1);
    Root().MouseMove(at.x, at.y);
    Root().MouseDown(at.x, at.y);
    ASSERT_TRUE(Field()._isInDragging);
    Field().*flag = true;
    // Ten pixels are past the 8 that choose a neighbour, so only the flag keeps this move from
    // swapping.
    Root().MouseMove(at.x + 10, at.y);
    EXPECT_FALSE(Field()._isInDragging);
    EXPECT_EQ(Field().Colours(), GRID);
    Root().MouseUp(at.x + 10, at.y);
    Field().*flag = false;
    Field()._selection.clear();
  }
}

TEST_F(FieldMouseTest, AMoveOrAReleaseWithoutTheCaptureDuringADragEndsTheProgram) {
  Field()._isInDragging = true;
  // GoogleTest runs the statement of a death test in a child process, so _isInDragging is still
  // set here for the next two.
  EXPECT_DEATH(Root().MouseMove(10, 10), "!_isInDragging");
  EXPECT_DEATH(Root().MouseDown(10, 10), "!_isInDragging");
  ObjectSmartPointer<MouseUpEvent> release(new MouseUpEvent(false));
  EXPECT_DEATH(Field().MouseUp(WeakObjectSmartPointer<MouseUpEvent>(release)), "!_isInDragging");
}

TEST_F(FieldMouseTest, SwappingBackPlaysTheWrongSoundAndShowsTheMatchHintOnTheFirstLevelOnly) {
  for (int level : {1, 3}) {
    PermanentStorage::SetLocalInt("LevelNumber", level);
    // The grid is drawn with (1, 1) and (2, 1) already exchanged, so swapping them back has to
    // give GRID.
    Field().SetGrid({"0123", "1320", "2301"});
    // Reset in each pass, since the first level leaves HINT_PAUSE behind and level 3 must be seen
    // to leave the value alone.
    Field()._hintPause = 0.0f;
    Field().SwapBack(1, 1, 2, 1);
    EXPECT_EQ(Field().Colours(), GRID) << level;
    EXPECT_TRUE(Field().Piece(1, 1).IsMoving() && Field().Piece(2, 1).IsMoving()) << level;
    // On the first level the "match" bubble opens with its own sample, played without a pan (-101).
    std::vector<InputPlayed> played{{"item_wrong", COLUMN_1_PAN}};
    if (level == 1) {
      played.push_back({"hint_show", -101});
    }
    EXPECT_EQ(TakePlayed(), played) << level;
    EXPECT_EQ(Field()._hintPause, level == 1 ? Field().HINT_PAUSE : 0.0f) << level;
  }
}

// Developer keys act on the cell under the mouse only while the global "dev" is set.
TEST_F(FieldMouseTest, DeveloperKeysMakeBonusesChangeColoursAndFinishThePaintWhileDevIsSet) {
  struct Row {
    const char* what;
    int key;
    std::vector<std::string> devColours;
    const char* devSample;
  };
  const Row rows[] = {
      {"F1 lightning", 0x70, {"0123", "1e30", "2301"}, "create_bonus"},
      {"F2 black bomb", 0x71, {"0123", "1b30", "2301"}, "create_bonus"},
      {"C next colour", 'C', {"0123", "1330", "2301"}, nullptr},
  };
  for (bool dev : {true, false}) {
    PermanentStorage::SetGlobalBool("dev", dev);
    // Fresh counters for each pass; otherwise what T added while "dev" was set would still be
    // there when it is not.
    Field()._levelScore = ScoreCounter();
    Field()._levelMoney = ScoreCounter();
    for (const Row& row : rows) {
      Field().SetGrid(GRID);
      Root().MouseMove(Centre(1, 1).x, Centre(1, 1).y);
      // Called after the move and before the key, so that only samples caused by the key are
      // compared.
      TakePlayed();
      Key(row.key);
      EXPECT_EQ(Field().Colours(), dev ? row.devColours : GRID) << row.what << ", dev " << dev;
      const std::vector<std::string> expected =
          dev && row.devSample != nullptr ? std::vector<std::string>{row.devSample} : std::vector<std::string>{};
      EXPECT_EQ(TakePlayedNames(), expected) << row.what << ", dev " << dev;
    }
    // One painted cell and a count of 5 give T something to finish: with "dev" set both drop to 0,
    // without it both stay.
    Field().Cell(0, 0)._paint = 2;
    Field()._allPaints = 5;
    Key('T');
    EXPECT_EQ(Field()._allPaints, dev ? 0 : 5) << "dev " << dev;
    EXPECT_EQ(Field().Cell(0, 0)._paint, dev ? 0 : 2) << "dev " << dev;
    EXPECT_EQ(Field()._levelScore.GetScore(), dev ? 4999 : 0) << "dev " << dev;
    EXPECT_EQ(Field()._levelMoney.GetRealScore(), dev ? 99 : 0) << "dev " << dev;
  }
}

// A drag distance of no length would choose a neighbour on the press itself: the tuning file is refused.
class FieldTuningTest : public fieldleveltest::FieldLevelTest {
 protected:
  ~FieldTuningTest() noexcept override {}
};

TEST_F(FieldTuningTest, ADragDistanceOfZeroIsReportedWhenTheFieldReadsItsTuning) {
  std::string ini = testsupport::ReadWholeFile(fieldleveltest::DATA_FOLDER + "/ini.xml");
  const std::string value = "CHANGE_CELL_D=\"8.0\"";
  // Should the sample file write this value differently, the test stops here; replace() would
  // throw on a position of npos.
  ASSERT_NE(ini.find(value), std::string::npos);
  ini.replace(ini.find(value), value.size(), "CHANGE_CELL_D=\"0.0\"");
  _folder.Write("ini.xml", ini);
  const testsupport::ReportedFailure failure = testsupport::CaptureFailure([&] { Build(); });
  ASSERT_TRUE(failure.failed);
  EXPECT_NE(failure.Head().find("CHANGE_CELL_D"), std::string::npos) << failure.message;
}

// Each tuning value of the sample file changed to one its use cannot take: the report names it, its
// value and its rule, at the file's one line.
TEST_F(FieldTuningTest, ATuningValueOutsideTheRuleOfItsUseIsReportedAtItsLineOfTheIniFile) {
  struct Row {
    const char* name;
    const char* value;
    // The end of the message, after "it must be ", compared word for word.
    const char* rule;
  };
  // Some values are written as a decimal and the bits of the float: 0x7F7FFFFF is the largest
  // finite one and 0x00000001 the smallest above zero. The report has to quote the text as it
  // stands in the file, bits included.
  const Row rows[] = {
      {"HINT_PAUSE", "0.0", "between 0.5 and 60"},
      {"HINT_PAUSE", "0.02", "between 0.5 and 60"},
      {"GRAVITY", "-1200.0", "between 100 and 100000"},
      {"GRAVITY", "3.402823e+038/0x7F7FFFFF", "between 100 and 100000"},
      {"HIDE_TIME", "0.0", "between 0.001 and 10"},
      {"HIDE_TIME", "1.401298e-045/0x00000001", "between 0.001 and 10"},
      {"PIECE_SPEED", "3.402823e+038/0x7F7FFFFF", "between 0 and 5000"},
      {"DELTA_SPEED", "-50.0", "between 0 and 5000"},
      {"SOFT", "3.402823e+038/0x7F7FFFFF", "between 0 and 1"},
      {"EXCHANGE_TIME", "0.0", "between 0.001 and 10"},
      {"CHANGE_CELL_D", "3.402823e+038/0x7F7FFFFF", "between 1 and 800"},
      {"TIME_BEFORE_HELP", "-9.0", "between 0 and 86400"},
      {"TIME_FOR_NEXT", "3.402823e+038/0x7F7FFFFF", "between 0 and 86400"},
      {"ONE_EXPLOID_TIME", "1.401298e-045/0x00000001", "between 0.001 and 10"},
      {"TO_LIGHNING_ENOUGH", "0", "1 or more"},
      {"CYCLE_LEVEL", "-2147483648", "1 or more"},
      {"TOO_LITTLE_PIECES", "-1", "0 or more"},
  };
  const std::string sample = testsupport::ReadWholeFile(fieldleveltest::DATA_FOLDER + "/ini.xml");
  for (const Row& row : rows) {
    std::string ini = sample;
    // Points at the first character of the value, behind the name, the equals sign and the quote.
    // If the name is not found, npos wraps round: for "SOFT" the sum is 5, below the 6 that the
    // next check demands to be exceeded.
    const size_t value = ini.find(std::string(row.name) + "=\"") + std::string(row.name).size() + 2;
    ASSERT_GT(value, std::string(row.name).size() + 2) << row.name;
    // Replaces up to the closing quote, which stays. Each row starts from the unchanged sample, so
    // just one value is wrong at a time.
    ini.replace(value, ini.find('"', value) - value, row.value);
    _folder.Write("ini.xml", ini);
    const testsupport::ReportedFailure failure = testsupport::CaptureFailure([&] { Build(); });
    EXPECT_EQ(failure.Head(), std::string("Error: The attribute \"") + row.name + "\" of <ini> is \"" + row.value +
                                  "\": it must be " + row.rule)
        << row.name;
    // The line number follows the layout of the sample file: adding or removing a line above <ini>
    // changes it.
    EXPECT_EQ(failure.Place(), "While reading <ini> in \"ini.xml\", line 6") << row.name;
  }
}

}  // namespace
