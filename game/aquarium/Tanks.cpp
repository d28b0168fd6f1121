// The active player's tank, read from the save and held to the tanks the game has.
#include "game/aquarium/Tanks.h"

#include "storage/PermanentStorage.h"

std::string tanks::CurrentTank() {
  // A player with no tank yet is given the first, stored, as the game has always done.
  PermanentStorage::GetLocalStringOrDef(CURRENT_TANK, "1");
  return TANK_WORDS[PermanentStorage::ChooseWord<Local>(CURRENT_TANK, TANK_WORDS) - 1].word;
}
