// PictureDrawing: the picture every generator draws into, and the small drawing helpers they share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace samples {

// Transparent: what a picture shows where it draws nothing.
constexpr uint32_t CLEAR = 0u;

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0xAARRGGBB, bottom row first; alpha only 0 or 255 but in the particle image

  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// A width × height picture whose pixel (x, y), counted from the bottom left, is colorAt(x, y).
template <class ColorAt>
Picture DrawPicture(int width, int height, ColorAt colorAt) {
  Picture picture;
  picture.width = width;
  picture.height = height;
  picture.pixels.resize(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      picture.pixels[static_cast<size_t>(y) * width + x] = colorAt(x, y);
    }
  }
  return picture;
}

// A width × height picture of one colour.
Picture PlainPicture(int width, int height, uint32_t color);

// Whether (x, y) lies within rim pixels of an edge of a width × height picture.
bool OnRim(int x, int y, int width, int height, int rim);
// A width × height plate of fill inside a rim rim pixels wide of rimColor.
Picture RimmedPlate(int width, int height, uint32_t fill, int rim, uint32_t rimColor);
// Whether (x, y) lies in a corner that a width × height plate cuts off: a triangle whose two legs are
// corner pixels long.
bool InCutCorner(int x, int y, int width, int height, int corner);

// The shape that inside(x, y) gives, in fill with an outline of its pixels beside one outside it, on
// transparency; inside is asked about the pixels beside the picture too.
template <class Inside>
Picture OutlinedPicture(int width, int height, Inside inside, uint32_t fill, uint32_t outline) {
  return DrawPicture(width, height, [&](int x, int y) {
    if (!inside(x, y)) {
      return 0u;
    }
    const bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
    return edge ? outline : fill;
  });
}

// The opaque colour share (0 … 1) of the way from one colour to another, each channel rounded and
// reckoned in double.
uint32_t Mix(uint32_t from, uint32_t to, double share);
// The same mix reckoned in float, as the water and sand of the tank and intro pictures are drawn: they
// depend on that precision to the bit. Each precision is chosen by name, never by the share's type.
uint32_t MixInFloat(uint32_t from, uint32_t to, float share);
uint32_t Mix(uint32_t from, uint32_t to, float share) = delete;
uint32_t MixInFloat(uint32_t from, uint32_t to, double share) = delete;
// The colour at three fifths of its brightness, its alpha kept.
uint32_t Darker(uint32_t color);
// The colour at half its brightness, opaque.
uint32_t HalfBright(uint32_t color);

// Whether pixel (x, y) lies in the circle of radius r around pixel (cx, cy).
bool InCircle(int x, int y, int cx, int cy, int r);
// Whether pixel (x, y) lies in the ring of outer radius r and width width around pixel (cx, cy).
bool OnRing(int x, int y, int cx, int cy, int r, int width);
// The squared distance of pixel (x, y)'s centre from (cx, cy), in units of the radii rx, ry: 1 or
// less inside that ellipse.
double EllipseDistance2(int x, int y, double cx, double cy, double rx, double ry);
// Whether pixel (x, y)'s centre lies in the ellipse of radii rx, ry around (cx, cy), reckoned in float.
bool InEllipse(int x, int y, float cx, float cy, float rx, float ry);

}  // namespace samples
