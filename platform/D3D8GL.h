// The Direct3D 8-shaped device drawn with OpenGL 2.1 fixed function in an SDL window.
#pragma once

#include <vector>

#include "platform/D3D8.h"

namespace platform {

// A Direct3D object whose devices draw with OpenGL into windows from CreateGLWindow.
IDirect3D8* CreateGLDirect3D8();

// Waits for drawing to finish and reads the back buffer: width × height ARGB words, the top row
// first (Direct3D's screen order). False when the device is not an OpenGL device.
bool ReadBackBufferPixels(IDirect3DDevice8* device, std::vector<D3DCOLOR>& pixels, int& width,
                          int& height);

}  // namespace platform
