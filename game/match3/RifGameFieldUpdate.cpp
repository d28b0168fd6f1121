// RifGameFieldControl: the field's per-frame update and the level's flow.
#include "game/match3/RifGameFieldControl.h"

// PLACEHOLDER: filled in with the field's update.
void RifGameFieldControl::Update(float) {}
