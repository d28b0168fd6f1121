// TimeMultiplier: the adaptation table and the timer factor.
#include "game/match3/TimeMultiplier.h"

#include <algorithm>
#include <cmath>

#include "core/DataChecks.h"
#include "core/Math.h"
#include "storage/PermanentStorage.h"

namespace {

// Levels up to this number never speed the timer up.
constexpr int LAST_EARLY_LEVEL = 20;
constexpr float STEP_BASE = 0.9f;

}  // namespace

TimeMultiplier::TimeMultiplier() : PermanentVariableOrDef<Local, float>(NAME, 0.0f) {}

float TimeMultiplier::ReadStoredValue() { return PermanentStorage::GetOrDef<Local>(_name, _defaultValue, RANGE); }

void TimeMultiplier::Adapt(const GameTimeCounter& timerBar) {
  AdaptToProgress(timerBar.GetProgress());
}

void TimeMultiplier::AdaptToProgress(float progress) {
  const int h = Math::round(progress * 100.0f);
  const bool late = PermanentStorage::GetLocalIntOrDef("LevelNumber", 1) > LAST_EARLY_LEVEL;
  const float n = GetValue();
  float adapted = n - 1.0f;
  if (h > 50 && late) {
    adapted = n + 0.3f;
  } else if (h > 30 && h <= 50 && late) {
    adapted = n + 0.1f;
  } else if (h > 10 && h <= 30 && late) {
    adapted = n;
  } else if (h > 5 && h <= 10) {
    adapted = n - 0.1f;
  } else if (h > 0 && h <= 5) {
    adapted = n - 0.3f;
  }
  // Held to its range before it is stored: the storage refuses a value outside it.
  SetValue(std::clamp(adapted, -LARGEST, LARGEST));
}

float TimeMultiplier::GetFactor() {
  const int exponent = static_cast<int>(std::trunc(GetValue()));
  float factor = 1.0f;
  for (int i = 0; i < std::abs(exponent); ++i) {
    factor *= STEP_BASE;
  }
  return exponent < 0 ? 1.0f / factor : factor;
}
