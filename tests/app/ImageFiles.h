// Test fixtures: PNG and JPEG files written from known pixels with libpng and libjpeg, TGA bytes by hand.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace imagefiles {

// One PNG to write: rows top first, packed as libpng expects for the colour type and bit depth.
struct PngPicture {
  int colorType;
  int bitDepth;
  int width;
  int height;
  std::vector<uint8_t> rows;
  std::vector<uint8_t> palette;      // red, green, blue triples for a palette picture
  std::vector<uint8_t> paletteAlpha; // tRNS entries of a palette picture
  int transparentGrey = -1;          // tRNS grey value of a grey picture, or none
};

void WritePng(const std::string& path, const PngPicture& picture);

// A JPEG of 1 (grey) or 3 (RGB) components from top-first rows; 4:4:4 sampling.
void WriteJpeg(const std::string& path, int width, int height, int components,
               const std::vector<uint8_t>& rows, int quality = 100);

// A JPEG of one flat colour (3 components) or one flat grey (1 component).
void WriteFlatJpeg(const std::string& path, int width, int height, std::vector<uint8_t> colour);

// The 18 header bytes of a TGA file.
std::string TgaHeader(int imageType, int width, int height, int depth, int colorMapType = 0,
                      int colorMapLength = 0, int colorMapEntrySize = 0, int idLength = 0);

// PNG chunk bytes with a correct CRC, for building damaged files that libpng still parses this far.
std::string PngChunk(const std::string& type, const std::string& data);

}  // namespace imagefiles
