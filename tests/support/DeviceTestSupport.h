// Shared set-up of the render device tests: image buffers, a loaded storage in a temporary data folder, GL pixels.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/D3D8.h"
#include "platform/Win32Types.h"
#include "storage/PermanentStorage.h"
#include "support/TempFolder.h"

namespace testsupport {

// Makes the shared image buffers, which the program makes once at start-up, on first use.
void MakeImageBuffers();

// A test with the image buffers made and the storage loaded from a minimal "Storage.xml" in a temporary data folder.
class StorageFolderTest : public testing::Test {
 protected:
  void SetUp() override;
  // Unloads (and so saves) the storage and forgets the data folder.
  void TearDown() override;

  TempFolder _folder;
};

// A storage test that draws with the render device on the OpenGL device in an 800x600 offscreen window.
class GLDeviceTest : public StorageFolderTest {
 protected:
  static constexpr D3DCOLOR GREY = 0xFF3C3C3C;  // the clear colour
  static constexpr D3DCOLOR WHITE = 0xFFFFFFFF;

  // Opens the window; a fatal failure unless it is open on the offscreen driver.
  void OpenWindow(const char* title);
  // Releases the global device, then closes the window.
  void ReleaseDeviceAndWindow();

  // Creates the global device on the window and begins a 2D scene with normal alpha blending.
  void BeginScene2D();
  void EndScene2D();

  // Reads the whole back buffer into _pixels.
  void ReadBack();
  // The pixel of the logical unit square at (x, y), y counted upwards.
  D3DCOLOR At(int x, int y) const { return _pixels[static_cast<size_t>(599 - y) * 800 + x]; }

  HWND _window = nullptr;
  std::vector<D3DCOLOR> _pixels;
};

}  // namespace testsupport
