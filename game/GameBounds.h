// The rules that only the game's numbers keep wherever a data file or the save gives them (play time,
// the player's progress, points and coins), and the totals of points and coins, which never leave an int
// whatever their parts. Times and pixels keep the engine's rules, in core/DataBounds.h; the aquarium's
// tighter ones are in game/aquarium/DecorRules.h, and the rule of the money and the counts a
// player owns in game/aquarium/MoneyRules.h.
#pragma once

#include "core/DataRule.h"
#include "core/Math.h"

namespace gamebounds {

// A player's time of play, seconds, as the save counts it: thirty years at most, whole seconds of it
// within an int.
constexpr DataRule<float> PLAY_SECONDS = Between(0.0f, 1.0e9f, InWords("1000000000"));

// The largest count of the player's progress in the save (laps of the level file, the number of the
// level played, losses in a row): a million, far beyond any player's.
constexpr int MAX_PROGRESS_COUNT = 1000000;

// The largest number of points or coins a data file gives for one deed, or the save holds for a level:
// a billion, so that two of them add up inside an int.
constexpr int MAX_AMOUNT = 1000000000;
constexpr DataRule<int> AMOUNT = Between(0, MAX_AMOUNT);
constexpr DataRule<float> FLOAT_AMOUNT = Between(0.0f, static_cast<float>(MAX_AMOUNT), InWords("1000000000"));

// The largest total of points or coins: two billion, within an int, and a float of any total up to it
// converts back to an int.
constexpr int MAX_TOTAL = 2000000000;

// The total of two amounts, computed in 64 bits and kept from -MAX_TOTAL to MAX_TOTAL.
inline int AddAmounts(int a, int b) {
  const long long sum = static_cast<long long>(a) + b;
  return sum > MAX_TOTAL ? MAX_TOTAL : sum < -MAX_TOTAL ? -MAX_TOTAL : static_cast<int>(sum);
}

// A product of points or coins and a factor, rounded as Math::round or Math::ceil round it, from 0 to
// MAX_TOTAL: a float beyond an int would not convert.
inline int RoundedAmount(float value) {
  return !(value > 0.0f) ? 0 : value >= static_cast<float>(MAX_TOTAL) ? MAX_TOTAL : Math::round(value);
}
inline int CeiledAmount(float value) {
  return !(value > 0.0f) ? 0 : value >= static_cast<float>(MAX_TOTAL) ? MAX_TOTAL : Math::ceil(value);
}

}  // namespace gamebounds
