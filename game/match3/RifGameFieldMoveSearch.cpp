// RifGameFieldControl: the search for a possible move, the reshuffle of a field without one, and the help arrows over the move found.
#include <cmath>
#include <string>
#include <vector>

#include "app/RenderDevice.h"
#include "app/SoundSystem.h"
#include "core/AssertionFailed.h"
#include "core/DataReports.h"
#include "core/HtmlLog.h"
#include "core/Int.h"
#include "core/Math.h"
#include "core/Random.h"
#include "game/match3/FieldCell.h"
#include "game/match3/PossibleMoves.h"
#include "game/match3/ReplacePieceEffect.h"
#include "game/match3/RifGameFieldControl.h"
#include "game/match3/RifPiece.h"
#include "graphics/AnimationService.h"
#include "graphics/Texture.h"
#include "gui/MessageServer.h"
#include "storage/PermanentStorage.h"

namespace {

// A level that admits no move under any colouring would draw colours for ever: after this many
// colourings the last one stays.
constexpr int MOST_COLOURINGS = 1000;
// The reshuffle's chips fly and change for this long, and the new chips stay hidden meanwhile.
constexpr float RESHUFFLE_TIME = 1.1f;
// A cell's old chip flies in from a cell at most this far in either direction, found within this
// many draws, or else it changes in place.
constexpr int SOURCE_REACH = 2;
constexpr int SOURCE_DRAWS = 12;
// The screen's reminder, which asks the field for the announced reshuffle a little later.
const std::string REMINDER = "fieldReminder";
// The "first" hint's bubble stands this far left of the arrow point, or this far right of it when
// the left edge is too near.
constexpr int FIRST_BUBBLE_LEFT = 450;
constexpr int FIRST_BUBBLE_RIGHT = 60;
constexpr int FIRST_BUBBLE_Y = 300;

// A look of its own, at the frame and time the given one stands.
ObjectSmartPointer<AnimationService> CopyOfLook(const ObjectSmartPointer<AnimationService>& look) {
  return ObjectSmartPointer<AnimationService>(new AnimationService(*look.operator->()));
}

}  // namespace

bool RifGameFieldControl::FindPossibleMove() {
  if (_hasPossibleMove) {
    return true;
  }
  _helpClock = 0.0f;
  _arrowBounceClock = 0.0f;
  const std::vector<PieceSwap> candidates = PossibleMoves(_index, _sizeX, _sizeY).FindAll();
  if (candidates.empty()) {
    return false;
  }
  const PieceSwap& chosen = candidates[static_cast<size_t>(math::RandomNumber()) % candidates.size()];
  _helpcoord.Resize(2, Point());
  _helpcoord[0] = chosen.first;
  _helpcoord[1] = chosen.second;
  return true;
}

void RifGameFieldControl::ReshuffleWhenNoMoves(bool announce, bool silent) {
  if (announce) {
    AnnounceReshuffle();
    return;
  }
  ReshufflePlan plan;
  plan.oldLooks.Resize(_sizeX, _sizeY, ObjectSmartPointer<AnimationService>());
  if (!silent) {
    KeepOldLooks(plan);
  }
  RecolourUntilMove();

  if (_isHintShown) {
    _helpClock = -ARROW_FADE_TIME;
  } else {
    _helpClock = 0.0f;
    _isHintShown = false;
  }
  if (silent) {
    return;
  }
  Sound::soundSystem.PlaySampleEx("resuffle", Sound::SoundSystemImpl::DEFAULT_PAN, false);
  ChooseReshuffleSources(plan);
  StartReshuffleEffects(plan);
}

void RifGameFieldControl::AnnounceReshuffle() {
  // A level that no colouring helps keeps its last one: its time runs out instead.
  if (_isWithoutMoves) {
    return;
  }
  _isReshuffling = true;
  MessageServer::SendMessage(REMINDER, "set delay 2.2");
  MessageServer::SendMessage(REMINDER, "set message Reshufle");
  MessageServer::SendMessage(REMINDER, "report to GameField");
  ParticleEffect* effect = _fieldEffects.StartEffect("NoMovesReshuffle");
  effect->positionX = 400.0f;
  effect->positionY = 400.0f;
  effect->Reset();
  Sound::soundSystem.PlaySampleEx("no_more_moves", Sound::SoundSystemImpl::DEFAULT_PAN, false);
  _isTimerStopped = true;
  _reshuffleCount += 1;
}

