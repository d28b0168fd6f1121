// The TGA file header and the run-length pixel expansion.
#pragma once

#include <cstdio>
#include <vector>

#include "platform/Win32Types.h"

// The 18-byte header, little-endian, in file order; the palette is kept when one is read.
struct TgaHeader {
  BYTE idLength = 0;
  BYTE colorMapType = 0;
  BYTE imageType = 0;
  WORD colorMapFirstIndex = 0;
  WORD colorMapLength = 0;
  BYTE colorMapEntrySize = 0;  // bits
  WORD xOrigin = 0;
  WORD yOrigin = 0;
  WORD width = 0;
  WORD height = 0;
  BYTE depth = 0;              // bits a pixel
  BYTE descriptor = 0;
  std::vector<BYTE> palette;
};

// Reads the header field by field. False when the file ends first (fields not read stay zero).
bool ReadTgaHeader(std::FILE* file, TgaHeader& header);

// Reads colorMapLength 3-byte entries into the header. False when the file ends first.
bool ReadTgaPalette(std::FILE* file, TgaHeader& header);

// Expands run-length packets of 3- or 4-byte pixels (depth 24 or 32) until width × height pixels
// are written; a packet that runs past the last pixel is cut there. False when the file ends first.
bool ReadTgaRle(BYTE* destination, int width, int height, int depth, std::FILE* file);
