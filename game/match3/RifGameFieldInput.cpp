// RifGameFieldControl: the player's mouse on the field, selection and swapping.
#include "game/match3/RifGameFieldControl.h"

// PLACEHOLDER: filled in with the field's input.
void RifGameFieldControl::MouseDown(WeakObjectSmartPointer<MouseDownEvent>) {}

void RifGameFieldControl::MouseUp(WeakObjectSmartPointer<MouseUpEvent>) {}

void RifGameFieldControl::MouseMove(WeakObjectSmartPointer<MouseMoveEvent>) {}

void RifGameFieldControl::SwapBack(int, int, int, int) {}
