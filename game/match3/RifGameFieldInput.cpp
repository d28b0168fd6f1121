// RifGameFieldControl: the player's mouse and keys on the field, selection and swapping.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/SoundSystem.h"
#include "core/AssertionFailed.h"
#include "core/Math.h"
#include "core/Random.h"
#include "game/match3/FieldEditor.h"
#include "game/match3/FieldCell.h"
#include "game/match3/GameTimeCounter.h"
#include "game/match3/RifGameFieldControl.h"
#include "game/match3/RifPiece.h"
#include "graphics/FlarePosition.h"
#include "gui/MessageServer.h"
#include "platform/Win32Window.h"
#include "storage/PermanentStorage.h"

namespace {

// Turns mouse and key events into selecting, swapping and editing cells of the field, and serves a
// set of developer keys. A press selects a cell and starts a drag; moves aim the drag at a
// neighbour, and MovePiece swaps the two and leaves both cells in _selection. One entry there is a
// chosen piece, two are a swap under way. PointerPixels works from the last remembered mouse
// position, so MouseMove stores that before anything else. In editor mode presses and drags go to
// _fieldEditor instead.
const float OPENING_STEP = 0.1f;       // seconds per update while a press skips the opening
const int MAX_OPENING_STEPS = 10000;   // an opening that never ends stops skipping after this many
const int SELECTED_FRAMES = 2;
const int SWAP_PULSE = 4;
const int SWAP_MOVE_MODE = 5;

// Windows virtual-key codes of the developer's letter keys.
const int KEY_C = 'C', KEY_H = 'H', KEY_Q = 'Q', KEY_R = 'R', KEY_T = 'T';

// A value in [a, b) from the project's generator, the way the field draws its random ranges.
int RandomRange(int a, int b) {
  // Taking 0.001 off the width keeps the largest draw below b: for 5 and 15 a draw of 32767 gives
  // 9.999, cut to 9, so 14. An empty range gives a.
  return a + static_cast<int>(math::RandomNumber() * (1.0f / 32767.0f) * (static_cast<float>(b - a) - 0.001f));
}

// A counter that shows value at once.
ScoreCounter SettledCounter(int value) {
  ScoreCounter counter;
  counter.Add(value);
  while (counter.Update(1.0f)) {
  }
  return counter;
}

}  // namespace

// Measures the pointer from the field's left and top edges; the mouse's y grows upwards, so it is
// turned over. With 8 rows of 40 pixels, a pointer 300 above the field's origin gives 320 - 300 =
// 20, which is row 0.
Point RifGameFieldControl::PointerPixels() {
  const Point absolute = GetAbsolutePosition();
  return Point(_lastMousePos.x - absolute.x, _sizeY * _cellSize - (_lastMousePos.y - absolute.y));
}

bool RifGameFieldControl::IsMouseOverCell() {
  if (!_isSet) {
    return false;
  }
  const Point pixels = PointerPixels();
  // Integer division cuts towards zero, so -5 / 40 would be column 0; the sign tests keep such
  // points off the field.
  return pixels.x > 0 && pixels.y > 0 && IsCell(pixels.x / _cellSize, pixels.y / _cellSize) && _allPaints > 0;
}

// Runs the field's own Update in 0.1-second steps, so that all it drives moves on as in normal
// play. The step limit bounds one press to 1000 seconds of field time.
void RifGameFieldControl::SkipOpening() {
  const FlarePosition& clock = *_appearWave._clock.operator->();
  if (clock._flareEnded && !clock.IsFlaring()) {
    return;
  }
  for (int step = 0; !_isFieldReady && step < MAX_OPENING_STEPS; ++step) {
    Update(OPENING_STEP);
  }
  _fieldEffects.KillAll();
}

