// RifGameFieldControl: finding runs of three or more, joining crossing runs into groups, and the bonus piece a big group leaves.
#include <cstddef>
#include <string>
#include <vector>

#include "app/SoundSystem.h"
#include "core/AssertionFailed.h"
#include "core/Random.h"
#include "game/match3/FieldCell.h"
#include "game/match3/PossibleMoves.h"
#include "game/match3/RifGameFieldControl.h"
#include "game/match3/RifPiece.h"
#include "graphics/FlarePosition.h"
#include "storage/PermanentStorage.h"

namespace {

// Finds groups of equal chips, turns a big group into a bonus and clears the rest. From each
// unvisited chip FindMatches starts CollectColumnRun or CollectRowRun, which call each other along
// the cells of a run, so that crossing runs end in one group. The shared visited grid ends that
// recursion and keeps groups apart. A group of five or more passes through MakeBonus before its
// cells are cleared.
constexpr size_t BONUS_GROUP = 5;

// The player who plays every big match in slow motion.
const char* const SLOW_MOTION_PLAYER = "Bramwelk47";
constexpr float SLOW_MOTION_LIFE = 2.5f;
constexpr float BONUS_GROW_TIME = 0.7f;
constexpr float BONUS_HINT_DELAY = 0.65f;

const char* const CRACKER_UNLOCK = "haveCrakerLastLevelFallIn";
const char* const BLACK_BOMB_UNLOCK = "haveBlackBombLastLevelDone";

// Indexed by kind - 1, so the order must follow the kinds ChooseBonusKind returns. The names also
// form storage keys in PlaceBonus.
const char* const BONUS_NAMES[] = {"fire_cracker", "black_bomb", "dynamit", "nuke"};

bool Contains(const std::vector<Point>& points, const Point& point) {
  for (const Point& p : points) {
    if (p == point) {
      return true;
    }
  }
  return false;
}

std::string MatchKey(size_t n) {
  // Groups of seven or more share one key: 9 gives clearMatch7.
  return "clearMatch" + std::to_string(n < 7 ? n : 7);
}

// A random member of a group of n: truncate(rand / 32767 * (n - 0.001)).
size_t RandomIndex(size_t n) {
  return static_cast<size_t>(static_cast<float>(math::RandomNumber()) / math::RANDOM_MAX *
                             (static_cast<float>(n) - 0.001f));
}

}  // namespace

// Extends both ways from y over unvisited cells of the colour. The start cell may itself be
// visited, as when a row run calls here, and still counts. A run that is too short marks nothing,
// so its cells stay free for another run.
bool RifGameFieldControl::CollectColumnRun(int x, int y, int colour, VisitedGrid& visited,
                                           std::vector<Point>& group) {
  int low = y;
  while (low - 1 >= 0 && _index[x][low - 1]._color == colour && !visited[x][low - 1]) {
    --low;
  }
  int high = y;
  while (high + 1 < _sizeY && _index[x][high + 1]._color == colour && !visited[x][high + 1]) {
    ++high;
  }
  if (high - low + 1 < static_cast<int>(SHORTEST_RUN)) {
    return false;
  }
  // The whole run is marked before crossing runs are followed; otherwise the calls would come back
  // to these cells without end. A crossing cell is in the group already, hence the Contains test.
  for (int j = low; j <= high; ++j) {
    visited[x][j] = true;
    if (!Contains(group, Point(x, j))) {
      group.push_back(Point(x, j));
    }
  }
  for (int j = low; j <= high; ++j) {
    CollectRowRun(x, j, colour, visited, group);
  }
  return true;
}

