// The decoded picture record and the two shared pixel buffers every image load goes through.
#pragma once

#include <string>

#include "platform/Win32Types.h"

// Height limit of every image, and MAX_SQUARE / MAX_ROWS is the width limit.
constexpr int MAX_ROWS = 1024;
constexpr int MAX_SQUARE = 1024 * 1024;
// Whether a picture of this size fits the shared buffers and row tables.
inline bool IsStorableSize(int width, int height) {
  return 1 <= height && height <= MAX_ROWS && 1 <= width && width <= MAX_SQUARE / MAX_ROWS;
}

// "WxH (at most 1024x1024)", for the reports of a size that does not fit.
inline std::string SizeText(int width, int height) {
  return std::to_string(width) + "x" + std::to_string(height) + " (at most " + std::to_string(MAX_SQUARE / MAX_ROWS) +
         "x" + std::to_string(MAX_ROWS) + ")";
}

// Bytes of each shared buffer: the largest picture at 4 bytes a pixel.
constexpr int IMAGE_BUFFER_SIZE = MAX_SQUARE * 4;

// Size and format of a decoded picture; its pixels are in imageBuffer after a load.
struct Image {
  bool ownsPixels = false;   // set by the texture classes that keep their own copy of the pixels
  BYTE* pixels = nullptr;    // that copy; the loader never touches it
  bool alphaChannel = false;
  int width = 0;             // pixels
  int height = 0;            // pixels
  int components = 0;        // bytes a pixel as stored
};

// The last decoded picture: width × height pixels of 4 bytes (blue, green, red, alpha), rows of
// exactly width × 4 bytes, the bottom row first. IMAGE_BUFFER_SIZE bytes, allocated once at start-up.
extern BYTE* imageBuffer;
// The decoders' output before conversion, and scratch space for padding; IMAGE_BUFFER_SIZE bytes.
extern BYTE* decodeBuffer;
