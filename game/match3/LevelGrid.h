// LevelGrid: a level's cells as the Lines of the level file write them, the cells a born cell reaches, and the rules a level keeps to be played.
#pragma once

#include <string>
#include <vector>

#include "core/StaticArray2D.h"
#include "game/match3/FieldCell.h"
#include "game/match3/PossibleMoves.h"

// Whether a born cell reaches each position of a grid, [x][y].
typedef StaticArray2D<bool, MAX_FIELD_COLUMNS, MAX_FIELD_ROWS> ReachGrid;

// A character of a level's Line: '0' a hole; 'a' to 'i' a cell, 'a' + 3 × paint (0 plain, 1 silver,
// 2 golden) + locks (0 to 2); 'A' to 'I' the same cell, born.
bool IsLevelCell(char c);
// The cell that a character IsLevelCell takes stands for: NO_CELL for '0', else an EMPTY_CELL with its
// born flag, paint and locks.
FieldCell DecodeLevelCell(char c);
// The cells of a level's Lines, the top row first, each as long as the first and made of level cells;
// positions beyond them are NO_CELL.
FieldGrid DecodeLevelLines(const std::vector<std::string>& lines);

// The positions of the first columns × rows of grid that new pieces reach: a born cell, or a position
// under one of the three above it, (x - 1, y - 1), (x, y - 1) and (x + 1, y - 1), that is a lock-free cell
// they reach. A position's own locks and colour do not matter.
ReachGrid ReachableFromBorn(const FieldGrid& grid, int columns, int rows);

// Whether a level of these cells offers a move at its start, whatever colours its chips are given: the
// cells that hold a chip from the start (every locked cell, and every other cell a born cell reaches)
// have two lock-free ones side by side or one above the other whose swap can complete three in a line,
// across or down, with chips of the start. Without one no move ever clears a cell, since nothing else
// changes the field.
bool HasMoveAtStart(const FieldGrid& grid, int columns, int rows);

// Reports, naming the level by its id, a level that could not be played: one with no silver or golden
// cell (it would be won at once), one with no born cell (nothing refills it), or one without a move at
// its start (HasMoveAtStart). lines: the level's Lines, as DecodeLevelLines takes them.
void CheckPlayableLevel(const std::vector<std::string>& lines, const std::string& id);
