// The active player's tank, read from the save and held to the tanks the game has.
#include "game/aquarium/Tanks.h"

#include "core/DataChecks.h"
#include "storage/PermanentStorage.h"

namespace {

const char* const CURRENT_TANK = "Current Tank";

constexpr DataWord<int> TANK_WORDS[] = {{"1", 1}, {"2", 2}, {"3", 3}};
static_assert(sizeof TANK_WORDS / sizeof TANK_WORDS[0] == tanks::COUNT, "a word for each tank");

}  // namespace

std::string tanks::CurrentTank() {
  // A player with no tank yet is given the first, stored, as the game has always done.
  PermanentStorage::GetLocalStringOrDef(CURRENT_TANK, "1");
  return TANK_WORDS[PermanentStorage::ChooseWord<Local>(CURRENT_TANK, TANK_WORDS) - 1].word;
}
