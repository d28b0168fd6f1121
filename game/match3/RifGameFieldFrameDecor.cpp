// RifGameFieldControl: the decoration around the field's frame.
#include "game/match3/RifGameFieldControl.h"

// PLACEHOLDER: filled in with the frame decoration.
void RifGameFieldControl::BuildFieldFrameDecor() {}
