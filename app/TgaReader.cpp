// The TGA file header and the run-length pixel expansion.
#include "app/TgaReader.h"

#include <cstring>

#include "core/AssertionFailed.h"

namespace {

bool ReadByte(std::FILE* file, BYTE& value) {
  int c = std::fgetc(file);
  if (c == EOF) {
    return false;
  }
  value = static_cast<BYTE>(c);
  return true;
}

// Takes the low byte first: the bytes 0x20 0x03 give 0x0320, which is 800. If the file ends
// between the two bytes, value keeps what it held.
bool ReadWord(std::FILE* file, WORD& value) {
  BYTE low = 0;
  BYTE high = 0;
  if (!ReadByte(file, low) || !ReadByte(file, high)) {
    return false;
  }
  value = static_cast<WORD>(low | (high << 8));
  return true;
}

const int TGA_RUN_FLAG = 0x80;
const int TGA_COUNT_MASK = 0x7F;

}  // namespace

// The chain of && fixes the file order and stops at the first failed read, so the operands must
// not be reordered.
bool ReadTgaHeader(std::FILE* file, TgaHeader& header) {
  return ReadByte(file, header.idLength) && ReadByte(file, header.colorMapType) &&
         ReadByte(file, header.imageType) && ReadWord(file, header.colorMapFirstIndex) &&
         ReadWord(file, header.colorMapLength) && ReadByte(file, header.colorMapEntrySize) &&
         ReadWord(file, header.xOrigin) && ReadWord(file, header.yOrigin) && ReadWord(file, header.width) &&
         ReadWord(file, header.height) && ReadByte(file, header.depth) && ReadByte(file, header.descriptor);
}

// A colour map length of 0 leaves the palette empty and still succeeds, since zero bytes are asked
// for and zero are read.
bool ReadTgaPalette(std::FILE* file, TgaHeader& header) {
  header.palette.resize(header.colorMapLength * 3u);
  return std::fread(header.palette.data(), 1, header.palette.size(), file) == header.palette.size();
}

// The destination must hold width * height * depth / 8 bytes. Pixels land in file order, with no
// row or channel swapped.
bool ReadTgaRle(BYTE* destination, int width, int height, int depth, std::FILE* file) {
  Assert(depth == 24 || depth == 32);
  const size_t pixelSize = static_cast<size_t>(depth / 8);
  const size_t total = static_cast<size_t>(width) * height * pixelSize;
  size_t written = 0;
  BYTE pixel[4];
  while (written < total) {
    BYTE packet = 0;
    if (!ReadByte(file, packet)) {
      return false;
    }
    // The low seven bits hold the count less one: 0x83 is a run of 4 pixels, 0x00 a raw packet of
    // 1.
    size_t count = static_cast<size_t>(packet & TGA_COUNT_MASK) + 1;
    size_t room = (total - written) / pixelSize;
    // With room for 2 pixels and a packet of 5, kept is 2, so nothing is written past the
    // destination.
    size_t kept = count < room ? count : room;
    if ((packet & TGA_RUN_FLAG) != 0) {
      if (std::fread(pixel, 1, pixelSize, file) != pixelSize) {
        return false;
      }
      for (size_t i = 0; i < kept; ++i, written += pixelSize) {
        std::memcpy(destination + written, pixel, pixelSize);
      }
    } else {
      if (std::fread(destination + written, pixelSize, kept, file) != kept) {
        return false;
      }
      written += kept * pixelSize;
      // Pixels of a raw packet beyond the picture are read past, never stored.
      if (kept < count && std::fseek(file, static_cast<long>((count - kept) * pixelSize), SEEK_CUR) != 0) {
        return false;
      }
    }
  }
  return true;
}
