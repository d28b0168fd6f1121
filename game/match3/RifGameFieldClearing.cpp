// RifGameFieldControl: clearing one cell (a lock, a paint level, the piece) with its points, money, sounds and effects.
#include <map>
#include <string>

#include "app/SoundSystem.h"
#include "core/AssertionFailed.h"
#include "core/DataReports.h"
#include "core/Math.h"
#include "game/match3/ClippedEffect.h"
#include "game/match3/FieldFonts.h"
#include "game/match3/RifGameFieldControl.h"
#include "game/match3/RifPiece.h"
#include "storage/PermanentStorage.h"

namespace {

constexpr float MONEY_TEXT_DRIFT = 20.0f;
constexpr float MONEY_TEXT_LIFE = 1.1f;
constexpr float MONEY_TEXT_ALPHA = 1.5f;
constexpr float SCORE_TEXT_LIFE = 0.75f;
constexpr float SCORE_TEXT_ALPHA = 0.8f;
constexpr float THREE_HINT_DELAY = 1.0f;
// From this many painted cells left down, clearing the last paint of a cell reminds the player.
constexpr int FEW_PAINTS = 3;

}  // namespace

// A missing key is reported and counts as 0, so a hole in the score table costs points but does
// not stop play.
float RifGameFieldControl::ScoreOf(const std::string& key) const {
  std::map<std::string, float>::const_iterator found = _scores.find(key);
  if (found == _scores.end()) {
    ReportHasNo(Quoted(SCORE_TABLE_FILE), "score " + Quoted(key));
    return 0.0f;
  }
  return found->second;
}

FPoint RifGameFieldControl::GetCellCentre(int x, int y) {
  const Point origin = GetAbsolutePosition();
  return FPoint(origin.x + GetCellX(x) + _cellSize / 2, origin.y + GetCellY(y) + _cellSize / 2);
}

int RifGameFieldControl::GetColumnPan(int x) {
  // A quarter of the pixel position less 100: pixel 0 gives -100, 400 the middle and 800 gives
  // 100.
  return static_cast<int>((GetAbsolutePosition().x + _cellSize / 2 + x * _cellSize) * 0.25f - 100.0f);
}

// Takes one layer per call. A lock is taken alone and shields the paint and the piece; without a
// lock, one paint level and the piece go together. A cell with two locks therefore needs three
// calls before its piece is cleared.
void RifGameFieldControl::ClearCell(int x, int y, const std::string& key, bool moveStarted) {
  FieldCell& cell = _index[x][y];
  // Holes are passed over, and so is a bonus piece still in motion. An empty cell goes on, since
  // paint can be cleared without a piece on it.
  if (cell._color == NO_CELL || (cell._bonus > 0 && _pieces[x][y]->IsMoving())) {
    return;
  }
  // A piece chosen for a swap is deselected before it is cleared, so that the selection does not
  // go on naming this cell.
  if (_selection.size() == 1 && _selection[0] == Point(x, y) && cell._color != EMPTY_CELL) {
    SetPieceAnimation(x, y, 0);
    _selection.clear();
  }
  int points = 0;
  bool lockCleared = false;
  bool paintCleared = false;
  const FPoint centre = GetCellCentre(x, y);
  if (cell._locks >= 1) {
    lockCleared = true;
    points = BreakLock(x, y, centre);
  } else {
    if (cell._paint >= 1) {
      paintCleared = true;
      ClearPaint(x, y, centre);
    }
    if (cell._color != EMPTY_CELL) {
      points = HidePiece(x, y, centre, key, moveStarted);
    }
  }
  if (points > 0) {
    // ClearPaint floats its money text from the same centre, so the points are then added without
    // a text of their own.
    if (!paintCleared) {
      AddEffect(1, CutAtFrame(x, y, ObjectSmartPointer<EffectBase>(new FloatingTextEffect(
                                        centre.GetX(), centre.GetY(), "+" + std::to_string(points), _cellSize * 0.25f,
                                        SCORE_TEXT_LIFE, 1.0f, fieldfonts::SCORES, SCORE_TEXT_ALPHA))));
    }
    _levelScore.Add(points);
    (lockCleared ? _lockScoreSum : _pieceScoreSum) += static_cast<float>(points);
  }
}

ObjectSmartPointer<EffectBase> RifGameFieldControl::CutAtFrame(int x, int y, ObjectSmartPointer<EffectBase> text) {
  // The frame runs over a born cell and over a cell with none above it (the field's top, a hole's
  // lower edge): a text rising from such a cell rises no further than its piece does.
  if (!_index[x][y]._born && y > 0 && CellExists(x, y - 1)) {
    return text;
  }
  return ObjectSmartPointer<EffectBase>(
      new ClippedEffect(text, BornCellWindow(CellCorner(x, y, GetAbsolutePosition())), CLIP_TOP));
}

