// SamplePictures: drawing the sample pictures and writing them as PNG and JPEG files.
#include "SamplePictures.h"

#include <csetjmp>
#include <cstdio>
#include <utility>

#include <jpeglib.h>

#include "BitmapFontMaker.h"

namespace samples {

namespace {

// A width × height picture whose pixel (x, y), counted from the bottom left, is colorAt(x, y).
template <class ColorAt>
Picture DrawPicture(int width, int height, ColorAt colorAt) {
  Picture picture;
  picture.width = width;
  picture.height = height;
  picture.pixels.resize(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      picture.pixels[static_cast<size_t>(y) * width + x] = colorAt(x, y);
    }
  }
  return picture;
}

}  // namespace

Picture TestPicture() {
  const int width = 100;
  const int height = 60;
  return DrawPicture(width, height, [](int x, int y) {
    bool corner = x + (height - 1 - y) < 20;
    bool hole = x >= 70 && x < 80 && y >= 10 && y < 20;
    uint32_t red = static_cast<uint32_t>(x * 255 / (width - 1));
    uint32_t green = static_cast<uint32_t>(y * 255 / (height - 1));
    uint32_t blue = static_cast<uint32_t>((x * 7 + y * 13) % 256);
    return corner || hole ? 0u : 0xFF000000u | red << 16 | green << 8 | blue;
  });
}

uint32_t AtlasCellColor(int column, int row) {
  return 0xFF000080u | static_cast<uint32_t>(column * 60 + 30) << 16 | static_cast<uint32_t>(row * 60 + 30) << 8;
}

Picture AtlasPicture() {
  return DrawPicture(4 * ATLAS_CELL, 4 * ATLAS_CELL,
                     [](int x, int y) { return AtlasCellColor(x / ATLAS_CELL, y / ATLAS_CELL); });
}

Picture MarginPicture() {
  const int width = 24;
  return DrawPicture(width, 16, [](int x, int) { return x < width / 2 ? MARGIN_LEFT_COLOR : MARGIN_RIGHT_COLOR; });
}

namespace {

// libjpeg's error exit must not return: it jumps back to the writer, which reports.
struct JpegErrorJump {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

void JumpOnJpegError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegErrorJump*>(info->err)->jump, 1);
}

}  // namespace

bool WriteJpeg(const std::string& path, const Picture& picture, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    error = "cannot write " + path;
    return false;
  }
  std::vector<JSAMPLE> rows(static_cast<size_t>(picture.width) * picture.height * 3);
  for (int row = 0; row < picture.height; ++row) {
    // JPEG rows run from the top; ours from the bottom.
    for (int column = 0; column < picture.width; ++column) {
      uint32_t pixel = picture.At(column, picture.height - 1 - row);
      JSAMPLE* target = &rows[(static_cast<size_t>(row) * picture.width + column) * 3];
      target[0] = static_cast<JSAMPLE>(pixel >> 16);
      target[1] = static_cast<JSAMPLE>(pixel >> 8);
      target[2] = static_cast<JSAMPLE>(pixel);
    }
  }
  jpeg_compress_struct info;
  JpegErrorJump errors;
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = JumpOnJpegError;
  volatile bool ok = false;  // set between setjmp and a possible longjmp
  if (setjmp(errors.jump) == 0) {
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(picture.width);
    info.image_height = static_cast<JDIMENSION>(picture.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
      JSAMPROW row = &rows[static_cast<size_t>(info.next_scanline) * picture.width * 3];
      jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    ok = true;
  }
  jpeg_destroy_compress(&info);
  bool written = std::fclose(file) == 0 && ok;
  if (!written) {
    error = "cannot write " + path;
  }
  return written;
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
