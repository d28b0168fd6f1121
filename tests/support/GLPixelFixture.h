// The render device on the OpenGL device in an offscreen window, with the current directory in the temporary data folder.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "app/RenderDevice.h"
#include "core/CurrentDirectory.h"
#include "support/DeviceTestSupport.h"

class GLPixelFixture : public testsupport::GLDeviceTest {
 protected:
  void SetUp() override {
    GLDeviceTest::SetUp();
    _previousDirectory = CurrentDirectory();
    ASSERT_EQ(::mkdir(_folder.File("fonts").c_str(), 0755), 0);
    ASSERT_EQ(::chdir(_folder.Path().c_str()), 0);
    ASSERT_NO_FATAL_FAILURE(OpenWindow("GLPixelFixture"));
  }

  // Creates the device (after the test set "force pow2" as it needs) and begins a 2D scene; a device
  // made earlier in the test is released first, so that the new one sees the setting.
  void Begin() {
    if (_begun) {
      Render::device.End2D();
      Render::device.EndScene();
      Render::device.Release();
    }
    BeginScene2D();
    _begun = true;
  }

  // Presents the frame drawn so far and begins the next, in 2D on a back buffer cleared to GREY; the
  // device and its render states stay as they were.
  static void NextFrame() {
    Render::device.End2D();
    Render::device.EndScene();
    Render::device.BeginScene();
    Render::device.Begin2D();
  }

  void TearDown() override {
    if (_begun) {
      Render::device.EnableTexture(false);
      EndScene2D();
    }
    ReleaseDeviceAndWindow();
    ASSERT_EQ(::chdir(_previousDirectory.c_str()), 0);
    GLDeviceTest::TearDown();
  }

  // Expects the width × height pixels at (x, y) to be expected(column, row), rows counted upwards,
  // and the clear colour in the ring of pixels around them.
  template <class Expected>
  void ExpectArea(int x, int y, int width, int height, Expected expected) {
    for (int row = -1; row <= height; ++row) {
      for (int column = -1; column <= width; ++column) {
        bool inside = row >= 0 && row < height && column >= 0 && column < width;
        ASSERT_EQ(At(x + column, y + row), inside ? expected(column, row) : GREY) << column << "," << row;
      }
    }
  }

  std::string _previousDirectory;
  bool _begun = false;
};