// Starts a drag if the mouse is not captured yet, then looks for a double click in either case. A
// press on a neighbour of the selected piece does not swap by itself: it leaves the selection
// alone, and the next MouseMove makes the swap.
void RifGameFieldControl::MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) {
  if (_isGamePaused || _isReshuffling || !_isSet) {
    return;
  }
  const Point absolute = GetAbsolutePosition();
  _pressPoint = Point(_lastMousePos.x - absolute.x, _lastMousePos.y - absolute.y);
  const int column = _pressPoint.x / _cellSize;
  const int row = (_sizeY * _cellSize - _pressPoint.y) / _cellSize;
  const bool isEditing = _fieldEditor != NULL && _fieldEditor->IsEditorMode();

  if (!event->IsMouseCaptured()) {
    Assert(!_isInDragging);
    SkipOpening();
    if (isEditing) {
      _fieldEditor->SetPainting(true);
      event->CaptureMouse();
      _fieldEditor->PaletteClick();
      _isInDragging = true;
      return;
    }
    if (!IsMouseOverCell()) {
      if (_isLevelJustLoaded) {
        _fieldEffects.KillAll();
      }
    } else {
      if (_allPaints <= 0) {
        return;
      }
      Sound::soundSystem.PlaySampleEx("item_click", GetColumnPan(column), false);
      if (_isLevelJustLoaded) {
        // The hint needs a known move, two cells in _helpcoord. Setting _idleTime to
        // TIME_BEFORE_HELP below makes this condition false again.
        if (!PermanentStorage::GetLocalBoolOrDef("first_hint", false) && _idleTime != TIME_BEFORE_HELP &&
            _idleTime != 0.0f && _helpcoord.GetSize() >= 2) {
          const Point first = _helpcoord[0];
          const Point second = _helpcoord[1];
          // Halfway between the two cells' corners plus half a cell is the middle of the pair:
          // corners at 80 and 120 with 40-pixel cells give 100 + 20 = 120.
          const int targetX = static_cast<int>((GetCellX(first.x) + GetCellX(second.x)) / 2) + _cellSize / 2 + absolute.x;
          const int targetY = static_cast<int>((GetCellY(first.y) + GetCellY(second.y)) / 2) + _cellSize / 2 + absolute.y;
          // The bubble stands 350 left of its target, or 60 right of it where that would be
          // negative: target 500 gives 150, target 300 gives 360.
          const int bubbleX = targetX - 350 < 0 ? targetX + 60 : targetX - 350;
          ShowHint(bubbleX, 300, "first", targetX, targetY, first.x != second.x ? -90.0f : 0.0f);
          _isHintPaused = false;
          _hintPause = HINT_PAUSE;
          _idleTime = TIME_BEFORE_HELP;
        }
        _isLevelJustLoaded = false;
        _fieldEffects.KillAll();
        _timerRiseLeft = 0.0f;
        // A level without time shows an empty bar rather than dividing by zero.
        _gameTimeCounter->SetProgress(_levelTime > 0 ? _levelTimeCounter / static_cast<float>(_levelTime) : 0.0f);
      }
      event->CaptureMouse();
      _isInDragging = true;
      // _dragStart is measured from the top edge but _dragPoint from the field's origin; MouseMove
      // compares the first with PointerPixels, so the two must not be mixed.
      _dragStart = PointerPixels();
      _dragPoint = _pressPoint;
      if (_pressPoint.x > 0 && _pressPoint.y > 0) {
        SelectCell(column, row);
      }
    }
  }

  // Both offsets from the field's left and top edges: a press just above the field is no cell of its top row.
  const Point fromTop = PointerPixels();
  if (!isEditing && event.InstanceOf<MouseDoubleClickEvent>() && fromTop.x >= 0 && fromTop.y >= 0 &&
      IsCell(column, row) && _allPaints > 0) {
    const int bonus = _index[column][row]._bonus;
    // Kinds from FIRE_CRACKER up to, but not including, LIGHTNING go off on a double click.
    // Dropping the selection leaves the drag still under way with no piece to swap.
    if (bonus >= FIRE_CRACKER && bonus < LIGHTNING && !_pieces[column][row]->IsMoving()) {
      StartBonus(column, row, bonus, -2);
      _selection.clear();
    }
  }
}

// Selects a cell, moves the selection to a cell further off, or drops it on a second press of the
// same cell. A direct neighbour changes nothing and returns false, which leaves it to MovePiece as
// a swap target. A diagonal neighbour is 2 steps away and counts as far.
bool RifGameFieldControl::SelectCell(int x, int y) {
  const bool onField = 0 <= x && x < _sizeX && 0 <= y && y < _sizeY;
  const bool oneSelected = _selection.size() == 1;
  const bool farFromSelected =
      oneSelected && std::abs(_selection[0].x - x) + std::abs(_selection[0].y - y) > 1;
  if ((_selection.empty() || farFromSelected) && onField && IsCell(x, y)) {
    const FieldCell& cell = _index[x][y];
    // A locked or moving piece is refused before the old selection is touched, so such a press
    // keeps the earlier choice.
    if (cell._color >= 0 && cell._locks == 0 && !_pieces[x][y]->IsMoving()) {
      if (oneSelected) {
        SetPieceAnimation(_selection[0].x, _selection[0].y, 0);
        _selection.clear();
      }
      _selection.push_back(Point(x, y));
      SetPieceAnimation(x, y, SELECTED_FRAMES);
      return true;
    }
  }
  if (oneSelected && _selection[0].x == x && _selection[0].y == y) {
    SetPieceAnimation(x, y, 0);
    _selection.clear();
  }
  return false;
}

