// SamplePictures: drawing the sample pictures and writing them as PNG files.
#include "SamplePictures.h"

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

bool WriteSamplePictures(const std::string& folder, std::string& error) {
  Picture test = TestPicture();
  return fontmaker::WritePng(folder + "test_picture.png", test.width, test.height, test.pixels, error);
}

}  // namespace samples
