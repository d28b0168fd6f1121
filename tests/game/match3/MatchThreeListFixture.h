// Match-three pixel tests: a copy of the sample data as the current folder, its match-three list loaded on the OpenGL device.
#pragma once

#include <filesystem>
#include <string>

#include "SamplePictures.h"
#include "graphics/ResourceManager.h"
#include "support/GLPixelFixture.h"

class MatchThreeListFixture : public GLPixelFixture {
 protected:
  void SetUp() override {
    GLPixelFixture::SetUp();
    std::filesystem::copy(std::string(QUENBOR_SOURCE_DIR) + "/data", _folder.Path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    Begin();
    Core::resourceManager.LoadFromFile("resources\\match3.xml");
  }
  void TearDown() override {
    Core::resourceManager.Clear();
    GLPixelFixture::TearDown();
  }

  // The generated picture with its lower-left corner at (x, y): transparent pixels show the clear colour.
  void ExpectPicture(int x, int y, const samples::Picture& picture) {
    ExpectArea(x, y, picture.width, picture.height, [&picture](int column, int row) {
      uint32_t pixel = picture.At(column, row);
      return (pixel >> 24) == 0 ? GREY : pixel;
    });
  }
};
