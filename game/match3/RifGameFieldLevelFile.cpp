// RifGameFieldControl: reading and writing the level file.
#include "game/match3/RifGameFieldControl.h"

// PLACEHOLDER: filled in with the level file's writing.
void RifGameFieldControl::SaveLevel(bool) {}

void RifGameFieldControl::DeleteLevel(const std::string&) {}

void RifGameFieldControl::GetLevelIds(std::vector<std::string>&) {}
