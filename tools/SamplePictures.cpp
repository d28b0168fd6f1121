// SamplePictures: drawing the sample pictures and writing them as PNG files.
#include "SamplePictures.h"

#include <utility>

#include "BitmapFontMaker.h"

namespace samples {

Picture TestPicture() {
  Picture picture;
  picture.width = 100;
  picture.height = 60;
  picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      bool corner = x + (picture.height - 1 - y) < 20;
      bool hole = x >= 70 && x < 80 && y >= 10 && y < 20;
      uint32_t red = static_cast<uint32_t>(x * 255 / (picture.width - 1));
      uint32_t green = static_cast<uint32_t>(y * 255 / (picture.height - 1));
      uint32_t blue = static_cast<uint32_t>((x * 7 + y * 13) % 256);
      picture.pixels[static_cast<size_t>(y) * picture.width + x] =
          corner || hole ? 0u : 0xFF000000u | red << 16 | green << 8 | blue;
    }
  }
  return picture;
}

uint32_t AtlasCellColor(int column, int row) {
  return 0xFF000080u | static_cast<uint32_t>(column * 60 + 30) << 16 | static_cast<uint32_t>(row * 60 + 30) << 8;
}

Picture AtlasPicture() {
  Picture picture;
  picture.width = 4 * ATLAS_CELL;
  picture.height = 4 * ATLAS_CELL;
  picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      picture.pixels[static_cast<size_t>(y) * picture.width + x] = AtlasCellColor(x / ATLAS_CELL, y / ATLAS_CELL);
    }
  }
  return picture;
}

Picture MarginPicture() {
  Picture picture;
  picture.width = 24;
  picture.height = 16;
  picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      picture.pixels[static_cast<size_t>(y) * picture.width + x] =
          x < picture.width / 2 ? MARGIN_LEFT_COLOR : MARGIN_RIGHT_COLOR;
    }
  }
  return picture;
}

bool WriteSamplePictures(const std::string& folder, std::string& error) {
  const std::pair<const char*, Picture> pictures[] = {
      {"test_picture.png", TestPicture()}, {"atlas.png", AtlasPicture()}, {"margin_picture.png", MarginPicture()}};
  for (const auto& picture : pictures) {
    if (!fontmaker::WritePng(folder + picture.first, picture.second.width, picture.second.height,
                             picture.second.pixels, error)) {
      return false;
    }
  }
  return true;
}

}  // namespace samples