// The same along a row. A row of three and a column of three sharing a cell give 3 + 3 - 1 = 5
// points, enough for a bonus.
bool RifGameFieldControl::CollectRowRun(int x, int y, int colour, VisitedGrid& visited, std::vector<Point>& group) {
  int low = x;
  while (low - 1 >= 0 && _index[low - 1][y]._color == colour && !visited[low - 1][y]) {
    --low;
  }
  int high = x;
  while (high + 1 < _sizeX && _index[high + 1][y]._color == colour && !visited[high + 1][y]) {
    ++high;
  }
  if (high - low + 1 < static_cast<int>(SHORTEST_RUN)) {
    return false;
  }
  for (int i = low; i <= high; ++i) {
    visited[i][y] = true;
    if (!Contains(group, Point(i, y))) {
      group.push_back(Point(i, y));
    }
  }
  for (int i = low; i <= high; ++i) {
    CollectColumnRun(i, y, colour, visited, group);
  }
  return true;
}

bool RifGameFieldControl::FindMatches() {
  // One visited grid for the whole pass: a cell belongs to at most one group, and a group dropped
  // for a moving piece is not found again until the next pass.
  VisitedGrid visited(false);
  bool found = false;
  std::vector<Point> points;
  for (int x = 0; x < _sizeX; ++x) {
    for (int y = 0; y < _sizeY; ++y) {
      points.clear();
      const int colour = _index[x][y]._color;
      if (visited[x][y] || !IsCell(x, y) || !IsChipColor(colour)) {
        continue;
      }
      if (!CollectColumnRun(x, y, colour, visited, points) && !CollectRowRun(x, y, colour, visited, points)) {
        continue;
      }
      // Set before the moving test, so the result is true also for a group that must wait for its
      // pieces to stop.
      found = true;
      Assert(points.size() >= 3);
      bool moving = false;
      for (const Point& p : points) {
        moving = moving || _pieces[p.x][p.y]->IsMoving();
      }
      if (moving) {
        continue;
      }
      Sound::soundSystem.PlaySampleEx("match", Sound::SoundSystemImpl::DEFAULT_PAN, false);
      const int n = static_cast<int>(points.size());
      Point sum;
      for (const Point& p : points) {
        sum += p;
      }
      const Point average(sum.x / n, sum.y / n);
      bool hasSwapCell = false;
      Point swapCell;
      // Two entries are the player's swap; the first of them inside the group becomes the bonus
      // cell.
      if (_selection.size() == 2) {
        for (const Point& swapped : _selection) {
          if (!hasSwapCell && Contains(points, swapped)) {
            hasSwapCell = true;
            swapCell = swapped;
          }
        }
        _swapMatched = _swapMatched || hasSwapCell;
      }
      const std::string key = MatchKey(points.size());
      if (points.size() >= BONUS_GROUP) {
        MakeBonus(points, average, hasSwapCell, swapCell, key);
      }
      for (const Point& p : points) {
        ClearCell(p.x, p.y, key, false);
      }
    }
  }
  return found;
}

void RifGameFieldControl::MakeBonus(std::vector<Point>& points, const Point& average, bool hasSwapCell,
                                    const Point& swapCell, const std::string& key) {
  if (PermanentStorage::GetActivePlayerName() == SLOW_MOTION_PLAYER) {
    _slowMotion = ObjectSmartPointer<FlarePosition>(new FlarePosition(SLOW_MOTION_LIFE, true, 0.0f, 0.0f, 0.0f));
  }
  _slowMotionCurve.keys.clear();
  _slowMotionCurve.AddKey(0.0f, 1.0f);
  _slowMotionCurve.AddKey(0.25f, 0.1f);
  _slowMotionCurve.AddKey(1.0f, 1.0f);
  _slowMotionCurve.CalculateGradient();

  // The swapped cell becomes the bonus, else a cell the group chooses.
  Point cell = swapCell;
  const bool hasCell = hasSwapCell || ChooseBonusCell(points, average, cell);
  const int kind = ChooseBonusKind(points.size(), hasSwapCell);
  // Without paint or a usable cell, points stays complete and FindMatches clears the whole group.
  if (_allPaints <= 0 || !hasCell) {
    return;
  }
  // The old chip is cleared before PlaceBonus fills the cell, and the cell leaves points so that
  // FindMatches does not clear the new bonus.
  ClearCell(cell.x, cell.y, key, false);
  for (std::vector<Point>::iterator it = points.begin(); it != points.end(); ++it) {
    if (*it == cell) {
      points.erase(it);
      break;
    }
  }
  PlaceBonus(cell, kind);
}

