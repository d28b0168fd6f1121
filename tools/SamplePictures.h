// SamplePictures: the engine's generated sample pictures, shared by the generator and the tests that draw them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace samples {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0xAARRGGBB, bottom row first; alpha only 0 or 255

  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// 100 × 60, no two mirror images or turns alike: a colour ramp that differs at every pixel, with a
// transparent triangle at the top-left corner and a transparent square hole right of the middle.
Picture TestPicture();

// 64 × 64, a 4 × 4 grid of 16 × 16 opaque cells, each of one colour of its own (AtlasCellColor);
// cell (0, 0) is the bottom-left one. Partial textures cut their rectangles out of it.
constexpr int ATLAS_CELL = 16;
Picture AtlasPicture();
uint32_t AtlasCellColor(int column, int row);

// 24 × 16, opaque, its left half one colour and its right half another: the trimmed picture that an
// extension texture shows with transparent margins around it.
Picture MarginPicture();
constexpr uint32_t MARGIN_LEFT_COLOR = 0xFFFF8000;
constexpr uint32_t MARGIN_RIGHT_COLOR = 0xFF0080FF;

// Writes the picture's colours (alpha dropped) as a baseline JPEG of quality 90; false with a message on failure.
bool WriteJpeg(const std::string& path, const Picture& picture, std::string& error);

// Writes every sample picture below folder (which ends in '/'); false with a message on failure.
bool WriteSamplePictures(const std::string& folder, std::string& error);

}  // namespace samples
