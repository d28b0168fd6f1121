// LevelFile: reading the level file's levels, each Line within the grid and made of cells, nothing of the file left unread.
#include "game/match3/LevelFile.h"

#include "core/DataChecks.h"
#include "core/DataRule.h"
#include "core/Int.h"
#include "core/ReadingContext.h"
#include "core/XmlElement.h"
#include "game/match3/LevelGrid.h"

namespace {

// A level's Lines, and the cells of one, as many as the grid holds.
const DataRule<int> LEVEL_LINES = AtMost(MAX_FIELD_ROWS);
const DataRule<int> LINE_CELLS = AtMost(MAX_FIELD_COLUMNS);
// What a character of a Line must be, as IsLevelCell takes it.
const char* const CELL_WORDS = "a cell: 0, a to i or A to I";

// Checks the last of the Lines read so far: within the grid's limits, as long as the first, every
// character a cell. Reports what is wrong, naming the level and the Line, and answers false.
bool CheckLevelRow(const std::vector<std::string>& rows, const std::string& id) {
  const std::string& row = rows.back();
  const int count = static_cast<int>(rows.size());
  const int cells = static_cast<int>(row.size());
  const int firstCells = static_cast<int>(rows.front().size());
  const std::string level = " of level " + Quoted(id) + " of " + Quoted(LEVEL_FILE);
  const std::string line = "Line " + Int::ToString(count) + level;
  if (!LEVEL_LINES.Holds(count)) {
    // The Lines are read one by one, and the first past the most is told at once.
    ReportBrokenRule("The number of Lines" + level, Int::ToString(count) + " or more", LEVEL_LINES.Words());
    return false;
  }
  if (!LINE_CELLS.Holds(cells)) {
    ReportBrokenRule("The number of cells of " + line, Int::ToString(cells), LINE_CELLS.Words());
    return false;
  }
  if (cells != firstCells) {
    ReportBrokenRule("The number of cells of " + line, Int::ToString(cells),
                     Int::ToString(firstCells) + ", as many as Line 1 holds");
    return false;
  }
  for (size_t x = 0; x < row.size(); ++x) {
    if (!IsLevelCell(row[x])) {
      ReportBrokenRule("Column " + Int::ToString(static_cast<int>(x + 1)) + " of " + line,
                       Quoted(std::string(1, row[x])), CELL_WORDS);
      return false;
    }
  }
  return true;
}

// The texts of a level's Lines, each checked at its place; none after a report.
std::vector<std::string> ReadLevelLines(WeakObjectSmartPointer<XmlElement> level, const std::string& id) {
  std::vector<std::string> rows;
  bool isWhole = true;
  const auto readLine = [&rows, &isWhole, &id](WeakObjectSmartPointer<XmlElement> line) {
    if (isWhole) {
      rows.push_back(line->GetText());
      ReadingContext context(line);
      isWhole = CheckLevelRow(rows, id);
    }
  };
  isWhole = ReadEachChild(level, "Line", readLine) && isWhole;
  return isWhole ? rows : std::vector<std::string>();
}

}  // namespace

std::vector<FileLevel> ReadLevels(WeakObjectSmartPointer<XmlElement> root, bool forPlay) {
  std::vector<FileLevel> levels;
  if (!CheckRootName(root, "Levels", Quoted(LEVEL_FILE))) {
    return levels;
  }
  ReadEachChild(root, "Level", [&levels, forPlay](WeakObjectSmartPointer<XmlElement> element) {
    FileLevel level{element, element->GetStringAttribute("id"), {}};
    ReadAttribute(element, "time", LEVEL_SECONDS);
    // The editor's choice of chips, which a load leaves to the player's bag.
    element->GetStringAttributeOrDef("chips", "");
    level.lines = ReadLevelLines(element, level.id);
    if (forPlay && !level.lines.empty()) {
      ReadingContext context(element);
      CheckPlayableLevel(level.lines, level.id);
    }
    levels.push_back(level);
  });
  root->CheckAllVisited();
  return levels;
}
