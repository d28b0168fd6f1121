// TimeMultiplier: the player's adaptive level-timer speed, raised by quick wins late in the game and lowered by slow wins and losses.
#pragma once

#include "core/DataRule.h"
#include "game/match3/GameTimeCounter.h"
#include "storage/PermanentVariable.h"

// A view of the player's float "Time Multiplier" (default 0). Its value n stays within -7..7 after
// every adaptation; the level timer runs 1 / 0.9^trunc(n) times as fast as real time.
class TimeMultiplier : public PermanentVariableOrDef<Local, float> {
 public:
  static constexpr float LARGEST = 7.0f;
  // What the stored value must be: the factor is a power of 0.9 by it.
  static constexpr DataRule<float> RANGE = Between(-LARGEST, LARGEST);
  static constexpr const char* NAME = "Time Multiplier";

  TimeMultiplier();

  // The stored value, which must keep RANGE.
  float ReadStoredValue() override;

  // After a level: the share of level time the timer bar still shows decides the change, together
  // with the player's "LevelNumber" (still the played level's number). On levels 1 to 20 every win
  // with more than 10 % left slows the timer down as much as a loss does: the early levels drive
  // it to its slowest speed on purpose.
  void Adapt(const GameTimeCounter& timerBar);
  void AdaptToProgress(float progress);
  // 0.9 to the power trunc(n): what the level timer divides its time step by.
  float GetFactor();
};