// MouseMove calls this throughout a drag, so a call that names the selected cell itself, a
// diagonal or a missing cell is normal and does nothing.
void RifGameFieldControl::MovePiece(int x, int y) {
  if (_selection.size() != 1) {
    return;
  }
  const Point selected = _selection[0];
  if (std::abs(selected.x - x) + std::abs(selected.y - y) != 1 || !IsCell(x, y)) {
    return;
  }
  const FieldCell& target = _index[x][y];
  if (target._color < 0 || target._locks != 0 || _pieces[x][y]->IsMoving()) {
    return;
  }
  Sound::soundSystem.PlaySampleEx("item_move", Sound::SoundSystemImpl::DEFAULT_PAN, false);
  // The drag ends here, not at the button's release: MouseMove stops confirming the capture, and
  // MouseUp finds no drag to finish.
  _isInDragging = false;
  SetPieceAnimation(selected.x, selected.y, SWAP_PULSE);
  // The second entry marks the swap: MovePiece refuses another until one entry is left, and
  // FindMatches reads both cells to see whether the swap made a group.
  _selection.push_back(Point(x, y));
  SwapCells(selected.x, selected.y, x, y);
  _hasPossibleMove = false;
  // The cells have already changed hands, so the piece now stored at x, y starts from the selected
  // cell's place and slides to its own.
  _pieces[x][y]->StartMove(GetCellX(selected.x), GetCellY(selected.y), GetCellX(x), GetCellY(y), 1.0f, 1.0f,
                           EXCHANGE_TIME, SWAP_MOVE_MODE, 0.0f, 0.0f, 0.0f);
  _pieces[selected.x][selected.y]->StartMove(GetCellX(x), GetCellY(y), GetCellX(selected.x), GetCellY(selected.y),
                                             1.0f, 1.0f, EXCHANGE_TIME, SWAP_MOVE_MODE, 0.0f, 0.0f, 0.0f);
}

// Works like MovePiece: the cells are exchanged first, then each piece slides from the place it
// held to its new one.
void RifGameFieldControl::SwapBack(int x0, int y0, int x1, int y1) {
  Sound::soundSystem.PlaySampleEx("item_wrong", GetColumnPan(x0), false);
  if (PermanentStorage::GetLocalIntOrDef("LevelNumber", 1) == 1 && _allPaints > 0 && _hintPause <= 0.0f) {
    _isHintPaused = ShowHint(300, 200, "match", 0, 0, 0.0f);
    _hintPause = HINT_PAUSE;
  }
  SwapCells(x0, y0, x1, y1);
  _hasPossibleMove = false;
  _pieces[x0][y0]->StartMove(GetCellX(x1), GetCellY(y1), GetCellX(x0), GetCellY(y0), 1.0f, 1.0f, EXCHANGE_TIME,
                             SWAP_MOVE_MODE, 0.0f, 0.0f, 0.0f);
  _pieces[x1][y1]->StartMove(GetCellX(x0), GetCellY(y0), GetCellX(x1), GetCellY(y1), 1.0f, 1.0f, EXCHANGE_TIME,
                             SWAP_MOVE_MODE, 0.0f, 0.0f, 0.0f);
}

// Ends a drag that is still open. The selection stays, which lets two separate presses make a
// swap.
void RifGameFieldControl::MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) {
  if (!event->IsMouseCaptured()) {
    Assert(!_isInDragging);
    return;
  }
  if (_isInDragging) {
    event->ReleaseMouse();
    _isInDragging = false;
    if (_fieldEditor != NULL && _fieldEditor->IsEditorMode()) {
      _fieldEditor->SetPainting(false);
      // Painting and erasing may have grown or shrunk the field.
      PlaceAroundCentre();
    }
  }
}

