// RegisterGameControls: enters the game's controls and definitions into the control factory's tables.
#pragma once

// Enters every control and definition of the game under its element name. The program calls it once,
// after the control library's registration, before it builds a control tree from XML; a second call
// finds every name already entered and changes nothing.
void RegisterGameControls();
