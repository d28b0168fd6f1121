// JPEG decoding through libjpeg: whole pictures into a buffer, or the size from the header only.
#pragma once

#include <string>

#include "app/Image.h"

// Decodes the file into dest, bottom row first, width × components bytes a row. Every failure is
// reported (caption "Error"): a file that does not open, a damaged file, a size over the limits.
void ReadJpeg(const std::string& filename, BYTE* dest, int& width, int& height, int& components);

// Fills width, height and components from the header; a damaged header is logged, not reported, and
// a file that does not open leaves the record as it was.
void ReadJpegInfo(Image& image, const std::string& filename);