// Key and right-button events arrive here too and are told apart with InstanceOf further down. A
// move with the mouse free highlights the piece beneath; captured without a drag, it just marks
// the event handled; in a drag, it paints or swaps.
void RifGameFieldControl::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  RememberMousePos(event->GetMousePos());
  if (_isGamePaused || _isReshuffling) {
    if (_isInDragging) {
      Assert(event->IsMouseCaptured() && !event->IsCaptureConfirmed());
      _isInDragging = false;
    }
    return;
  }
  const bool isEditing = _fieldEditor != NULL && _fieldEditor->IsEditorMode();
  if (_fieldEditor != NULL) {
    _fieldEditor->SetMousePos(event->GetMousePos());
  }

  // Far enough from the press, the drag aims one cell length from it, towards the pointer.
  Point pixels = PointerPixels();
  const int dx = pixels.x - _dragStart.x;
  const int dy = pixels.y - _dragStart.y;
  const int distance = static_cast<int>(std::sqrt(static_cast<float>(dx * dx + dy * dy)));
  // Once the threshold is reached, a pull from (100, 100) to (130, 140) has distance 50 and, with
  // 40-pixel cells, aims at (124, 132): a diagonal cell, which MovePiece refuses. A pull to (150,
  // 100) aims at (140, 100), the next column. The test for a distance above zero guards the
  // division.
  if (static_cast<float>(distance) >= CHANGE_CELL_D && distance > 0 && _selection.size() == 1 && _isInDragging) {
    pixels = Point(_dragStart.x + _cellSize * dx / distance, _dragStart.y + _cellSize * dy / distance);
  }
  const int x = pixels.x / _cellSize;
  const int y = pixels.y / _cellSize;

  if (isEditing && !event->IsMouseHandled()) {
    event->SetMouseHandled();
  }

  if (!event->IsMouseCaptured()) {
    Assert(!_isInDragging);
    if (!event->IsMouseHandled() && IsMouseOverCell()) {
      event->SetMouseHandled();
      // IsMouseOverCell has checked that the pointer cell exists.
      if (pixels.x > 0 && pixels.y > 0 && _index[x][y]._color >= 0 && _index[x][y]._bonus == 0) {
        SetPieceAnimation(x, y, 1);
      }
    }
  } else if (!_isInDragging) {
    if (!event->IsMouseHandled() && IsMouseOverCell()) {
      event->SetMouseHandled();
    }
  } else {
    event->ConfirmCapture();
    const Point absolute = GetAbsolutePosition();
    _dragPoint = Point(_lastMousePos.x - absolute.x, _lastMousePos.y - absolute.y);
    if (isEditing) {
      if (_fieldEditor->IsPainting()) {
        PaintEditorCell(pixels);
      }
    } else if (_selection.size() == 1) {
      MovePiece(x, y);
    }
  }

  if (event.InstanceOf<RightButtonDownEvent>() && _selection.size() == 1) {
    SetPieceAnimation(_selection[0].x, _selection[0].y, 0);
    _selection.clear();
  }

  if (!PermanentStorage::GetOrDef<Global, bool>("dev", true)) {
    return;
  }
  if (isEditing) {
    EditorDeveloperInput(event);
    return;
  }
  if (event.InstanceOf<KeyDownEvent>()) {
    WeakObjectSmartPointer<KeyDownEvent> key = event.DynamicCast<KeyDownEvent>();
    if (!key->IsHandled()) {
      // The pointer is measured afresh because pixels may now hold the drag's aim.
      DeveloperKey(key, PointerPixels());
    }
  }
}

// Changes the cell as PlaceBonus does, but without the growth or the hint. Kinds count from 1, so
// kind 1 uses the prototype at index 0, and kind must not be 0.
void RifGameFieldControl::MakeDeveloperBonus(int x, int y, int kind) {
  FieldCell& cell = _index[x][y];
  cell._bonus = kind;
  cell._color = BONUS_COLOR_BASE + kind;
  ObjectSmartPointer<RifPiece> piece = _pieces[x][y];
  piece->CopyLook(_bonusPrototypes[static_cast<size_t>(kind - 1)]);
  if (kind == LIGHTNING) {
    piece->StartAnimation(0, RifPiece::LIGHTNING_LAST_FRAME, RifPiece::LOOP_PLAY_MODE, 0.0f, RifPiece::FPS);
  }
  const Point absolute = GetAbsolutePosition();
  StartCreateBombEffect(FPoint(GetCellX(x) + _cellSize / 2 + absolute.x, GetCellY(y) + _cellSize / 2 + absolute.y));
  Sound::soundSystem.PlaySampleEx("create_bonus", Sound::SoundSystemImpl::DEFAULT_PAN, false);
}

