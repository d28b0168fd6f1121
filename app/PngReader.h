// PNG decoding through libpng: whole pictures as 4-byte blue, green, red, alpha pixels, or the size only.
#pragma once

#include <string>

#include "app/Image.h"

// Decodes the file into dest, bottom row first, width × 4 bytes a row in blue, green, red, alpha
// order. Every failure is reported (caption "Error"); libpng's warnings are only logged.
void ReadPng(const std::string& filename, BYTE* dest, int& width, int& height);

// Fills width, height, components and alphaChannel from the header; failures are logged or ignored.
void ReadPngInfo(Image& image, const std::string& filename);
