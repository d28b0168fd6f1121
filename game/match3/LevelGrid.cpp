// LevelGrid: decoding a level's Lines, the reach of its born cells, the search for a move at its start, and the report of a level that could not be played.
#include "game/match3/LevelGrid.h"

#include "core/DataReports.h"
#include "game/match3/LevelFile.h"

namespace {

// The steps from a cell to the neighbours it may swap with, and the two directions of a line.
constexpr int SWAP_STEPS[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
constexpr int LINE_DIRECTIONS[2][2] = {{1, 0}, {0, 1}};

// The cells of a level that hold a chip from its start, and those of them without a lock.
class StartChips {
 public:
  StartChips(const FieldGrid& grid, int columns, int rows)
      : _grid(grid), _columns(columns), _rows(rows), _reached(ReachableFromBorn(grid, columns, rows)) {}

  bool HasChip(int x, int y) const {
    return 0 <= x && x < _columns && 0 <= y && y < _rows && _grid[x][y]._color != NO_CELL &&
           (_grid[x][y]._locks > 0 || _reached[x][y]);
  }
  bool IsFree(int x, int y) const { return HasChip(x, y) && _grid[x][y]._locks == 0; }

  // The chips in a line through (x, y) along (dx, dy), both ways, that stand without a gap and without
  // the position (qx, qy): the line a chip moved into (x, y) from there would complete.
  int LineWithout(int x, int y, int dx, int dy, int qx, int qy) const {
    int line = 1;
    for (int sign = -1; sign <= 1; sign += 2) {
      for (int i = x + sign * dx, j = y + sign * dy; HasChip(i, j) && !(i == qx && j == qy); i += sign * dx, j += sign * dy) {
        ++line;
      }
    }
    return line;
  }

 private:
  const FieldGrid& _grid;
  int _columns;
  int _rows;
  ReachGrid _reached;
};

// A level's letters in words, as its rules tell them.
const char* const PAINTED_LETTERS = "d to i or D to I";
const char* const BORN_LETTERS = "A to I";

}  // namespace

bool IsLevelCell(char c) { return c == '0' || ('a' <= c && c <= 'i') || ('A' <= c && c <= 'I'); }

FieldCell DecodeLevelCell(char c) {
  FieldCell cell;
  if (c == '0') {
    return cell;
  }
  cell._color = EMPTY_CELL;
  cell._born = 'A' <= c && c <= 'I';
  const int letter = cell._born ? c - 'A' : c - 'a';
  cell._paint = letter / 3;
  cell._locks = letter % 3;
  return cell;
}

FieldGrid DecodeLevelLines(const std::vector<std::string>& lines) {
  FieldGrid grid;
  for (size_t y = 0; y < lines.size(); ++y) {
    for (size_t x = 0; x < lines[y].size(); ++x) {
      grid[static_cast<int>(x)][static_cast<int>(y)] = DecodeLevelCell(lines[y][x]);
    }
  }
  return grid;
}

ReachGrid ReachableFromBorn(const FieldGrid& grid, int columns, int rows) {
  // Row by row from the top, so that each row reads the finished row above it: the same answers as
  // asking each cell's three upper neighbours in turn, without visiting the paths above again.
  ReachGrid reachable(false);
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < columns; ++x) {
      bool reached = grid[x][y]._born;
      for (int above = x - 1; above <= x + 1 && !reached && y > 0; ++above) {
        reached = 0 <= above && above < columns && grid[above][y - 1]._color != NO_CELL &&
                  grid[above][y - 1]._locks == 0 && reachable[above][y - 1];
      }
      reachable[x][y] = reached;
    }
  }
  return reachable;
}

bool HasMoveAtStart(const FieldGrid& grid, int columns, int rows) {
  const StartChips chips(grid, columns, rows);
  for (int x = 0; x < columns; ++x) {
    for (int y = 0; y < rows; ++y) {
      if (!chips.IsFree(x, y)) {
        continue;
      }
      for (const auto& step : SWAP_STEPS) {
        const int qx = x + step[0];
        const int qy = y + step[1];
        if (!chips.IsFree(qx, qy)) {
          continue;
        }
        for (const auto& direction : LINE_DIRECTIONS) {
          if (chips.LineWithout(x, y, direction[0], direction[1], qx, qy) >= SHORTEST_RUN) {
            return true;
          }
        }
      }
    }
  }
  return false;
}

void CheckPlayableLevel(const std::vector<std::string>& lines, const std::string& id) {
  bool painted = false;
  bool born = false;
  for (const std::string& line : lines) {
    for (char c : line) {
      const FieldCell cell = DecodeLevelCell(c);
      painted = painted || cell._paint > 0;
      born = born || cell._born;
    }
  }
  const std::string level = LevelInWords(id);
  const int columns = lines.empty() ? 0 : static_cast<int>(lines.front().size());
  if (!painted) {
    ReportHasNo(level, std::string("silver or golden cell (") + PAINTED_LETTERS + ")",
                "a level is won when the last of them is cleared");
  } else if (!born) {
    ReportHasNo(level, std::string("born cell (") + BORN_LETTERS + ")", "new chips enter the field there");
  } else if (!HasMoveAtStart(DecodeLevelLines(lines), columns, static_cast<int>(lines.size()))) {
    ReportHasNo(level, "move at its start",
                "no swap of two lock-free chips side by side can line up three chips, whatever their colours");
  }
}