// Clears the paint of each cell together with the total, since the two must agree, and sets
// counters and texts to the same final values.
void RifGameFieldControl::WinByDeveloperKey() {
  for (int i = 0; i < _sizeX; ++i) {
    for (int j = 0; j < _sizeY; ++j) {
      _index[i][j]._paint = 0;
    }
  }
  _allPaints = 0;
  _levelMoney = SettledCounter(99);
  _levelScore = SettledCounter(4999);
  if (_scoreText != NULL && _moneyText != NULL) {
    _scoreText->SetValue("4999");
    _moneyText->SetValue(_moneyPrefix + "99" + _moneySuffix);
  }
}

void RifGameFieldControl::RecolourByDeveloperKey(int x, int y) {
  FieldCell& cell = _index[x][y];
  const int count = static_cast<int>(_chips.size());
  // The second remainder keeps the index within 0 to count - 1 for a negative colour too: with 4
  // chips, colour -3 gives -2, then 2. An empty _chips would divide by zero, so DeveloperKey tests
  // for it first.
  cell._color = _chips[static_cast<size_t>(((cell._color + 1) % count + count) % count)];
  _pieces[x][y]->CopyLook(_chipPrototypes[static_cast<size_t>(cell._color)]);
}

void RifGameFieldControl::SplashByDeveloperKey() {
  const Point absolute = GetAbsolutePosition();
  std::vector<FPoint> targets;
  // Gives 5 to 14 targets; the same cell may be drawn twice.
  const int count = RandomRange(5, 15);
  for (int k = 0; k < count && _sizeX > 0 && _sizeY > 0; ++k) {
    const int i = RandomRange(0, _sizeX);
    const int j = RandomRange(0, _sizeY);
    targets.push_back(FPoint(GetCellX(i) + _cellSize / 2 + absolute.x, GetCellY(j) + _cellSize / 2 + absolute.y));
  }
  std::vector<float> arrivalTimes;
  if (!targets.empty()) {
    StartSplashEffect(targets, arrivalTimes);
  }
}

void RifGameFieldControl::EnterEditorByDeveloperKey() {
  MessageServer::SendMessage("Game field panel mover", "report arrival to null");
  MessageServer::SendMessage("Game field panel mover", "set arrival message null");
  MessageServer::SendMessage("Game field panel mover", "move to out");
  // The mode is set before the restart because ResetForLevel asks for it when a level loads.
  _fieldEditor->SetEditorMode(true);
  AcceptMessage("Restart");
  _isFieldReady = true;
  _appearWave._clock->Update(1000.0f);
}

void RifGameFieldControl::DeveloperKey(WeakObjectSmartPointer<KeyDownEvent> event, const Point& pixels) {
  const int x = pixels.x / _cellSize;
  const int y = pixels.y / _cellSize;
  // Guards the keys that work on a cell: when this is false, _index must not be read at x, y.
  const bool overCell = pixels.x >= 0 && pixels.y >= 0 && IsCell(x, y);
  switch (event->GetKey()) {
    case VK_F4:
      PermanentStorage::SetLocalBool("isFullScreen", !PermanentStorage::GetLocalBoolOrDef("isFullScreen", false));
      event->SetHandled();
      break;
    case VK_F1:
    case VK_F2:
      if (overCell) {
        MakeDeveloperBonus(x, y, event->GetKey() == VK_F1 ? LIGHTNING : BLACK_BOMB);
        event->SetHandled();
      }
      break;
    case KEY_T:
      WinByDeveloperKey();
      break;
    case KEY_C:
      if (overCell && _index[x][y]._bonus == 0 && !_chips.empty()) {
        RecolourByDeveloperKey(x, y);
      }
      break;
    case KEY_H:
      if (overCell) {
        MessageServer::SendMessage("FieldHurryUpScreen", "template HurryUpTemplate");
        MessageServer::SendMessage("FieldHurryUpScreen", "create top instance");
      }
      break;
    case KEY_Q:
      SplashByDeveloperKey();
      break;
    case KEY_R:
      ReshuffleWhenNoMoves(true, false);
      break;
    case VK_F3:
      FillLevelList(_levelName);
      event->SetHandled();
      break;
    case VK_F5:
      EnterEditorByDeveloperKey();
      event->SetHandled();
      break;
    case VK_F6:
      _levelTime = 30;
      _isFieldReady = true;
      StartFieldAppear();
      break;
    default:
      break;
  }
}
