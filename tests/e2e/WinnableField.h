// A saved first level rewritten so that one known swap wins it: the end-to-end runs play it without luck.
#pragma once

#include <string>
#include <vector>

#include "DriveLines.h"
#include "SavedField.h"

namespace winnable {

// The sample's first level: 8 x 8 cells, laid around game (330, 300), 44 pixels each; row 0 is the top.
constexpr int COLUMNS = 8;
constexpr int ROWS = 8;
constexpr int CELL = 44;
constexpr int CENTER_X = 330;
constexpr int CENTER_Y = 300;

// The chips as places in the level's chips string, top row first: no run of three anywhere; the one
// painted cell left (column 3 of the bottom row) and its left neighbour hold place 1. Swapping the
// bottom row's column 4 (place 3) with the chip above it (place 1) makes the run 1 1 1 over the painted
// cell, which clears the level's last paint.
constexpr const char* const PLACES[ROWS] = {"01234012", "23401234", "40123401", "12340123",
                                           "34012340", "01234012", "23401234", "40113401"};
constexpr int PAINTED_COLUMN = 3, PAINTED_ROW = 7;
constexpr int SWAP_COLUMN = 4, SWAP_ROW = 7;  // dragged upward onto the row above

// The game position of the cell's middle.
inline int CellX(int column) { return CENTER_X - COLUMNS * CELL / 2 + CELL * column + CELL / 2; }
inline int CellY(int row) { return CENTER_Y - ROWS * CELL / 2 + CELL * (ROWS - 1 - row) + CELL / 2; }

// The cells of a saved field in the order of its text, row by row from the top.
inline void CollectCells(WeakObjectSmartPointer<XmlElement> under,
                         std::vector<WeakObjectSmartPointer<XmlElement>>& cells) {
  for (WeakObjectSmartPointer<XmlElement> child = under->GetFirstChildElement(); child != NULL;
       child = child->GetNextElement()) {
    if (child->GetName() == "Cell") {
      cells.push_back(child);
    } else {
      CollectCells(child, cells);
    }
  }
}

// Whether a saved cell is a hole of its level: no chip and no paint. The cells of the known swap and of
// the run it makes are never holes in the levels made winnable.
inline bool IsHole(WeakObjectSmartPointer<XmlElement> cell) {
  return cell->GetStringAttributeOrDef("color", "") == "-2" && !cell->HasAttribute("painted");
}

// The storage text with its one saved level (the first unless named; "Field" with that levelName and
// 8 x 8 cells, as the game writes a level in progress) given the chips above in every cell but its
// holes, one painted cell and secondsLeft, read and written by the engine's own XML reader and writer;
// the text unchanged and false when it holds no such field, or a hole stands where the swap or its run
// needs a chip.
inline bool MakeWinnable(std::string& storage, const std::string& secondsLeft, const std::string& levelName = "1") {
  return gamerun::EditStorage(storage, [&secondsLeft, &levelName](WeakObjectSmartPointer<XmlElement> root) {
    WeakObjectSmartPointer<XmlElement> field = gamerun::FirstElementNamed(root, "Field");
    if (field == NULL || field->GetStringAttributeOrDef("levelName", "") != levelName ||
        field->GetStringAttributeOrDef("sizeX", "") != "8" || field->GetStringAttributeOrDef("sizeY", "") != "8" ||
        !field->HasAttribute("levelTimeCounter")) {
      return false;
    }
    const std::string chips = field->GetStringAttributeOrDef("chips", "");
    std::vector<WeakObjectSmartPointer<XmlElement>> cells;
    CollectCells(field, cells);
    if (chips.size() < 5 || cells.size() != static_cast<size_t>(COLUMNS * ROWS)) {
      return false;
    }
    field->SetStringAttribute("levelTimeCounter", secondsLeft);
    for (size_t cell = 0; cell < cells.size(); ++cell) {
      const int column = static_cast<int>(cell) % COLUMNS, row = static_cast<int>(cell) / COLUMNS;
      const bool needed = row >= SWAP_ROW - 1 && column >= PAINTED_COLUMN - 1 && column <= SWAP_COLUMN;
      if (IsHole(cells[cell]) && !needed) {
        continue;
      }
      if (!cells[cell]->HasAttribute("color") || !cells[cell]->HasAttribute("painted")) {
        return false;
      }
      const bool painted = column == PAINTED_COLUMN && row == PAINTED_ROW;
      cells[cell]->SetStringAttribute("color", std::string(1, chips[static_cast<size_t>(PLACES[row][column] - '0')]));
      cells[cell]->SetStringAttribute("painted", painted ? "1" : "0");
    }
    return true;
  });
}

// Drive lines from the given frame: the press on the swap's chip, the drag up by a quarter cell and
// the release; four frames.
inline std::string SwapLines(int frame) {
  const int x = CellX(SWAP_COLUMN), y = CellY(SWAP_ROW);
  return gamerun::Drag(frame, x, y, x, y + 12);
}

}  // namespace winnable
