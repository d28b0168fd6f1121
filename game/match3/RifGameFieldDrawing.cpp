// RifGameFieldControl: drawing the field.
#include "game/match3/RifGameFieldControl.h"

// PLACEHOLDER: filled in with the field's drawing.
void RifGameFieldControl::Draw() {}
