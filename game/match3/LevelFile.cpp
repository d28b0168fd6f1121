// LevelFile: reading the level file's levels, each Line within the grid and made of cells, nothing of the file left unread.
#include "game/match3/LevelFile.h"

#include "core/AssertionFailed.h"
#include "core/Int.h"
#include "core/ReadingContext.h"
#include "core/XmlElement.h"
#include "game/match3/LevelGrid.h"

namespace {

// Checks the last of the Lines read so far: within the grid's limits, as long as the first, every
// character a cell. Reports what is wrong, naming the level and the Line, and answers false.
bool CheckLevelRow(const std::vector<std::string>& rows, const std::string& id) {
  const std::string& row = rows.back();
  const std::string where =
      "Line " + Int::ToString(static_cast<int>(rows.size())) + " of level " + Quoted(id) + " of " + Quoted(LEVEL_FILE);
  if (rows.size() > static_cast<size_t>(MAX_FIELD_ROWS)) {
    ReportError(where + " is more than the " + Int::ToString(MAX_FIELD_ROWS) + " lines a level may have");
    return false;
  }
  if (row.size() > static_cast<size_t>(MAX_FIELD_COLUMNS)) {
    ReportError(where + " has " + Int::ToString(static_cast<int>(row.size())) + " cells, more than the " +
                Int::ToString(MAX_FIELD_COLUMNS) + " a level may have");
    return false;
  }
  if (row.size() < rows.front().size()) {
    ReportError(where + " is shorter than the first");
    return false;
  }
  if (row.size() > rows.front().size()) {
    ReportError(where + " is longer than the first");
    return false;
  }
  for (size_t x = 0; x < row.size(); ++x) {
    if (!IsLevelCell(row[x])) {
      ReportError(where + " holds " + Quoted(std::string(1, row[x])) + " in column " + Int::ToString(static_cast<int>(x + 1)) +
                  ", not a cell: 0, a to i or A to I");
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
