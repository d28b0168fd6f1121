// The engine's shutdown after the frame loop.
#pragma once

// Releases the control tree, clears the resources, releases the render device, frees the sound
// system and checks that no message receiver is left, in that order.
void ShutdownCore();
