// RifGameFieldControl: the search for a possible move and the reshuffle of a field without one.
#include "game/match3/RifGameFieldControl.h"

// PLACEHOLDER: filled in with the search, the reshuffle and the help arrows.
bool RifGameFieldControl::FindPossibleMove() { return _hasPossibleMove; }

void RifGameFieldControl::ReshuffleWhenNoMoves(bool, bool) {}

void RifGameFieldControl::DrawHelpArrows(int, int) {}
