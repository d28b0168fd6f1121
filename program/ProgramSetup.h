// The program's start-up wiring: every layer installs what the layers below it call.
#pragma once

// Enters the control library's and the game's classes into the control factory and installs the
// template reader, the script bindings of the upper layers, the window's input receiver, the frame
// loop's client and WinMain's lifetime. Called once before WinMain; calling it again changes nothing.
void InstallProgram();
