// Color: four bytes in blue, green, red, alpha order, read as one word the A8R8G8B8 device colour.
#pragma once

#include <cstdint>
#include <string>

struct Color {
  Color() : blue(255), green(255), red(255), alpha(255) {}
  Color(int r, int g, int b, int a = 255)
      : blue(static_cast<uint8_t>(b)), green(static_cast<uint8_t>(g)), red(static_cast<uint8_t>(r)),
        alpha(static_cast<uint8_t>(a)) {}

  // "#RRGGBB" (opaque) or "#RRGGBBAA", hexadecimal digits of either case; anything else fails and
  // gives opaque white.
  static Color Parse(const std::string& value);

  // The 32-bit device colour: alpha in the top byte, then red, green, blue.
  uint32_t GetD3DColor() const {
    return (uint32_t(alpha) << 24) | (uint32_t(red) << 16) | (uint32_t(green) << 8) | uint32_t(blue);
  }
  bool operator==(const Color& other) const { return GetD3DColor() == other.GetD3DColor(); }

  uint8_t blue;
  uint8_t green;
  uint8_t red;
  uint8_t alpha;
};

// Blends one channel from from to to by t; the result never leaves the range between the ends.
int LerpColorChannel(uint8_t from, uint8_t to, float t);
