// Text-control tests: the sample font "boom" on the recording device, with the alpha of what was drawn.
#pragma once

#include <string>

#include "app/DeviceVertex.h"
#include "app/RenderDevice.h"
#include "support/FontFolderFixture.h"

class TextFontTest : public FontFolderFixture {
 protected:
  void SetUp() override {
    FontFolderFixture::SetUp();
    CopySampleFont("boom");
    testsupport::AddFontOnce("boom", 0);
  }

  static int Width(const std::string& text) { return Render::device.GetStringWidth(text, "boom"); }

  // The alpha (0..255) of the last quad drawn since the log was cleared, or -1 when nothing was drawn.
  int DrawnAlpha() const {
    const std::vector<DeviceVertex> quad = LastQuad();
    return quad.empty() ? -1 : static_cast<int>(quad.front().diffuse >> 24);
  }
};