void RifGameFieldControl::KeepOldLooks(ReshufflePlan& plan) {
  for (int i = 0; i < _sizeX; ++i) {
    for (int j = 0; j < _sizeY; ++j) {
      if (IsCell(i, j) && IsChipColor(_index[i][j]._color)) {
        plan.oldLooks[i][j] = CopyOfLook(_pieces[i][j]->GetLook());
      }
    }
  }
}

void RifGameFieldControl::RecolourUntilMove() {
  // Colours are drawn at least once, also on a field that had a move.
  int colourings = 0;
  do {
    if (colourings == MOST_COLOURINGS) {
      Core::log.Error("No colouring of level " + Quoted(_levelName) + " gives a move after " +
                      Int::ToString(MOST_COLOURINGS) + " tries: the level is left as it stands");
      _isWithoutMoves = true;
      break;
    }
    for (int i = 0; i < _sizeX; ++i) {
      for (int j = 0; j < _sizeY; ++j) {
        if (IsCell(i, j) && IsChipColor(_index[i][j]._color)) {
          CreatePiece(i, j, _index[i][j]._locks, _index[i][j]._paint, true, -1);
        }
      }
    }
    ++colourings;
    _hasPossibleMove = false;
    _hasPossibleMove = FindPossibleMove();
  } while (!_hasPossibleMove);
}

void RifGameFieldControl::ChooseReshuffleSources(ReshufflePlan& plan) {
  plan.busy.Resize(_sizeX, _sizeY, 4);
  plan.source.Resize(_sizeX, _sizeY, Point(0, 0));
  for (int i = _sizeX - 1; i >= 0; --i) {
    for (int j = _sizeY - 1; j >= 0; --j) {
      if (!IsCell(i, j) || plan.oldLooks[i][j] == NULL) {
        continue;
      }
      plan.busy[i][j] = 0;
      int di = 0;
      int dj = 0;
      bool found = false;
      for (int draw = 0; draw < SOURCE_DRAWS && !found; ++draw) {
        di = -SOURCE_REACH + static_cast<int>(4.999f * (math::RandomNumber() / static_cast<float>(math::RANDOM_MAX)));
        dj = -SOURCE_REACH + static_cast<int>(4.999f * (math::RandomNumber() / static_cast<float>(math::RANDOM_MAX)));
        found = IsCell(i + di, j + dj) && plan.oldLooks[i + di][j + dj] != NULL && (plan.busy[i + di][j + dj] & 2) == 0;
      }
      if (!found) {
        di = 0;
        dj = 0;
      }
      plan.busy[i + di][j + dj] |= 2;
      plan.busy[i][j] |= 1;
      plan.source[i][j] = Point(i + di, j + dj);
    }
  }
}

void RifGameFieldControl::StartReshuffleEffects(const ReshufflePlan& plan) {
  const Point origin = GetAbsolutePosition();
  const auto centre = [&](int column, int row) {
    return FPoint(origin.x + GetCellX(column) + RifPiece::HALF_SIZE, origin.y + GetCellY(row) + RifPiece::HALF_SIZE);
  };
  for (int i = 0; i < _sizeX; ++i) {
    for (int j = 0; j < _sizeY; ++j) {
      if (!IsCell(i, j) || plan.oldLooks[i][j] == NULL) {
        continue;
      }
      ObjectSmartPointer<RifPiece> piece = _pieces[i][j];
      piece->StartMove(GetCellX(i), GetCellY(j), GetCellX(i), GetCellY(j), 0.0f, 0.0f, RESHUFFLE_TIME, 4, 0.0f, 0.0f,
                       0.0f);
      const FPoint to = centre(i, j);
      if (plan.busy[i][j] == 1) {
        // Nobody takes this cell's old chip: it fades where it stood.
        AddEffect(-1, ObjectSmartPointer<EffectBase>(new ReplacePieceEffect(
                          to.GetX(), to.GetY(), to.GetX(), to.GetY(), CopyOfLook(plan.oldLooks[i][j]),
                          ObjectSmartPointer<AnimationService>(), RESHUFFLE_TIME, 0.0f)));
      }
      const Point& from = plan.source[i][j];
      const FPoint start = centre(from.x, from.y);
      AddEffect(-1, ObjectSmartPointer<EffectBase>(new ReplacePieceEffect(
                        start.GetX(), start.GetY(), to.GetX(), to.GetY(), CopyOfLook(plan.oldLooks[from.x][from.y]),
                        CopyOfLook(piece->GetLook()), RESHUFFLE_TIME, 0.0f)));
    }
  }
}