bool RifGameFieldControl::ChooseBonusCell(const std::vector<Point>& points, const Point& average, Point& cell) {
  // The cell right of and beyond the average one when the group holds it, else a random one. A cell
  // under two locks would keep its piece under a lock, so the first cell with at most one takes its
  // place; a group locked twice all over makes none.
  const Point beside(average.x + 1, average.y + 1);
  cell = Contains(points, beside) ? beside : points[RandomIndex(points.size())];
  if (_index[cell.x][cell.y]._locks <= 1) {
    return true;
  }
  for (const Point& p : points) {
    if (_index[p.x][p.y]._locks <= 1) {
      cell = p;
      return true;
    }
  }
  return false;
}

// Five cells give kind 2 with a swap, 1 without. A larger group without a swap gives 2 if the
// cracker entry is above zero, else 1; with a swap it gives 2 while the black bomb entry is
// missing, then 3 for six cells and 4 for more. Both entries are read before they are written, so
// a group that creates one is not affected by it.
int RifGameFieldControl::ChooseBonusKind(size_t groupSize, bool hasSwapCell) {
  const int crackerUnlock = PermanentStorage::GetLocalIntOrDef(CRACKER_UNLOCK, -1);
  const int blackBombUnlock = PermanentStorage::GetLocalIntOrDef(BLACK_BOMB_UNLOCK, -1);
  int kind = 1;
  if (groupSize == BONUS_GROUP) {
    kind = hasSwapCell ? 2 : 1;
  } else if (!hasSwapCell) {
    kind = crackerUnlock > 0 ? 2 : 1;
  } else if (blackBombUnlock == -1) {
    kind = 2;
  } else {
    kind = groupSize == BONUS_GROUP + 1 ? 3 : 4;
  }
  if (kind == 1 && crackerUnlock == -1) {
    PermanentStorage::SetLocalInt(CRACKER_UNLOCK, 0);
  }
  if (kind == 2 && blackBombUnlock == -1) {
    PermanentStorage::SetLocalInt(BLACK_BOMB_UNLOCK, 0);
  }
  return kind;
}

void RifGameFieldControl::PlaceBonus(const Point& cell, int kind) {
  const std::string name = BONUS_NAMES[kind - 1];
  const FPoint centre = GetCellCentre(cell.x, cell.y);
  // Defining the entry, even as false, makes this hint queue once for each kind.
  if (!PermanentStorage::IsLocalNameDefined(name + "_hint")) {
    PermanentStorage::SetLocalBool(name + "_hint", false);
    _hintPoint = Point(static_cast<int>(centre.GetX()), static_cast<int>(centre.GetY()));
    _hintQueue.Add("GameField", "bomb_hint " + name, BONUS_HINT_DELAY);
  }
  FieldCell& bonusCell = _index[cell.x][cell.y];
  bonusCell._bonus = kind;
  bonusCell._color = BONUS_COLOR_BASE + kind;
  ObjectSmartPointer<RifPiece> piece = _pieces[cell.x][cell.y];
  piece->CopyLook(_bonusPrototypes.at(static_cast<size_t>(kind - 1)));
  const float cellX = GetCellX(cell.x);
  const float cellY = GetCellY(cell.y);
  // Start and end are the same place; going from 0 to 1 makes the piece grow where it stands.
  piece->StartMove(cellX, cellY, cellX, cellY, 0.0f, 1.0f, BONUS_GROW_TIME, 4, 0.0f, 0.0f, 0.0f);
  StartCreateBombEffect(centre);
  Sound::soundSystem.PlaySampleEx("create_bonus", Sound::SoundSystemImpl::DEFAULT_PAN, false);
}
