// RifGameFieldControl: the level editor's painting and erasing of cells with the mouse, and its keys.
#include <algorithm>
#include <vector>

#include "app/InputEvents.h"
#include "game/match3/FieldEditor.h"
#include "game/match3/RifGameFieldControl.h"
#include "game/match3/RifPiece.h"
#include "gui/MessageServer.h"
#include "platform/Win32Window.h"

namespace {

// Division rounding towards minus infinity: a pointer just left of or above the field is in cell -1.
int FloorDivide(int value, int divisor) {
  // The divisor minus one is added before dividing so that a negative value goes to the lower
  // cell. With cells of 40, -1 and -40 both give -1 and -41 gives -2, where plain division would
  // put -1 in cell 0.
  return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

}  // namespace

Point RifGameFieldControl::EditorPointerCell(const Point& pixels) const {
  return Point(FloorDivide(pixels.x, _cellSize), FloorDivide(pixels.y, _cellSize));
}

// The tool works on local copies, and the field is written only after the tool has accepted the
// position and any growth has succeeded. A position that is not a cell starts from NO_CELL with no
// paint or locks.
void RifGameFieldControl::PaintEditorCell(const Point& pixels) {
  const Point pointer = EditorPointerCell(pixels);
  int x = pointer.x;
  int y = pointer.y;
  bool born = false;
  int color = NO_CELL;
  int paint = 0;
  int locks = 0;
  if (IsCell(x, y)) {
    const FieldCell& cell = _index[x][y];
    color = cell._color;
    born = cell._born;
    paint = cell._paint;
    locks = cell._locks;
  }
  const int oldColor = color;
  if (!_fieldEditor->ApplyTool(born, color, paint, locks, false)) {
    return;
  }
  const bool outside = x < 0 || x >= _sizeX || y < 0 || y >= _sizeY;
  // Growing shifts x and y to the new numbering, so the cell may be looked up only afterwards: a
  // pointer in column -1 is column 0 by then.
  if (outside && !GrowFieldTo(x, y)) {
    return;
  }
  FieldCell& cell = _index[x][y];
  cell._color = color;
  cell._born = born;
  cell._paint = paint;
  cell._locks = locks;
  // Which cells are born follows from the field's shape, so it is worked out again after growth or
  // a colour change; a change of paint or locks alone leaves it.
  if (outside || color != oldColor) {
    ResetBornCells();
  }
}

// Position (0, 0) of the new field is (fromX, fromY) of the old one: negative values add columns
// or rows in front, positive ones cut them off. Callers keep the sizes within the field's limits
// and adjust _position themselves.
void RifGameFieldControl::ReframeField(int fromX, int fromY, int sizeX, int sizeY) {
  // The cells are copied aside first because _index is rewritten in place, and a shift would
  // overwrite cells still to be read.
  std::vector<FieldCell> cells;
  DynamicArray2D<ObjectSmartPointer<RifPiece>> pieces(sizeX, sizeY, ObjectSmartPointer<RifPiece>());
  for (int x = 0; x < sizeX; ++x) {
    for (int y = 0; y < sizeY; ++y) {
      const int oldX = x + fromX;
      const int oldY = y + fromY;
      if (0 <= oldX && oldX < _sizeX && 0 <= oldY && oldY < _sizeY) {
        cells.push_back(_index[oldX][oldY]);
        pieces[x][y] = _pieces[oldX][oldY];
      } else {
        FieldCell hole;
        hole._hideTime = HIDE_TIME;
        hole._fallSpeed = GetPieceSpeed();
        cells.push_back(hole);
        // Each added position gets a piece of its own, so no entry of the new array keeps the null
        // pointer it was filled with.
        pieces[x][y] = ObjectSmartPointer<RifPiece>(new RifPiece());
      }
    }
  }
  size_t next = 0;
  // This must run in the same column-then-row order as the loop above, since the cells are taken
  // back by a running index.
  for (int x = 0; x < sizeX; ++x) {
    for (int y = 0; y < sizeY; ++y) {
      _index[x][y] = cells[next++];
    }
  }
  _pieces = pieces;
  _sizeX = sizeX;
  _sizeY = sizeY;
}

// With 5 columns, x = -2 gives addLeft 2 and sizeX 7, and x ends as 0; x = 6 also gives 7 columns
// but leaves x as it is.
bool RifGameFieldControl::GrowFieldTo(int& x, int& y) {
  const int addLeft = std::max(0, -x);
  const int addTop = std::max(0, -y);
  const int sizeX = addLeft + std::max(_sizeX, x + 1);
  const int sizeY = addTop + std::max(_sizeY, y + 1);
  // The limits are tested before anything changes, so a refusal leaves the field and the caller's
  // x and y untouched.
  if (sizeX > MAX_FIELD_COLUMNS || sizeY > MAX_FIELD_ROWS) {
    return false;
  }
  // Taken before ReframeField, which replaces _sizeY.
  const int addBottom = sizeY - addTop - _sizeY;
  ReframeField(-addLeft, -addTop, sizeX, sizeY);
  // The position is the lower-left corner: columns at the left and rows at the bottom move it.
  _position.x -= addLeft * _cellSize;
  _position.y -= addBottom * _cellSize;
  x += addLeft;
  y += addTop;
  return true;
}

void RifGameFieldControl::ShrinkEmptyBorders() {
  auto columnEmpty = [this](int x) {
    for (int y = 0; y < _sizeY; ++y) {
      if (_index[x][y]._color != NO_CELL) {
        return false;
      }
    }
    return true;
  };
  auto rowEmpty = [this](int y) {
    for (int x = 0; x < _sizeX; ++x) {
      if (_index[x][y]._color != NO_CELL) {
        return false;
      }
    }
    return true;
  };
  int left = 0;
  while (left < _sizeX && columnEmpty(left)) {
    ++left;
  }
  int right = _sizeX;
  // Stopping at left keeps the two bounds from crossing when every column is empty. If columns 0,
  // 1 and 6 of 7 are empty, left is 2 and right is 6, so 4 columns stay; empty columns between
  // filled ones are kept.
  while (right > left && columnEmpty(right - 1)) {
    --right;
  }
  int top = 0;
  while (top < _sizeY && rowEmpty(top)) {
    ++top;
  }
  int bottom = _sizeY;
  while (bottom > top && rowEmpty(bottom - 1)) {
    --bottom;
  }
  if (left == 0 && top == 0 && right == _sizeX && bottom == _sizeY) {
    return;
  }
  // A field of holes only loses all of them.
  if (left == _sizeX || top == _sizeY) {
    ReframeField(0, 0, 0, 0);
    return;
  }
  ReframeField(left, top, right - left, bottom - top);
}

void RifGameFieldControl::PlaceAroundCentre() {
  // The size is multiplied before halving, so an odd number of cells loses at most half a pixel.
  _position = Point(_center.x - _sizeX * _cellSize / 2, _center.y - _sizeY * _cellSize / 2);
}

void RifGameFieldControl::EditorDeveloperInput(WeakObjectSmartPointer<MouseMoveEvent> event) {
  if (event.InstanceOf<RightButtonDownEvent>()) {
    const Point pointer = EditorPointerCell(PointerPixels());
    if (IsCell(pointer.x, pointer.y)) {
      FieldCell& cell = _index[pointer.x][pointer.y];
      bool born = cell._born;
      int color = cell._color;
      int paint = cell._paint;
      int locks = cell._locks;
      const int oldColor = color;
      if (_fieldEditor->ApplyTool(born, color, paint, locks, true)) {
        cell._born = born;
        cell._color = color;
        cell._paint = paint;
        cell._locks = locks;
      }
      // Shrinking may move other cells into the slot that the reference above names, so the cell
      // is written before this and not used after it. The born cells are then found on the final
      // shape.
      ShrinkEmptyBorders();
      if (color != oldColor) {
        ResetBornCells();
      }
      PlaceAroundCentre();
    }
  }
  if (!event.InstanceOf<KeyDownEvent>()) {
    return;
  }
  WeakObjectSmartPointer<KeyDownEvent> key = event.DynamicCast<KeyDownEvent>();
  if (key->IsHandled()) {
    return;
  }
  switch (key->GetKey()) {
    case VK_F5:
      MessageServer::SendMessage("Game field panel mover", "report arrival to null");
      MessageServer::SendMessage("Game field panel mover", "set arrival message null");
      MessageServer::SendMessage("Game field panel mover", "move to in");
      // The level is saved while editor mode is still on, and the restart comes after the mode is
      // switched off.
      SaveLevel(false);
      _fieldEditor->SetEditorMode(false);
      AcceptMessage("Restart");
      key->SetHandled();
      break;
    case VK_F2:
      MessageServer::SendMessage("Game field modal dialog", "instantiate LevelNameEditTemplate");
      MessageServer::SendMessage("Level name edit", "set value " + _fieldEditor->GetLevelName());
      key->SetHandled();
      break;
    case VK_F3:
      FillLevelList(_levelName);
      key->SetHandled();
      break;
    default:
      break;
  }
}
