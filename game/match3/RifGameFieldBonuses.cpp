// RifGameFieldControl: firing bonus pieces: the bombs' explosion waves, the lightning's strike, and finding a standing bonus.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/SoundSystem.h"
#include "core/AssertionFailed.h"
#include "core/Math.h"
#include "game/match3/FieldCell.h"
#include "game/match3/RifGameFieldControl.h"
#include "game/match3/RifPiece.h"
#include "storage/PermanentStorage.h"

namespace {

// Per bomb kind 1..4: the score key of the cells it clears, its reach in cells and its particle effects.
struct BombKind {
  const char* key;
  // The square root is the final radius. With 5 the wave takes a cell 2 across and 1 down (4 + 1),
  // but not one 2 across and 2 down (4 + 4).
  float reachSquared;
  const char* fieldEffect;
  const char* fallEffect;  // null: none
};
const BombKind BOMB_KINDS[] = {
    {"fireCrackerClear", 1.0f, "FireCrackerEffect", nullptr},
    {"blackBombClear", 5.0f, "BlackBombEffect", nullptr},
    {"dynamitClear", 10.0f, "DynamitEffect", "TerrificFallEffect"},
    {"nukeClear", 17.0f, "NukeEffect", "SpectacularFallEffect"},
};

// Kinds count from 1 and the table from 0. Lightning has no entry here, so StartBonus must send it
// elsewhere.
const BombKind& KindOf(int kind) {
  Assert(1 <= kind && kind <= 4);
  return BOMB_KINDS[kind - 1];
}

// Where the "Boom x" counter may stand, so that it stays on the screen above the field.
constexpr float BOOM_LEFTMOST = 150.0f;
constexpr float BOOM_RIGHTMOST = 600.0f;
constexpr float BOOM_HIGHEST = 470.0f;

void StartParticleEffect(ParticleEffectList& list, const std::string& name, const FPoint& at) {
  ParticleEffect* effect = list.StartEffect(name);
  effect->positionX = at.GetX();
  effect->positionY = at.GetY();
  effect->Reset();
}

}  // namespace

// HidePiece passes colour -2, which is no chip colour, so a lightning that is itself cleared only
// sounds and strikes nothing.
void RifGameFieldControl::StartBonus(int x, int y, int kind, int colour) {
  if (kind != LIGHTNING) {
    FireBomb(x, y, kind);
  } else {
    Sound::soundSystem.PlaySampleEx("lightning", GetColumnPan(x), false);
    if (IsChipColor(colour)) {
      StrikeColour(x, y, colour);
    }
  }
  // While the stored value is not 1 the count is not reset and keeps growing, so the lightning
  // falls due at the first bonus fired after the value becomes 1.
  if (_bombsSinceLightning >= TO_LIGHNING_ENOUGH &&
      PermanentStorage::GetLocalIntOrDef("haveBlackBombLastLevelDone", -1) == 1) {
    _lightningDue = true;
    _bombsSinceLightning = 0;
  }
}

