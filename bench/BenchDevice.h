// The render device of the drawing benchmarks: headless video, the program's temporary folder as the
// data folder with a storage, the image buffers and an 800 × 600 window.
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

#include "app/Image.h"
#include "app/RenderDevice.h"
#include "core/DataFolder.h"
#include "main/ScratchFolder.h"
#include "platform/GLWindow.h"
#include "storage/PermanentStorage.h"

namespace bench {

// Makes everything once; gives the window the global device was created on.
inline HWND OpenBenchDevice(const char* title) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  Core::dataFolder = ScratchFolder();
  std::ofstream(Core::dataFolder + "Storage.xml") << "<Storage><Globals/><ActivePlayer name=\"Bench\"/></Storage>";
  PermanentStorage::Load();
  imageBuffer = new BYTE[IMAGE_BUFFER_SIZE];
  decodeBuffer = new BYTE[IMAGE_BUFFER_SIZE];
  HWND window = platform::CreateGLWindow(title, 800, 600, false);
  Render::device.Create(window, false);
  return window;
}

}  // namespace bench
