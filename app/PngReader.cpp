// PNG decoding through libpng. libpng's errors jump back to small C-only frames, so no C++
// exception ever crosses a libpng frame; the C++ caller then reports what went wrong.
#include "app/PngReader.h"

#include <csetjmp>
#include <cstdio>
#include <utility>

#include <png.h>

#include "core/AssertionFailed.h"
#include "core/DataReports.h"
#include "platform/FloatTrapGuard.h"
#include "core/HtmlLog.h"
#include "platform/FilePath.h"

namespace {

const int SIGNATURE_SIZE = 8;
const double SCREEN_GAMMA = 2.2;
const double DEFAULT_FILE_GAMMA = 0.45455;

void PngError(png_structp png, png_const_charp /*message*/) { png_longjmp(png, 1); }

// A warning is not a damaged file: it is logged and decoding goes on.
void PngWarning(png_structp png, png_const_charp message) {
  const char* filename = static_cast<const char*>(png_get_error_ptr(png));
  try {
    Core::log.WriteError("WARNING", std::string(filename) + " - " + message);
  } catch (...) {
    // Nothing may leave through libpng's frames; a lost warning is harmless.
  }
}

// One open file with its libpng structures; whatever is left open is released on every way out.
struct PngSource {
  platform::FileHandle file;
  png_structp png = nullptr;
  png_infop info = nullptr;

  explicit PngSource(platform::FileHandle f) : file(std::move(f)) {}
  ~PngSource() {
    if (png != nullptr) {
      png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
    }
  }
  PngSource(const PngSource&) = delete;
  PngSource& operator=(const PngSource&) = delete;
};

bool HasPngSignature(std::FILE* file) {
  png_byte signature[SIGNATURE_SIZE];
  return std::fread(signature, 1, SIGNATURE_SIZE, file) == SIGNATURE_SIZE &&
         png_sig_cmp(signature, 0, SIGNATURE_SIZE) == 0;
}

// Reads the chunks before the pixels. False when libpng gave up.
bool ReadPngHeader(PngSource* source, png_uint_32* width, png_uint_32* height, int* bitDepth, int* colorType) {
  if (setjmp(png_jmpbuf(source->png)) != 0) {
    return false;
  }
  png_init_io(source->png, source->file.get());
  png_set_sig_bytes(source->png, SIGNATURE_SIZE);
  png_read_info(source->png, source->info);
  png_get_IHDR(source->png, source->info, width, height, bitDepth, colorType, nullptr, nullptr, nullptr);
  return true;
}

// Every picture, whatever its colour type and depth, becomes 8-bit blue, green, red, alpha. False when
// libpng gave up.
bool SetTransformations(PngSource* source, int bitDepth, int colorType, png_size_t* rowBytes) {
  png_structp png = source->png;
  png_infop info = source->info;
  if (setjmp(png_jmpbuf(png)) != 0) {
    return false;
  }
  if (bitDepth == 16) {
    png_set_strip_16(png);
  }
  if (colorType == PNG_COLOR_TYPE_PALETTE && bitDepth <= 8) {
    png_set_expand(png);
  }
  if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) {
    png_set_expand(png);
  }
  if (png_get_valid(png, info, PNG_INFO_tRNS) != 0) {
    png_set_tRNS_to_alpha(png);
  }
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
    png_set_gray_to_rgb(png);
  }
  // Grey, palette and true colour without an alpha channel get an opaque one; libpng adds it only
  // where the steps above left none (no transparency chunk made one).
  if (colorType == PNG_COLOR_TYPE_RGB || colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_PALETTE) {
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  }
  // A palette expands to red, green, blue like true colour, so it needs the same swap.
  if (colorType == PNG_COLOR_TYPE_RGB || colorType == PNG_COLOR_TYPE_RGB_ALPHA ||
      colorType == PNG_COLOR_TYPE_PALETTE) {
    png_set_bgr(png);
  }
  double fileGamma = DEFAULT_FILE_GAMMA;
  png_get_gAMA(png, info, &fileGamma);
  png_set_gamma(png, SCREEN_GAMMA, fileGamma);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  *rowBytes = png_get_rowbytes(png, info);
  return true;
}

