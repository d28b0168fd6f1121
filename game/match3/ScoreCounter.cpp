// ScoreCounter: additions and the linear roll-up of the shown value.
#include "game/match3/ScoreCounter.h"

#include <algorithm>

#include "core/AssertionFailed.h"
#include "game/GameBounds.h"

ScoreCounter::ScoreCounter()
    : _realScore(0), _lastAdded(0), _score(0), _startScore(0), MAX_LIFE_TIME(1.0f), _lifeTime(1.0f) {}

void ScoreCounter::Add(int points) {
  _startScore = _score;
  // However long a level runs, its total stays an int.
  _realScore = gamebounds::AddAmounts(_realScore, points);
  _lastAdded = points;
  _lifeTime = 0.0f;
}

bool ScoreCounter::Update(float dt) {
  if (_lifeTime >= MAX_LIFE_TIME) {
    return false;
  }
  _lifeTime = std::min(_lifeTime + dt, MAX_LIFE_TIME);
  _score = _startScore + static_cast<int>((_realScore - _startScore) * _lifeTime / MAX_LIFE_TIME);
  // The report names the invariant as one expression: both states, rolling and finished.
  const bool rolling = _lifeTime < MAX_LIFE_TIME && _startScore <= _score && _score <= _realScore;
  const bool finished = _lifeTime == MAX_LIFE_TIME && _score == _realScore;
  if (!rolling && !finished) {
    CheckFailed("Assertion failed",
                "_lifeTime < MAX_LIFE_TIME && _startScore <= _score && _score <= _realScore || "
                "_lifeTime == MAX_LIFE_TIME && _score == _realScore",
                __FILE__, __LINE__);
  }
  return true;
}