void RifGameFieldControl::FireBomb(int x, int y, int kind) {
  const BombKind& bomb = KindOf(kind);
  _explosionWaves.push_back(ExplosionWave(x, y, kind));
  // Counts the bombs of a chain, not the waves still running: it falls back to 0 only when
  // UpdateExplosionWaves finds no wave left. Each bomb after the first adds the bonus once, so a
  // third bomb stores 2 * bonus, the sum the chain has added so far.
  _activeBombs += 1;
  if (_activeBombs > 1) {
    const int bonus = static_cast<int>(ScoreOf("multiplelExploids"));
    _levelScore.Add(bonus);
    _pieceScoreSum += static_cast<float>(bonus);
    PermanentStorage::SetLocalInt("BombCounter", _activeBombs);
    PermanentStorage::SetLocalInt("MultipleBomb", (_activeBombs - 1) * bonus);
    // Testing for exactly 2 starts the text once per chain, at the second bomb.
    if (_activeBombs == 2) {
      const Point origin = GetAbsolutePosition();
      const float boomX = GetCellX(x) + origin.x + _cellSize;
      const float boomY = GetCellY(y) + origin.y + _cellSize;
      StartBoomTextEffect(FPoint(std::min(std::max(boomX, BOOM_LEFTMOST), BOOM_RIGHTMOST),
                                 std::min(boomY, BOOM_HIGHEST)));
    }
  }
  // The sound is panned by column from -80: in a field of 8 columns, column 7 gives -80 + 140 =
  // 60.
  Sound::soundSystem.PlaySampleEx("bomb" + std::to_string(kind), -80 + 160 * x / _sizeX, false);
  const FPoint centre = GetCellCentre(x, y);
  StartParticleEffect(_fieldEffects, bomb.fieldEffect, centre);
  if (bomb.fallEffect != nullptr) {
    StartParticleEffect(_fallEffects, bomb.fallEffect, centre);
  }
  _bombsSinceLightning += 1;
  // Both values must be set before ClearCell: HidePiece takes the length of the vanishing from
  // _hideTime, and a _bonus still set would fire this bomb again.
  _index[x][y]._hideTime = kind * ONE_EXPLOID_TIME + HIDE_TIME;
  _index[x][y]._bonus = 0;
  ClearCell(x, y, bomb.key, false);
}

// Strikes the lightning's own cell and every cell of the colour. The pieces are put in motion
// here, but the cells are cleared later, by queued messages timed to the splash's arrival at each.
void RifGameFieldControl::StrikeColour(int x, int y, int colour) {
  if (PermanentStorage::GetLocalIntOrDef("firstLigthning", 0) == 0) {
    PermanentStorage::SetLocalInt("firstLigthning", 1);
  }
  std::vector<FPoint> targets;
  const FPoint own = GetCellCentre(x, y);
  // The lightning's own cell goes in first, so the list is never empty, even when no cell has the
  // colour.
  targets.push_back(FPoint(static_cast<int>(own.GetX()), static_cast<int>(own.GetY())));
  for (int i = 0; i < _sizeX; ++i) {
    for (int j = 0; j < _sizeY; ++j) {
      if (IsCell(i, j) && _index[i][j]._color == colour) {
        const FPoint centre = GetCellCentre(i, j);
        targets.push_back(FPoint(static_cast<int>(centre.GetX()), static_cast<int>(centre.GetY())));
      }
    }
  }
  _index[x][y]._bonus = 0;
  std::vector<float> arrivals;
  StartSplashEffect(targets, arrivals);
  // The last arrival sets the length of all struck pieces' motions. StartSplashEffect has to give
  // one arrival per target, in the same order, because the loop below reads both lists by one
  // index.
  const float duration = arrivals.back();
  const Point origin = GetAbsolutePosition();
  for (size_t k = 0; k < targets.size(); ++k) {
    // Back from the target's centre to its cell: rows count down from the top here, as GetCellY has them.
    const float offset = _cellSize / 2 + (_cellSize - RifPiece::SIZE) / 2;
    // Rounding to the nearest cell absorbs the fraction that was cut off when the targets were
    // stored as whole pixels.
    const int column = Math::round((targets[k].GetX() - origin.x - offset) / _cellSize);
    const int fromBottom = Math::round((targets[k].GetY() - origin.y - offset) / _cellSize);
    // Pixels count upwards and rows downwards: in a field of 8 rows, 0 from the bottom is row 7.
    const int row = _sizeY - 1 - fromBottom;
    // A locked cell keeps its piece, so it gets neither motion nor remover effect, but its clear
    // message is queued all the same.
    if (_index[column][row]._locks == 0) {
      const float cellX = GetCellX(column);
      const float cellY = GetCellY(row);
      _pieces[column][row]->StartMove(cellX, cellY, cellX, cellY, 0.0f, 0.0f, HIDE_TIME * 0.5f + duration, 4, 0.0f,
                                      0.0f, 0.0f);
      StartSplashRemoverEffect(FPoint(origin.x + cellX + RifPiece::HALF_SIZE, origin.y + cellY + RifPiece::HALF_SIZE),
                               _pieces[column][row]->GetLook(), arrivals[k]);
    }
    _hintQueue.Add("GameField", "Clear cell " + std::to_string(column) + "," + std::to_string(row), arrivals[k]);
  }
}

