// The render device on the OpenGL device in an offscreen window, with the current directory in a temporary folder.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "app/Image.h"
#include "app/RenderDevice.h"
#include "core/CurrentDirectory.h"
#include "core/DataFolder.h"
#include "platform/D3D8GL.h"
#include "platform/GLWindow.h"
#include "storage/PermanentStorage.h"
#include "support/TempFolder.h"

class GLPixelFixture : public testing::Test {
 protected:
  static constexpr D3DCOLOR GREY = 0xFF3C3C3C;  // the clear colour

  void SetUp() override {
    if (imageBuffer == nullptr) {
      imageBuffer = new BYTE[IMAGE_BUFFER_SIZE];
      decodeBuffer = new BYTE[IMAGE_BUFFER_SIZE];
    }
    _folder.Write("Storage.xml", "<Storage><Globals/><ActivePlayer name=\"Tester\"/></Storage>");
    Core::dataFolder = _folder.Path();
    PermanentStorage::Load();
    _previousDirectory = CurrentDirectory();
    ASSERT_EQ(::mkdir(_folder.File("fonts").c_str(), 0755), 0);
    ASSERT_EQ(::chdir(_folder.Path().c_str()), 0);
    _window = platform::CreateGLWindow("GLPixelFixture", 800, 600, false);
    ASSERT_NE(_window, nullptr);
    ASSERT_STREQ(platform::GetVideoDriverName(), "offscreen");
  }

  // Creates the device (after the test set "force pow2" as it needs) and begins a 2D scene.
  void Begin() {
    Render::device.Create(_window, false);
    Render::device.BeginScene();
    Render::device.Begin2D();
    Render::device.EnableAlphaBlend(true);
    Render::device.SetBlendMode(0);
    _begun = true;
  }

  void TearDown() override {
    if (_begun) {
      Render::device.EnableTexture(false);
      Render::device.End2D();
      Render::device.EndScene();
    }
    Render::device.Release();
    platform::DestroyGLWindow(_window);
    ASSERT_EQ(::chdir(_previousDirectory.c_str()), 0);
    PermanentStorage::Unload();
    Core::dataFolder.clear();
  }

  void ReadBack() {
    int width = 0, height = 0;
    ASSERT_TRUE(platform::ReadBackBufferPixels(Render::device._d3dDevice, _pixels, width, height));
    ASSERT_EQ(width, 800);
    ASSERT_EQ(height, 600);
  }

  // The pixel of the logical unit square at (x, y), y counted upwards.
  D3DCOLOR At(int x, int y) const { return _pixels[static_cast<size_t>(599 - y) * 800 + x]; }

  testsupport::TempFolder _folder;
  std::string _previousDirectory;
  HWND _window = nullptr;
  bool _begun = false;
  std::vector<D3DCOLOR> _pixels;
};
