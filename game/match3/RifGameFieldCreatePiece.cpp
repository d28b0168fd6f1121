// RifGameFieldControl: putting a new piece into a cell, with a colour given or drawn from the level's colours.
#include <algorithm>
#include <vector>

#include "core/AssertionFailed.h"
#include "core/DataReports.h"
#include "core/Random.h"
#include "game/match3/RifGameFieldControl.h"
#include "game/match3/RifPiece.h"

void RifGameFieldControl::ReportNoChipColours() const {
  ReportHasNo("The level", "chip colours", "a new piece takes one of them");
}

void RifGameFieldControl::CreatePiece(int column, int row, int locks, int paint, bool randomColour, int color) {
  if (randomColour && _chips.empty()) {
    ReportNoChipColours();
    return;
  }
  FieldCell& cell = _index[column][row];
  cell._locks = locks;
  cell._paint = paint;
  cell._hideTime = HIDE_TIME;
  cell._idleTimer = 0.0f;
  cell._fallSpeed = _pieceSpeed;
  cell._bonus = 0;
  _pieces[column][row] = ObjectSmartPointer<RifPiece>(new RifPiece());

  if (randomColour) {
    const auto holds = [this](int x, int y, int c) { return IsCell(x, y) && _index[x][y]._color == c; };
    // Every colour of the set may be refused where the neighbours already hold three colours in
    // two runs; then the last colour drawn stays, rather than drawing for ever.
    std::vector<int> refused;
    const size_t distinct = [this] {
      std::vector<int> colours(_chips);
      std::sort(colours.begin(), colours.end());
      return static_cast<size_t>(std::unique(colours.begin(), colours.end()) - colours.begin());
    }();
    for (;;) {
      color = _chips[static_cast<size_t>(math::RandomNumber()) % _chips.size()];
      const bool runAbove = holds(column, row - 1, color) && holds(column, row - 2, color);
      const bool runLeft = holds(column - 1, row, color) && holds(column - 2, row, color);
      if (!runAbove && !runLeft) {
        break;
      }
      if (std::find(refused.begin(), refused.end(), color) == refused.end()) {
        refused.push_back(color);
      }
      if (refused.size() == distinct) {
        break;
      }
    }
  } else {
    Assert(color >= 0);
  }
  Assert(color < static_cast<int>(_chipPrototypes.size()));
  cell._color = color;
  _pieces[column][row]->CopyLook(_chipPrototypes[static_cast<size_t>(color)]);
}
