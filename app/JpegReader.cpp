// JPEG decoding through libjpeg. libjpeg's error exits jump back to a small C-only frame, so no
// C++ exception ever crosses a libjpeg frame; the C++ caller then reports what went wrong.
#include "app/JpegReader.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <utility>

#include <jpeglib.h>

#include "core/AssertOrReturn.h"
#include "core/DataReports.h"
#include "platform/FloatTrapGuard.h"
#include "core/HtmlLog.h"
#include "platform/FilePath.h"

namespace {

// libjpeg's standard error manager with a way back to the frame that called the library.
struct JpegErrorManager {
  jpeg_error_mgr standard;  // first, so that libjpeg's pointer to it is a pointer to the whole
  std::jmp_buf jump;
  bool warningsAreErrors;   // a warning while decoding pixels means a damaged file
};

void JpegErrorExit(j_common_ptr info) {
  JpegErrorManager* manager = reinterpret_cast<JpegErrorManager*>(info->err);
  std::longjmp(manager->jump, 1);
}

void JpegEmitMessage(j_common_ptr info, int level) {
  JpegErrorManager* manager = reinterpret_cast<JpegErrorManager*>(info->err);
  if (level == -1 && manager->warningsAreErrors) {
    std::longjmp(manager->jump, 1);
  }
}

// One open file with its decompressor; whatever is left open is released on every way out.
struct JpegSource {
  platform::FileHandle file;
  jpeg_decompress_struct info;
  JpegErrorManager error;

  JpegSource(platform::FileHandle f, bool warningsAreErrors) : file(std::move(f)) {
    // A zeroed decompressor has no memory manager, which jpeg_destroy_decompress accepts.
    std::memset(&info, 0, sizeof info);
    info.err = jpeg_std_error(&error.standard);
    error.standard.error_exit = JpegErrorExit;
    error.standard.emit_message = JpegEmitMessage;
    error.warningsAreErrors = warningsAreErrors;
  }
  ~JpegSource() { jpeg_destroy_decompress(&info); }
  JpegSource(const JpegSource&) = delete;
  JpegSource& operator=(const JpegSource&) = delete;

  // Hands the file to the caller, who closes it and checks the result.
  std::FILE* ReleaseFile() {
    jpeg_destroy_decompress(&info);
    return file.release();
  }
};

// Reads the header and works out the output size. False when libjpeg gave up.
bool ReadJpegHeader(JpegSource* source) {
  if (setjmp(source->error.jump) != 0) {
    return false;
  }
  jpeg_create_decompress(&source->info);
  jpeg_stdio_src(&source->info, source->file.get());
  jpeg_read_header(&source->info, TRUE);
  jpeg_calc_output_dimensions(&source->info);
  return true;
}

// Decodes every row through the row table. False when libjpeg gave up or the file ended early.
bool ReadJpegRows(JpegSource* source, JSAMPROW* rows) {
  if (setjmp(source->error.jump) != 0) {
    return false;
  }
  jpeg_decompress_struct* info = &source->info;
  JDIMENSION checkedWidth = info->output_width;
  JDIMENSION checkedHeight = info->output_height;
  int checkedComponents = info->output_components;
  jpeg_start_decompress(info);
  if (info->output_width != checkedWidth || info->output_height != checkedHeight ||
      info->output_components != checkedComponents) {
    return false;
  }
  while (info->output_scanline < info->output_height) {
    JDIMENSION done = info->output_scanline;
    if (jpeg_read_scanlines(info, rows + done, info->output_height - done) == 0) {
      return false;
    }
  }
  return true;
}

// Row pointers into the destination, first file row (the top) last in memory.
JSAMPROW jpegRowTable[MAX_ROWS];

}  // namespace

void ReadJpeg(const std::string& filename, BYTE* dest, int& width, int& height, int& components) {
  platform::FloatTrapGuard guard;  // the decoder library runs with traps masked
  Assert(dest != NULL);
  Assert(filename == filename.c_str());
  platform::OpenedFile file = platform::OpenToRead(filename);
  if (file.handle == nullptr) {
    ReportError("Cannot open file " + filename + "\n" + file.cause);
    return;
  }
  JpegSource source(std::move(file.handle), true);
  if (!ReadJpegHeader(&source)) {
    ReportCorrupted(filename);
    return;
  }
  height = static_cast<int>(source.info.output_height);
  width = static_cast<int>(source.info.output_width);
  if (!IsStorableSize(width, height)) {
    ReportError(filename + " - unsupported image size " + SizeText(width, height));
    return;
  }
  components = source.info.output_components;
  Assert(1 <= components && components <= 4);
  int rowSize = width * components;
  for (int i = 0; i < height; ++i) {
    jpegRowTable[i] = dest + (height - 1 - i) * rowSize;
  }
  if (!ReadJpegRows(&source, jpegRowTable)) {
    ReportCorrupted(filename);
    return;
  }
  std::FILE* f = source.ReleaseFile();
  Assert(fclose(f) == 0);
}

void ReadJpegInfo(Image& image, const std::string& filename) {
  platform::FloatTrapGuard guard;  // the decoder library runs with traps masked
  image.alphaChannel = false;
  Assert(filename == filename.c_str());
  platform::FileHandle file = platform::OpenToRead(filename).handle;
  // As for the other kinds, a file that does not open tells no size: a caller that needs the picture
  // reads it and reports why.
  if (file == nullptr) {
    return;
  }
  JpegSource source(std::move(file), false);
  if (!ReadJpegHeader(&source)) {
    Core::log.Error("Can't load texture " + filename + ". Error while reading texture info.");
    return;
  }
  image.width = static_cast<int>(source.info.output_width);
  image.height = static_cast<int>(source.info.output_height);
  image.components = source.info.output_components;
  std::FILE* f = source.ReleaseFile();
  Assert(fclose(f) == 0);
}