// Grows each wave by one step, gathers the cells newly reached and clears them afterwards. The
// result tells whether this step reached any cell.
bool RifGameFieldControl::UpdateExplosionWaves(float dt) {
  if (_explosionWaves.empty()) {
    _activeBombs = 0;
  }
  struct Reached {
    int x;
    int y;
    const char* key;
  };
  std::vector<Reached> reached;
  for (std::vector<ExplosionWave>::iterator wave = _explosionWaves.begin(); wave != _explosionWaves.end();) {
    const BombKind& bomb = KindOf(wave->kind);
    const float cap = std::sqrt(bomb.reachSquared);
    // The radius grows by one cell per ONE_EXPLOID_TIME. The cap keeps a long frame from
    // overshooting the bomb's reach, and the full reach is still tested before the wave is
    // dropped.
    wave->radius = std::min(wave->radius + dt / ONE_EXPLOID_TIME, cap);
    const int r = static_cast<int>(wave->radius);
    for (int i = wave->x - r - 1; i <= wave->x + r + 1; ++i) {
      for (int j = wave->y - r - 1; j <= wave->y + r + 1; ++j) {
        const int dx = i - wave->x;
        const int dy = j - wave->y;
        if (!IsCell(i, j) || std::sqrt(static_cast<float>(dx * dx + dy * dy)) > wave->radius) {
          continue;
        }
        bool known = false;
        // A cell once reached stays inside the growing radius, so the wave's own list keeps it
        // from being cleared again at every step. Another wave may still reach the same cell and
        // clear what is left there.
        for (const Point& p : wave->reached) {
          known = known || p == Point(i, j);
        }
        if (known) {
          continue;
        }
        // Cells reached later get less time, so those of one wave vanish at about the same moment:
        // for kind 2 it is three steps plus HIDE_TIME at radius 1 and two steps plus HIDE_TIME at
        // radius 2.
        _index[i][j]._hideTime = (wave->kind + 2 - wave->radius) * ONE_EXPLOID_TIME + HIDE_TIME;
        reached.push_back({i, j, bomb.key});
        wave->reached.push_back(Point(i, j));
        if (_index[i][j]._locks == 0) {
          StartParticleEffect(_fieldEffects, "ChipRemoverBomb", GetCellCentre(i, j));
        }
      }
    }
    if (wave->radius >= cap) {
      wave = _explosionWaves.erase(wave);
    } else {
      ++wave;
    }
  }
  // Clearing may fire further bombs, whose waves join the list for the next step.
  for (const Reached& cell : reached) {
    ClearCell(cell.x, cell.y, cell.key, false);
    Sound::soundSystem.PlaySampleEx("item_exploid", Sound::SoundSystemImpl::DEFAULT_PAN, false);
  }
  return !reached.empty();
}

// Gives the pixel centre of the first resting piece of that bonus, searching column by column from
// the left. When the name is unknown or no such piece stands, it returns false and leaves point as
// it was.
bool RifGameFieldControl::FindBonusPiece(const std::string& name, Point& point) {
  // The order must follow the bonus kinds, since kind k is looked up at k - 1.
  static const char* const NAMES[] = {"fire_cracker", "black_bomb", "dynamit", "nuke", "lighting"};
  int kind = 0;
  for (int k = FIRE_CRACKER; k <= LIGHTNING; ++k) {
    if (name == NAMES[k - 1]) {
      kind = k;
    }
  }
  if (kind == 0) {
    return false;
  }
  for (int x = 0; x < _sizeX; ++x) {
    for (int y = 0; y < _sizeY; ++y) {
      if (IsCell(x, y) && _index[x][y]._bonus == kind && !_pieces[x][y]->IsMoving()) {
        const FPoint centre = GetCellCentre(x, y);
        point = Point(static_cast<int>(centre.GetX()), static_cast<int>(centre.GetY()));
        return true;
      }
    }
  }
  return false;
}
