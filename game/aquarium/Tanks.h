// The player's tanks: how many the game has, and the active player's "Current Tank", which names one.
#pragma once

#include <string>

#include "core/DataChecks.h"

namespace tanks {

// The tanks the game has, "1" to "3": each has its menu music ("Menu1"...) and its cup ("1 Cup"...).
constexpr int COUNT = 3;

// The variable that names the active player's tank, and the words it may hold, one a tank.
inline constexpr const char* CURRENT_TANK = "Current Tank";
inline constexpr DataWord<int> TANK_WORDS[] = {{"1", 1}, {"2", 2}, {"3", 3}};
static_assert(sizeof TANK_WORDS / sizeof TANK_WORDS[0] == COUNT, "a word for each tank");

// The active player's "Current Tank" ("1", then stored, when he has none yet). A value that names no
// tank is told at its place in the save: `The value "Current Tank" is "0": it must be "1", "2" or "3"`.
std::string CurrentTank();

}  // namespace tanks
