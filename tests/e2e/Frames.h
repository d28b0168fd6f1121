// Frames the game kept of a run, read back as pixels: single pixels, patches of like pixels and inked columns.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "Window.h"
#include "support/TempFolder.h"

namespace gamerun {

// One frame read back by the test driver: 800 x 600 pixels, rows from the top.
struct Frame {
  std::vector<unsigned char> rgb;
  bool Load(const std::string& path) {
    std::string bytes = testsupport::ReadWholeFile(path);
    const std::string header = "P6\n800 600\n255\n";
    if (bytes.compare(0, header.size(), header) != 0 || bytes.size() != header.size() + 800 * 600 * 3) {
      return false;
    }
    rgb.assign(bytes.begin() + static_cast<long>(header.size()), bytes.end());
    return true;
  }
  // The pixel at column x and row y counted from the top.
  std::vector<int> At(int x, int y) const {
    size_t offset = (static_cast<size_t>(y) * 800 + x) * 3;
    return {rgb[offset], rgb[offset + 1], rgb[offset + 2]};
  }
  // The pixel that shows game position (x, y).
  std::vector<int> AtGame(int x, int y) const { return At(x, WindowRow(y)); }
};

inline bool Near(const std::vector<int>& pixel, const std::vector<int>& expected, int tolerance) {
  for (size_t i = 0; i < 3; ++i) {
    if (std::abs(pixel[i] - expected[i]) > tolerance) {
      return false;
    }
  }
  return true;
}

// A colour of the picture generator (0xAARRGGBB) as a frame's red, green and blue.
inline std::vector<int> Rgb(uint32_t color) {
  return {static_cast<int>(color >> 16 & 0xFF), static_cast<int>(color >> 8 & 0xFF), static_cast<int>(color & 0xFF)};
}

// The sizes of the patches of pixels that pass the test in a rectangle of game coordinates: pixels that
// touch, by a side or a corner, belong to one patch.
template <typename Test>
std::vector<int> Patches(const gamerun::Frame& frame, int left, int bottom, int right, int top, Test test) {
  const int width = right - left + 1, height = top - bottom + 1;
  std::vector<char> seen(static_cast<size_t>(width * height), 0);
  std::vector<int> sizes;
  for (int start = 0; start < width * height; ++start) {
    const int startX = left + start % width, startY = bottom + start / width;
    if (seen[static_cast<size_t>(start)] != 0 || !test(frame.AtGame(startX, startY))) {
      continue;
    }
    seen[static_cast<size_t>(start)] = 1;
    std::vector<int> open = {start};
    int size = 0;
    while (!open.empty()) {
      const int at = open.back();
      open.pop_back();
      ++size;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int x = at % width + dx, y = at / width + dy;
          const int next = y * width + x;
          if (x < 0 || x >= width || y < 0 || y >= height || seen[static_cast<size_t>(next)] != 0 ||
              !test(frame.AtGame(left + x, bottom + y))) {
            continue;
          }
          seen[static_cast<size_t>(next)] = 1;
          open.push_back(next);
        }
      }
    }
    sizes.push_back(size);
  }
  return sizes;
}

// The columns where a row of a frame differs from the background colour at its left edge.
inline std::pair<int, int> InkColumns(const Frame& frame, int firstRow, int lastRow) {
  int left = 800, right = -1;
  for (int y = firstRow; y <= lastRow; ++y) {
    for (int x = 0; x < 800; ++x) {
      if (frame.At(x, y) != frame.At(0, y)) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  }
  return {left, right};
}

}  // namespace gamerun