bool ReadPngRows(PngSource* source, png_bytepp rows) {
  if (setjmp(png_jmpbuf(source->png)) != 0) {
    return false;
  }
  png_read_image(source->png, rows);
  return true;
}

// Row pointers into the destination, first file row (the top) last in memory.
png_bytep pngRowTable[MAX_ROWS];

}  // namespace

void ReadPng(const std::string& filename, BYTE* dest, int& width, int& height) {
  platform::FloatTrapGuard guard;  // the decoder library runs with traps masked
  platform::OpenedFile file = platform::OpenToRead(filename);
  if (file.handle == nullptr) {
    ReportError("Cannot open file " + filename + "\n" + file.cause);
    return;
  }
  PngSource source(std::move(file.handle));
  if (!HasPngSignature(source.file.get())) {
    ReportError(filename + " - invalid png signature");
    return;
  }
  source.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, const_cast<char*>(filename.c_str()),
                                      PngError, PngWarning);
  if (source.png == nullptr) {
    ReportError(filename + " - cannot create structure for reading");
    return;
  }
  source.info = png_create_info_struct(source.png);
  if (source.info == nullptr) {
    ReportError(filename + " - cannot create info struct");
    return;
  }
  png_uint_32 fileWidth = 0;
  png_uint_32 fileHeight = 0;
  int bitDepth = 0;
  int colorType = 0;
  if (!ReadPngHeader(&source, &fileWidth, &fileHeight, &bitDepth, &colorType)) {
    ReportCorrupted(filename);
    return;
  }
  // libpng refuses sizes above 2^31 - 1, so the conversion keeps the value.
  height = static_cast<int>(fileHeight);
  width = static_cast<int>(fileWidth);
  if (!IsStorableSize(width, height)) {
    ReportError(filename + " - unsupported image size " + SizeText(width, height));
    return;
  }
  png_size_t rowBytes = 0;
  if (!SetTransformations(&source, bitDepth, colorType, &rowBytes)) {
    ReportCorrupted(filename);
    return;
  }
  // At most 8 bytes a pixel of at most 1024 pixels: the row size fits an int. Every colour type comes
  // out at 4 bytes a pixel, so the check below holds for any file.
  int row_bytes = static_cast<int>(rowBytes);
  Assert(row_bytes == width * 4);
  for (int i = 0; i < height; ++i) {
    pngRowTable[i] = dest + (height - 1 - i) * row_bytes;
  }
  if (!ReadPngRows(&source, pngRowTable)) {
    ReportCorrupted(filename);
    return;
  }
}

void ReadPngInfo(Image& image, const std::string& filename) {
  platform::FloatTrapGuard guard;  // the decoder library runs with traps masked
  platform::FileHandle file = platform::OpenToRead(filename).handle;
  if (file == nullptr) {
    return;
  }
  PngSource source(std::move(file));
  if (!HasPngSignature(source.file.get())) {
    Core::log.Error("Can't load texture " + filename + ". Error while opening file.");
    return;
  }
  source.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, const_cast<char*>(filename.c_str()),
                                      PngError, PngWarning);
  if (source.png == nullptr) {
    Core::log.Error("Can't load texture " + filename + ". Error while allocating memory for reading data.");
    return;
  }
  source.info = png_create_info_struct(source.png);
  if (source.info == nullptr) {
    Core::log.Error("Can't load texture " + filename + ". Error while reading texture info.");
    return;
  }
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int bitDepth = 0;
  int colorType = 0;
  if (!ReadPngHeader(&source, &width, &height, &bitDepth, &colorType)) {
    return;
  }
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.components = 4;
  image.alphaChannel = true;
}
