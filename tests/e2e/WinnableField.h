// A saved first level rewritten so that one known swap wins it: the end-to-end runs play it without luck.
#pragma once

#include <string>

#include "DriveLines.h"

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

// Sets the attribute's value in one tag; false when the tag has no such attribute.
inline bool SetAttribute(std::string& tag, const std::string& name, const std::string& value) {
  const size_t at = tag.find(" " + name + "=\"");
  if (at == std::string::npos) {
    return false;
  }
  const size_t start = at + name.size() + 3;
  tag.replace(start, tag.find('"', start) - start, value);
  return true;
}

// The storage text with its one saved first level ("Field" with levelName "1" and 8 x 8 cells, as the
// game writes a level in progress) given the chips above, one painted cell and secondsLeft; the text
// unchanged and false when it holds no such field.
inline bool MakeWinnable(std::string& storage, const std::string& secondsLeft) {
  const size_t begin = storage.find("<Field ");
  const size_t end = storage.find("</Field>", begin);
  if (begin == std::string::npos || end == std::string::npos) {
    return false;
  }
  std::string field = storage.substr(begin, end - begin);
  std::string head = field.substr(0, field.find('>'));
  const size_t chipsAt = head.find(" chips=\"");
  if (head.find(" levelName=\"1\"") == std::string::npos || head.find(" sizeX=\"8\"") == std::string::npos ||
      head.find(" sizeY=\"8\"") == std::string::npos || chipsAt == std::string::npos) {
    return false;
  }
  const std::string chips = head.substr(chipsAt + 8, head.find('"', chipsAt + 8) - chipsAt - 8);
  if (chips.size() < 5 || !SetAttribute(head, "levelTimeCounter", secondsLeft)) {
    return false;
  }
  std::string written = head;
  size_t from = field.find('>');
  int cell = 0;
  for (size_t at = field.find("<Cell ", from); at != std::string::npos; at = field.find("<Cell ", from)) {
    const size_t close = field.find('>', at);
    std::string tag = field.substr(at, close - at);
    const int column = cell % COLUMNS, row = cell / COLUMNS;
    if (row >= ROWS) {
      return false;
    }
    const char chip = chips[static_cast<size_t>(PLACES[row][column] - '0')];
    const bool painted = column == PAINTED_COLUMN && row == PAINTED_ROW;
    if (!SetAttribute(tag, "color", std::string(1, chip)) || !SetAttribute(tag, "painted", painted ? "1" : "0")) {
      return false;
    }
    written += field.substr(from, at - from) + tag;
    from = close;
    ++cell;
  }
  if (cell != COLUMNS * ROWS) {
    return false;
  }
  written += field.substr(from);
  storage.replace(begin, end - begin, written);
  return true;
}

// Drive lines from the given frame: the press on the swap's chip, the drag up by a quarter cell and
// the release; four frames.
inline std::string SwapLines(int frame) {
  const int x = CellX(SWAP_COLUMN), y = CellY(SWAP_ROW);
  return gamerun::Drag(frame, x, y, x, y + 12);
}

}  // namespace winnable