// Takes one lock: a double lock scores "doubleLock" on the first call and "lock" on the second.
int RifGameFieldControl::BreakLock(int x, int y, const FPoint& centre) {
  FieldCell& cell = _index[x][y];
  int points = 0;
  Sound::soundSystem.PlaySampleEx("lock_destroy", GetColumnPan(x), false);
  if (cell._locks == 2) {
    points = static_cast<int>(ScoreOf("doubleLock"));
  } else if (cell._locks == 1) {
    points = static_cast<int>(ScoreOf("lock"));
  } else {
    Assert(false);
  }
  StartBreakingUpEffect(centre, cell._locks == 2);
  // Lowered last, because the points and the effect above both depend on the count before the
  // break.
  cell._locks -= 1;
  return points;
}

// Takes one paint level and pays for it. Golden paint is level 2 and drops to 1, which the next
// clear pays as silver.
void RifGameFieldControl::ClearPaint(int x, int y, const FPoint& centre) {
  FieldCell& cell = _index[x][y];
  Sound::soundSystem.PlaySampleEx("clear_gold", GetColumnPan(x), false);
  if (cell._paint == 2 || cell._paint == 1) {
    const bool golden = cell._paint == 2;
    StartClearPieceEffect(centre, golden);
    int& left = golden ? _goldenCount : _silverCount;
    left -= 1;
    PermanentStorage::SetLocalString(golden ? "goldenCount" : "silverCount", "x" + std::to_string(left));
    if (left == 0) {
      Sound::soundSystem.PlaySampleEx(golden ? "last_gold2" : "last_gold1", Sound::SoundSystemImpl::DEFAULT_PAN, false);
    }
    const int money = Math::round(ScoreOf(golden ? "golden" : "silver"));
    AddEffect(1, CutAtFrame(x, y, ObjectSmartPointer<EffectBase>(new FloatingTextEffect(
                                      centre.GetX(), centre.GetY(), _moneyPrefix + std::to_string(money) + _moneySuffix,
                                      MONEY_TEXT_DRIFT, MONEY_TEXT_LIFE, 1.0f, "money23", MONEY_TEXT_ALPHA))));
    _levelMoney.Add(money);
  }
  cell._paint -= 1;
  // _allPaints counts cells, not levels: a golden cell lowers it only at its second clear.
  if (cell._paint == 0) {
    _allPaints -= 1;
    Assert(_allPaints >= 0);
    // The stored flag is only read here, so the hint is queued again at each further cell until
    // the flag is set.
    if (_allPaints <= FEW_PAINTS && !PermanentStorage::GetLocalBoolOrDef("three_hint", false)) {
      _hintQueue.Add("GameField", "three_hint", THREE_HINT_DELAY);
    }
  }
}

// Empties the cell and returns its points, which ClearCell books. The piece object stays in
// _pieces, and its look is used for the vanishing effect.
int RifGameFieldControl::HidePiece(int x, int y, const FPoint& centre, const std::string& key, bool moveStarted) {
  FieldCell& cell = _index[x][y];
  const int points = static_cast<int>(ScoreOf(key));
  ObjectSmartPointer<RifPiece> piece = _pieces[x][y];
  if (!moveStarted) {
    const float cellX = GetCellX(x);
    const float cellY = GetCellY(y);
    // Start and end are the same place: the piece stays in its cell, in motion for _hideTime.
    piece->StartMove(cellX, cellY, cellX, cellY, 0.0f, 0.0f, cell._hideTime, 4, 0.0f, 0.0f, 0.0f);
  }
  // The colour must be emptied before StartBonus: a bomb calls ClearCell on this same cell again,
  // and the empty colour keeps the piece from being hidden and scored twice.
  cell._color = EMPTY_CELL;
  StartHidePieceEffect(centre, piece->GetLook(), cell._hideTime);
  if (cell._bonus > 0) {
    StartBonus(x, y, cell._bonus, -2);
    // FireBomb has already reset this for a bomb, but a lightning fired without a chip colour has
    // not, so it is reset here for both.
    _index[x][y]._bonus = 0;
  }
  return points;
}

void RifGameFieldControl::AddEffect(int layer, ObjectSmartPointer<EffectBase> effect) {
  _effects.Add(layer, effect);
}
