// Test fixtures: PNG and JPEG files written from known pixels with libpng and libjpeg, TGA bytes by hand.
#include "ImageFiles.h"

#include <csetjmp>
#include <cstdio>
#include <stdexcept>

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

namespace imagefiles {

namespace {

// Writes image files for the tests to load. WritePng and WriteJpeg open their target through File,
// whose constructor throws when the file can't be opened, so the destructor, which runs only after
// a completed constructor, has a valid handle to close. WritePng prepares the row pointers and
// turns a false from WritePngTo into an exception. TgaHeader and PngChunk touch no file: they
// return bytes that a test joins with others before writing them.
struct File {
  std::FILE* f;
  explicit File(const std::string& path) : f(std::fopen(path.c_str(), "wb")) {
    if (f == nullptr) {
      throw std::runtime_error("cannot write " + path);
    }
  }
  ~File() { std::fclose(f); }
};

// The libpng calls live in a frame without C++ objects, so that libpng's jump back skips none.
bool WritePngTo(std::FILE* f, const PngPicture& picture, png_bytepp rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // A libpng error in a later call jumps back to here with a non-zero value, so the structures are
  // freed and the caller gets false.
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, picture.width, picture.height, picture.bitDepth, picture.colorType,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!picture.palette.empty()) {
    // libpng counts palette entries, not bytes: 18 bytes make 6 entries.
    png_set_PLTE(png, info, reinterpret_cast<png_const_colorp>(picture.palette.data()),
                 static_cast<int>(picture.palette.size() / 3));
  }
  if (!picture.paletteAlpha.empty()) {
    png_set_tRNS(png, info, picture.paletteAlpha.data(), static_cast<int>(picture.paletteAlpha.size()), nullptr);
  }
  // Zero is a valid grey (black), so a negative value stands for none.
  if (picture.transparentGrey >= 0) {
    png_color_16 grey = {};
    grey.gray = static_cast<png_uint_16>(picture.transparentGrey);
    png_set_tRNS(png, info, nullptr, 0, &grey);
  }
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

void WritePng(const std::string& path, const PngPicture& picture) {
  File file(path);
  // The row length comes from the data, so packed depths work too: 2 bytes for 2 rows give 1 byte
  // a row. The height must not be zero.
  size_t rowSize = picture.rows.size() / picture.height;
  std::vector<png_bytep> rows;
  for (int y = 0; y < picture.height; ++y) {
    rows.push_back(const_cast<png_bytep>(picture.rows.data()) + y * rowSize);
  }
  if (!WritePngTo(file.f, picture, rows.data())) {
    throw std::runtime_error("libpng could not write " + path);
  }
}

void WriteJpeg(const std::string& path, int width, int height, int components,
               const std::vector<uint8_t>& rows, int quality) {
  File file(path);
  jpeg_compress_struct info;
  jpeg_error_mgr error;
  // The error manager has to be in place before jpeg_create_compress, which may already report
  // through it. The standard one ends the process on a fatal error.
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file.f);
  info.image_width = width;
  info.image_height = height;
  info.input_components = components;
  info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  // The defaults depend on in_color_space, so that is set first. They also reset quality and
  // sampling, so those are set afterwards.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  // By default libjpeg halves the colour resolution of an RGB picture, which would mix the colours
  // of neighbouring pixels.
  for (int c = 0; c < info.num_components; ++c) {
    info.comp_info[c].h_samp_factor = 1;
    info.comp_info[c].v_samp_factor = 1;
  }
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // jpeg_write_scanlines advances next_scanline, which ends the loop. In an RGB picture 8 wide,
    // row 2 starts at byte 2 * 8 * 3 = 48.
    JSAMPROW row = const_cast<JSAMPROW>(rows.data()) + info.next_scanline * width * components;
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
}

void WriteFlatJpeg(const std::string& path, int width, int height, std::vector<uint8_t> colour) {
  std::vector<uint8_t> rows;
  for (int i = 0; i < width * height; ++i) {
    rows.insert(rows.end(), colour.begin(), colour.end());
  }
  WriteJpeg(path, width, height, static_cast<int>(colour.size()), rows);
}

std::string TgaHeader(int imageType, int width, int height, int depth, int colorMapType,
                      int colorMapLength, int colorMapEntrySize, int idLength) {
  // TGA words are little-endian: 640 (0x0280) becomes 0x80, 0x02.
  auto word = [](int value) { return std::string{static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)}; };
  std::string header;
  header += static_cast<char>(idLength);
  header += static_cast<char>(colorMapType);
  header += static_cast<char>(imageType);
  header += word(0) + word(colorMapLength);
  header += static_cast<char>(colorMapEntrySize);
  header += word(0) + word(0) + word(width) + word(height);
  header += static_cast<char>(depth);
  header += static_cast<char>(0);
  return header;
}

std::string PngChunk(const std::string& type, const std::string& data) {
  auto bigEndian = [](uint32_t value) {
    return std::string{static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                       static_cast<char>(value >> 8), static_cast<char>(value)};
  };
  std::string body = type + data;
  // The checksum covers the type and the data but not the length field, and the length counts the
  // data alone.
  uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
  return bigEndian(static_cast<uint32_t>(data.size())) + body + bigEndian(crc);
}

}  // namespace imagefiles