void RifGameFieldControl::DrawHelpArrows(int x, int y) {
  if (!_hasPossibleMove || _allPaints < 1) {
    return;
  }
  Assert(_helpcoord.size() == 2);
  const Point p0 = _helpcoord[0];
  const Point p1 = _helpcoord[1];
  if (!PermanentStorage::GetLocalBoolOrDef("first_hint", false) && _helpClock != TIME_BEFORE_HELP &&
      _helpClock != 0.0f) {
    const int ax = static_cast<int>(GetCellX(p0.x) + GetCellX(p1.x)) / 2 + _cellSize / 2 + x;
    const int ay = static_cast<int>(GetCellY(p0.y) + GetCellY(p1.y)) / 2 + _cellSize / 2 + y;
    int bx = ax - FIRST_BUBBLE_LEFT;
    if (bx < 0) {
      bx = ax + FIRST_BUBBLE_RIGHT;
    }
    const float angle = p0.x != p1.x ? -90.0f : 0.0f;
    ShowHint(bx, FIRST_BUBBLE_Y, "first", ax, ay, angle);
    _isHintPaused = false;
    _hintPause = HINT_PAUSE;
  }
  _isHintShown = true;

  const float t = _helpClock;
  float alpha = 1.0f;
  if (t < 0.0f) {
    alpha = std::fabs(t / ARROW_FADE_TIME);
  } else if (TIME_BEFORE_HELP <= t && t < TIME_BEFORE_HELP + ARROW_FADE_TIME) {
    alpha = (t - TIME_BEFORE_HELP) / ARROW_FADE_TIME;
  }
  const float bounce =
      (1.0f - std::fabs(std::cos(Math::PI * _arrowBounceClock))) * _cellSize * 0.33333334f + 10.0f;
  const int dx = p1.x - p0.x;
  const int dy = p1.y - p0.y;
  const int direction = 3 * (dy == 1 ? 1 : 0) + 2 * (dx == -1 ? 1 : 0) + (dy == -1 ? 1 : 0);
  const float size = static_cast<float>(_cellSize);

  Render::device.PushMatrix();
  Render::device.PushAlpha(alpha);
  Render::device.Translate(static_cast<float>(x + p0.x * _cellSize),
                           static_cast<float>(y + (_sizeY - 1 - p0.y) * _cellSize), 0.0f);
  if (direction % 2 == 0) {
    if (direction == 2) {
      Render::device.Translate(-size, 0.0f, 0.0f);
    }
    Render::device.Translate(bounce, 6.0f, 0.0f);
    _textures[RIGHT_ARROW_TEXTURE]->Draw(0, 0);
    Render::device.Translate(size - 2.0f * bounce, -16.0f, 0.0f);
    _textures[LEFT_ARROW_TEXTURE]->Draw(0, 0);
  } else {
    if (direction == 3) {
      Render::device.Translate(0.0f, -size, 0.0f);
    }
    Render::device.Translate(8.0f, bounce, 0.0f);
    _textures[UP_ARROW_TEXTURE]->Draw(0, 0);
    Render::device.Translate(-16.0f, size - 2.0f * bounce, 0.0f);
    _textures[DOWN_ARROW_TEXTURE]->Draw(0, 0);
  }
  Render::device.PopAlpha();
  Render::device.PopMatrix();
}
