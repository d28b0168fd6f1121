// End-to-end runs of a whole match-three level: played to a win by drags chosen from the saved field, and lost when its time runs out.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "GameRunFixture.h"
#include "MatchThreeStatisticPictures.h"
#include "SamplePictures.h"
#include "core/Float.h"

namespace {

using gamerun::SKIP_SPLASH;

// The field's cells are 44 pixels square, laid around game (330, 300); its row 0 is the top one.
constexpr int CELL = 44;
constexpr int CENTER_X = 330;
constexpr int CENTER_Y = 300;
constexpr int LARGEST_CHIP_COLOR = 8;
// Runs of the game before the level counts as not won.
constexpr int MOST_RUNS = 60;
// The level's seconds left below which a run of the test starts with this many left.
constexpr float SPARE_TIME = 40.0f;

struct Cell {
  int color = -2;
  int paint = 0;
  int locks = 0;
  int bonus = 0;
};

// A saved field's cells, as cells[row][column].
using Cells = std::vector<std::vector<Cell>>;

struct Move {
  int column = 0, row = 0, dx = 0, dy = 0;  // the cell pressed and the direction of the drag
  int painted = 0;                          // painted cells that the runs it makes cover
  int stirred = 0;                          // cleared cells under painted ones, whose chips then fall
};

std::string Attribute(const std::string& element, const std::string& name) {
  const size_t begin = element.find(" " + name + "=\"");
  if (begin == std::string::npos) {
    return std::string();
  }
  const size_t start = begin + name.size() + 3;
  return element.substr(start, element.find('"', start) - start);
}

int IntAttribute(const std::string& element, const std::string& name, int otherwise) {
  const std::string text = Attribute(element, name);
  return text.empty() ? otherwise : std::stoi(text);
}

Cells ReadCells(const std::string& field) {
  Cells cells;
  for (size_t line = field.find("<Line>"); line != std::string::npos; line = field.find("<Line>", line + 1)) {
    const size_t lineEnd = field.find("</Line>", line);
    std::vector<Cell> row;
    for (size_t at = field.find("<Cell ", line); at != std::string::npos && at < lineEnd;
         at = field.find("<Cell ", at + 1)) {
      const std::string tag = field.substr(at, field.find('>', at) - at);
      Cell cell;
      cell.color = IntAttribute(tag, "color", -2);
      cell.paint = IntAttribute(tag, "painted", 0);
      cell.locks = IntAttribute(tag, "locked", 0);
      cell.bonus = IntAttribute(tag, "bonus", 0);
      row.push_back(cell);
    }
    cells.push_back(row);
  }
  return cells;
}

bool IsChip(const Cells& cells, int column, int row) {
  return row >= 0 && row < static_cast<int>(cells.size()) && column >= 0 &&
         column < static_cast<int>(cells[static_cast<size_t>(row)].size()) &&
         cells[static_cast<size_t>(row)][static_cast<size_t>(column)].color >= 0 &&
         cells[static_cast<size_t>(row)][static_cast<size_t>(column)].color <= LARGEST_CHIP_COLOR &&
         cells[static_cast<size_t>(row)][static_cast<size_t>(column)].bonus == 0;
}

const Cell& At(const Cells& cells, int column, int row) {
  return cells[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

int PaintLeft(const Cells& cells) {
  int painted = 0;
  for (const std::vector<Cell>& row : cells) {
    for (const Cell& cell : row) {
      painted += cell.color != -2 && cell.paint > 0 ? 1 : 0;
    }
  }
  return painted;
}

// Marks the run of three or more through (column, row) along (dx, dy) in covered; true when there is one.
bool MarkRun(const Cells& cells, int column, int row, int dx, int dy, std::vector<std::vector<bool>>& covered) {
  const int color = At(cells, column, row).color;
  int first = 0, last = 0;
  while (IsChip(cells, column + (first - 1) * dx, row + (first - 1) * dy) &&
         At(cells, column + (first - 1) * dx, row + (first - 1) * dy).color == color) {
    --first;
  }
  while (IsChip(cells, column + (last + 1) * dx, row + (last + 1) * dy) &&
         At(cells, column + (last + 1) * dx, row + (last + 1) * dy).color == color) {
    ++last;
  }
  if (last - first + 1 < 3) {
    return false;
  }
  for (int k = first; k <= last; ++k) {
    covered[static_cast<size_t>(row + k * dy)][static_cast<size_t>(column + k * dx)] = true;
  }
  return true;
}

// The swap of unlocked plain chips that makes a run covering the most painted cells, else the one
// that brings new chips down onto the most of them; painted = -1 when no swap makes a run.
Move ChooseMove(const Cells& cells) {
  Move best;
  best.painted = -1;
  for (int row = 0; row < static_cast<int>(cells.size()); ++row) {
    for (int column = 0; column < static_cast<int>(cells[static_cast<size_t>(row)].size()); ++column) {
      for (const auto& step : {std::pair<int, int>(1, 0), std::pair<int, int>(0, 1)}) {
        const int otherColumn = column + step.first;
        const int otherRow = row + step.second;
        if (!IsChip(cells, column, row) || !IsChip(cells, otherColumn, otherRow) ||
            At(cells, column, row).locks > 0 || At(cells, otherColumn, otherRow).locks > 0 ||
            At(cells, column, row).color == At(cells, otherColumn, otherRow).color) {
          continue;
        }
        Cells swapped = cells;
        std::swap(swapped[static_cast<size_t>(row)][static_cast<size_t>(column)].color,
                  swapped[static_cast<size_t>(otherRow)][static_cast<size_t>(otherColumn)].color);
        std::vector<std::vector<bool>> covered(cells.size());
        for (size_t r = 0; r < cells.size(); ++r) {
          covered[r].assign(cells[r].size(), false);
        }
        bool makesRun = false;
        for (const auto& end : {std::pair<int, int>(column, row), std::pair<int, int>(otherColumn, otherRow)}) {
          makesRun = MarkRun(swapped, end.first, end.second, 1, 0, covered) || makesRun;
          makesRun = MarkRun(swapped, end.first, end.second, 0, 1, covered) || makesRun;
        }
        if (!makesRun) {
          continue;
        }
        int painted = 0, stirred = 0;
        for (size_t r = 0; r < cells.size(); ++r) {
          for (size_t c = 0; c < cells[r].size(); ++c) {
            painted += covered[r][c] && cells[r][c].paint > 0 ? 1 : 0;
            for (size_t above = 0; covered[r][c] && above <= r; ++above) {
              stirred += cells[above][c].color != -2 && cells[above][c].paint > 0 ? 1 : 0;
            }
          }
        }
        if (painted > best.painted || (painted == best.painted && stirred > best.stirred)) {
          best = Move{column, row, step.first, step.second, painted, stirred};
        }
      }
    }
  }
  return best;
}

std::string Waits(int frame, int count, int milliseconds) {
  std::string lines;
  for (int k = 0; k < count; ++k) {
    lines += std::to_string(frame + k) + " wait " + std::to_string(milliseconds) + "\n";
  }
  return lines;
}

class MatchThreeWinEndToEndTest : public gamerun::GameRunTest {
 protected:
  // The first screen's link "Match three"; the screen's own pictures load when it first opens, one
  // frame each, then its field starts.
  static std::string OpenField() { return std::string(SKIP_SPLASH) + gamerun::ClickAt(40, 400, 192); }
  static int OpenedFrame() {
    return 42 + gamerun::ListFrames("match3_field.xml") + gamerun::ListFrames("match3_statistics.xml") + 20;
  }

  std::string Storage() { return testsupport::ReadWholeFile(GameFile("Storage.xml")); }
  void WriteStorage(const std::string& text) { _home.Write(GAME_FOLDER_IN_HOME + "Storage.xml", text); }

  // The stored value of the active player's variable; empty when there is none.
  std::string Saved(const std::string& name) { return Attribute(VariableTag(Storage(), name), "value"); }
  static std::string VariableTag(const std::string& storage, const std::string& name) {
    const size_t at = storage.find("<Variable name=\"" + name + "\" ");
    return at == std::string::npos ? std::string() : storage.substr(at, storage.find('>', at) - at);
  }
  // The player's stored "Game field" element.
  std::string SavedField() {
    const std::string storage = Storage();
    const size_t begin = storage.find("<Field");
    const size_t end = storage.find("</Field>", begin);
    return begin == std::string::npos || end == std::string::npos ? std::string()
                                                                   : storage.substr(begin, end + 8 - begin);
  }

  // Runs the game to open the field and leave it after a while, so that the level in progress is
  // saved; then switches the field's hint bubbles off for the player, since an open bubble pauses it.
  void StartLevel() {
    SeedDataFolder(false);
    const int opened = OpenedFrame();
    ASSERT_EQ(RunGame(Driven(OpenField() + Waits(opened, 20, 100), opened + 25)), 0) << Log();
    std::string storage = Storage();
    const size_t money = storage.find("<Variable name=\"Money\" ");
    ASSERT_NE(money, std::string::npos) << storage;
    storage.insert(money, "<Variable name=\"Show game field hints\" type=\"bool\" value=\"false\"/>");
    WriteStorage(storage);
    ASSERT_EQ(Attribute(SavedField(), "levelName"), "1") << Storage();
  }

  static int WindowX(const Cells& cells, int column) {
    return CENTER_X - static_cast<int>(cells[0].size()) * CELL / 2 + CELL * column + CELL / 2;
  }
  static int WindowY(const Cells& cells, int row) {
    const int rows = static_cast<int>(cells.size());
    return 599 - (CENTER_Y - rows * CELL / 2 + CELL * (rows - 1 - row) + CELL / 2);
  }

  // Sets the saved level's time left.
  void SetTimeLeft(float seconds) {
    std::string storage = Storage();
    const std::string head = "levelTimeCounter=\"";
    const size_t at = storage.find(head);
    ASSERT_NE(at, std::string::npos) << storage;
    const size_t start = at + head.size();
    storage.replace(start, storage.find('"', start) - start, Float::ToString(seconds));
    WriteStorage(storage);
    ASSERT_EQ(Float::Parse(Attribute(SavedField(), "levelTimeCounter")), seconds);
  }

  // Runs the game to open the field, wait the given tenths of a second and leave it.
  void OpenAndLeave(int tenths) {
    const int opened = OpenedFrame();
    ASSERT_EQ(RunGame(Driven(OpenField() + Waits(opened, tenths, 100), opened + tenths + 3)), 0) << Log();
  }

  // Plays the saved first level to its win, a drag per run; the run that wins shows the statistics
  // and captures them to "statistics.ppm", and clicks through them when clickThrough is set. The
  // statistics' waits follow the drag once little paint is left; a run that wins without them is played
  // again from the storage before it, with them. Returns the "Money" the player had before.
  void PlayToWin(bool clickThrough, int& moneyBefore) {
    moneyBefore = std::stoi(Saved("Money"));
    ASSERT_EQ(Saved("LevelNumber"), "1");
    bool alwaysStatistics = false;
    for (int run = 0; run < MOST_RUNS; ++run) {
      const std::string before = Storage();
      const Cells cells = ReadCells(SavedField());
      ASSERT_FALSE(cells.empty()) << "the level in progress was saved\n" << before;
      const Move move = ChooseMove(cells);
      ASSERT_GE(move.painted, 0) << "no swap makes a run\n" << SavedField();
      const bool withStatistics = alwaysStatistics || PaintLeft(cells) <= move.painted;
      // Each run's drag and cascades use the level's time, its start none: the many runs get back the
      // time of a player who makes the same moves without stops.
      if (Float::Parse(Attribute(SavedField(), "levelTimeCounter")) < SPARE_TIME) {
        SetTimeLeft(SPARE_TIME);
      }

      int frame = OpenedFrame();
      std::string drive = OpenField() + Waits(frame, 10, 100);
      frame += 10;
      const int x = WindowX(cells, move.column);
      const int y = WindowY(cells, move.row);
      drive += std::to_string(frame) + " move " + std::to_string(x) + " " + std::to_string(y) + "\n" +
               std::to_string(frame + 1) + " down left\n" + std::to_string(frame + 2) + " move " +
               std::to_string(x + 12 * move.dx) + " " + std::to_string(y + 12 * move.dy) + "\n" +
               std::to_string(frame + 3) + " up left\n";
      frame += 4;
      // The swap, its runs, the refill and the cascades.
      drive += Waits(frame, 20, 100);
      frame += 20;
      std::map<std::string, std::string> capture;
      if (withStatistics) {
        // The banner drops in and settles, and the results fly in.
        drive += Waits(frame, 50, 100);
        frame += 50;
        capture["QUENBOR_CAPTURE"] = std::to_string(frame) + ":" + _home.File("statistics.ppm");
        if (clickThrough) {
          // A click hurries the results along, the next one leaves them for the next level. The clicks
          // fall below the field.
          drive += gamerun::ClickAt(frame + 1, 400, 560) + Waits(frame + 4, 10, 100);
          frame += 14;
          drive += gamerun::ClickAt(frame, 400, 560) + Waits(frame + 3, 20, 100);
          frame += 23;
        }
      }
      std::map<std::string, std::string> settings = Driven(drive, frame + 3);
      settings.insert(capture.begin(), capture.end());
      ASSERT_EQ(RunGame(settings), 0) << Log();
      ASSERT_EQ(Log().find("ERROR"), std::string::npos) << Log();
      ASSERT_EQ(Log().find("Assertion"), std::string::npos) << Log();
      if (Saved("LevelNumber") == "1") {
        continue;
      }
      if (withStatistics) {
        return;
      }
      WriteStorage(before);
      alwaysStatistics = true;
    }
    FAIL() << "the first level was not won in " << MOST_RUNS << " runs\n" << SavedField();
  }

  // Expects the level's results, and the money they paid, in the storage.
  void ExpectWinSettled(int moneyBefore) {
    // The results flew their tiles' money away: the screen ran its stages.
    EXPECT_EQ(Saved("TilesLevelMoney"), "");
    EXPECT_EQ(Saved("LevelNumber"), "2");
    EXPECT_EQ(Saved("Levels lost"), "0");
    const int levelMoney = std::stoi(Saved("Level money"));
    EXPECT_GT(levelMoney, 0);
    EXPECT_EQ(std::stoi(Saved("Money")), moneyBefore + levelMoney);
  }

  const std::string GAME_FOLDER_IN_HOME = gamerun::GAME_FOLDER.substr(1);
};

// Where the statistics' banner shows its middle stripe once it has settled, in window coordinates:
// its centre stands at game (400, 500).
constexpr int BANNER_STRIPE_X = 300;
constexpr int BANNER_STRIPE_Y = 599 - 500;

TEST_F(MatchThreeWinEndToEndTest, SwapsOverThePaintWinTheFirstLevelWithItsStatisticsAndTheNextStartFollows) {
  StartLevel();
  int moneyBefore = 0;
  if (!HasFatalFailure()) {
    PlayToWin(false, moneyBefore);
  }
  if (HasFatalFailure()) {
    return;
  }
  const gamerun::Frame statistics = Capture("statistics");
  if (!statistics.rgb.empty()) {
    const std::vector<int> stripe = statistics.At(BANNER_STRIPE_X, BANNER_STRIPE_Y);
    EXPECT_TRUE(gamerun::Near(stripe, gamerun::Rgb(samples::STATISTIC_BANNER_STRIPE_COLOR), 40))
        << stripe[0] << " " << stripe[1] << " " << stripe[2];
  }
  ExpectWinSettled(moneyBefore);
  // The game left on the results keeps the next level to start.
  EXPECT_NE(SavedField().find("<level name=\"2\""), std::string::npos) << SavedField();

  OpenAndLeave(20);
  const std::string field = SavedField();
  EXPECT_EQ(Attribute(field, "levelName"), "2") << field;
  EXPECT_FALSE(ReadCells(field).empty()) << field;
  EXPECT_EQ(Saved("LevelNumber"), "2");
}

// The results' last click builds the screen anew for the next level, through a blank screen that lets
// the old one go first.
TEST_F(MatchThreeWinEndToEndTest, ClickingThroughTheStatisticsStartsTheNextLevel) {
  StartLevel();
  int moneyBefore = 0;
  if (!HasFatalFailure()) {
    PlayToWin(true, moneyBefore);
  }
  if (HasFatalFailure()) {
    return;
  }
  ExpectWinSettled(moneyBefore);
  const std::string field = SavedField();
  EXPECT_EQ(Attribute(field, "levelName"), "2") << field;
  EXPECT_FALSE(ReadCells(field).empty()) << field;
}

// The time-out dialog's panel (320 x 160 from game (240, 220)) left of its text, and its button
// "Again" (120 x 40 from (340, 240) in game coordinates), in window coordinates.
constexpr int DIALOG_PANEL_X = 260;
constexpr int DIALOG_PANEL_Y = 599 - 370;
constexpr int AGAIN_X = 400;
constexpr int AGAIN_Y = 599 - 260;

// Drive lines that resume the field, press a cell so that its timer runs, and wait three seconds, for a
// level with a second left; frame is where the dialog stands, then.
std::string RunOutOfTime(int& frame) {
  frame = 42 + gamerun::ListFrames("match3_field.xml") + gamerun::ListFrames("match3_statistics.xml") + 20;
  std::string drive = std::string(SKIP_SPLASH) + gamerun::ClickAt(40, 400, 192) + Waits(frame, 10, 100);
  frame += 10;
  drive += gamerun::ClickAt(frame, CENTER_X, 599 - CENTER_Y) + Waits(frame + 3, 30, 100);
  frame += 33;
  return drive;
}

TEST_F(MatchThreeWinEndToEndTest, ALevelWhoseTimeRunsOutShowsItsDialogIsLostOnceAndStartsAgain) {
  StartLevel();
  if (!HasFatalFailure()) {
    SetTimeLeft(1.0f);
  }
  if (HasFatalFailure()) {
    return;
  }
  const float multiplier = Saved("Time Multiplier").empty() ? 0.0f : Float::Parse(Saved("Time Multiplier"));
  int frame = 0;
  const std::string drive = RunOutOfTime(frame);
  std::map<std::string, std::string> settings = Driven(drive + Waits(frame, 5, 100), frame + 8);
  settings["QUENBOR_CAPTURE"] = std::to_string(frame) + ":" + _home.File("out_of_time.ppm");
  ASSERT_EQ(RunGame(settings), 0) << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();
  EXPECT_EQ(Log().find("Assertion"), std::string::npos) << Log();

  const gamerun::Frame dialog = Capture("out_of_time");
  if (!dialog.rgb.empty()) {
    const std::vector<int> panel = dialog.At(DIALOG_PANEL_X, DIALOG_PANEL_Y);
    EXPECT_TRUE(gamerun::Near(panel, gamerun::Rgb(samples::DIALOG_PANEL_COLOR), 40))
        << panel[0] << " " << panel[1] << " " << panel[2];
  }
  EXPECT_EQ(Saved("Levels lost"), "1");
  EXPECT_EQ(Float::Parse(Saved("Time Multiplier")), multiplier - 1.0f);
  EXPECT_EQ(Saved("LevelNumber"), "1");
  EXPECT_NE(SavedField().find("<level name=\"1\""), std::string::npos) << "the lost level is to be played again\n"
                                                                        << SavedField();

  // The next start plays the same level afresh, with its whole time; the loss was booked once.
  OpenAndLeave(20);
  const std::string field = SavedField();
  EXPECT_EQ(Attribute(field, "levelName"), "1") << field;
  EXPECT_FALSE(ReadCells(field).empty()) << field;
  EXPECT_GT(Float::Parse(Attribute(field, "levelTimeCounter")), 10.0f) << field;
  EXPECT_EQ(Saved("Levels lost"), "1");
  EXPECT_EQ(Float::Parse(Saved("Time Multiplier")), multiplier - 1.0f);
}

// The dialog's "Again" rebuilds the screen for the same level; see the statistics' click above.
TEST_F(MatchThreeWinEndToEndTest, TheTimeOutDialogsAgainPlaysTheLevelAgain) {
  StartLevel();
  if (!HasFatalFailure()) {
    SetTimeLeft(1.0f);
  }
  if (HasFatalFailure()) {
    return;
  }
  int frame = 0;
  std::string drive = RunOutOfTime(frame);
  drive += gamerun::ClickAt(frame + 1, AGAIN_X, AGAIN_Y) + Waits(frame + 4, 20, 100);
  ASSERT_EQ(RunGame(Driven(drive, frame + 27)), 0) << Log();
  EXPECT_EQ(Saved("Levels lost"), "1");
  const std::string field = SavedField();
  EXPECT_EQ(Attribute(field, "levelName"), "1") << field;
  EXPECT_FALSE(ReadCells(field).empty()) << field;
  EXPECT_GT(Float::Parse(Attribute(field, "levelTimeCounter")), 10.0f) << field;
}

}  // namespace
