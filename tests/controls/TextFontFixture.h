// Text-control tests: the sample font "boom" on the recording device, with the alpha of what was drawn.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/BitmapFont.h"
#include "app/DeviceVertex.h"
#include "app/RenderDevice.h"
#include "core/CurrentDirectory.h"
#include "support/RenderDeviceFixture.h"

class TextFontTest : public RenderDeviceFixture {
 protected:
  void SetUp() override {
    RenderDeviceFixture::SetUp();
    _previousDirectory = CurrentDirectory();
    ASSERT_EQ(::mkdir(_folder.File("fonts").c_str(), 0755), 0);
    for (const char* ext : {".png", ".txt"}) {
      std::ifstream in(std::string(QUENBOR_SOURCE_DIR) + "/data/fonts/boom" + ext, std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      ASSERT_FALSE(bytes.str().empty());
      _folder.Write(std::string("fonts/boom") + ext, bytes.str());
    }
    ASSERT_EQ(::chdir(_folder.Path().c_str()), 0);
    CreateDevice();
    // The device keeps its fonts for the process's life.
    if (!Render::device.DoesFontExist("boom")) {
      ObjectSmartPointer<BitmapFont> font(new BitmapFont("boom", 0));
      Render::device.AddFont(font._object);
    }
  }

  void TearDown() override {
    ASSERT_EQ(::chdir(_previousDirectory.c_str()), 0);
    RenderDeviceFixture::TearDown();
  }

  static int Width(const std::string& text) { return Render::device.GetStringWidth(text, "boom"); }

  // The alpha (0..255) of the last quad drawn since the log was cleared, or -1 when nothing was drawn.
  int DrawnAlpha() const {
    const std::vector<DeviceVertex> quad = LastQuad();
    return quad.empty() ? -1 : static_cast<int>(quad.front().diffuse >> 24);
  }

  std::string _previousDirectory;
};
