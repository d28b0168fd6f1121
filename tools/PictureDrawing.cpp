// PictureDrawing: plates, rims, colour mixing and shape tests for the picture generators.
#include "PictureDrawing.h"

#include <cmath>

namespace samples {

namespace {

// Supplies the colour sums and shape tests from which pictures are built pixel by pixel. Circles,
// rings, rims and cut corners compare whole pixel coordinates, while the ellipses measure from a
// pixel's centre, at x + 0.5. Mix and MixInFloat both run through MixIn, whose type parameter
// keeps the sum in one precision.
template <class Share>
uint32_t MixIn(uint32_t from, uint32_t to, Share share) {
  uint32_t mixed = 0xFF000000u;
  for (int shift = 0; shift <= 16; shift += 8) {
    const Share a = static_cast<Share>(from >> shift & 0xFF), b = static_cast<Share>(to >> shift & 0xFF);
    // From 100 to 200 at share 0.25 gives 125. A share outside 0 … 1 could leave the byte and
    // disturb other channels.
    mixed |= static_cast<uint32_t>(std::lround(a + (b - a) * share)) << shift;
  }
  return mixed;
}

}  // namespace

Picture PlainPicture(int width, int height, uint32_t color) {
  return DrawPicture(width, height, [color](int, int) { return color; });
}

bool OnRim(int x, int y, int width, int height, int rim) {
  return x < rim || y < rim || x >= width - rim || y >= height - rim;
}

Picture RimmedPlate(int width, int height, uint32_t fill, int rim, uint32_t rimColor) {
  return DrawPicture(width, height, [=](int x, int y) { return OnRim(x, y, width, height, rim) ? rimColor : fill; });
}

bool InCutCorner(int x, int y, int width, int height, int corner) {
  const int right = width - 1 - x, top = height - 1 - y;
  // With corner 3 the outermost row loses three pixels, the next two, then one.
  return x + y < corner || right + y < corner || x + top < corner || right + top < corner;
}

uint32_t Mix(uint32_t from, uint32_t to, double share) { return MixIn(from, to, share); }

uint32_t MixInFloat(uint32_t from, uint32_t to, float share) { return MixIn(from, to, share); }

uint32_t Darker(uint32_t color) {
  const uint32_t r = (color >> 16) & 0xFF, g = (color >> 8) & 0xFF, b = color & 0xFF;
  return (color & 0xFF000000u) | ((r * 3 / 5) << 16) | ((g * 3 / 5) << 8) | (b * 3 / 5);
}

// The mask drops the low bit that each channel shifts into the top of the one below.
uint32_t HalfBright(uint32_t color) { return 0xFF000000u | ((color >> 1) & 0x007F7F7Fu); }

bool InCircle(int x, int y, int cx, int cy, int r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }

bool OnRing(int x, int y, int cx, int cy, int r, int width) {
  const int dx = x - cx, dy = y - cy, distance2 = dx * dx + dy * dy;
  // Radius 14 and width 4 accept squared distances from 100 to 196.
  return distance2 <= r * r && distance2 >= (r - width) * (r - width);
}

double EllipseDistance2(int x, int y, double cx, double cy, double rx, double ry) {
  const double dx = (x + 0.5 - cx) / rx;
  const double dy = (y + 0.5 - cy) / ry;
  return dx * dx + dy * dy;
}

bool InEllipse(int x, int y, float cx, float cy, float rx, float ry) {
  const float dx = (x + 0.5f - cx) / rx;
  const float dy = (y + 0.5f - cy) / ry;
  return dx * dx + dy * dy <= 1.0f;
}

}  // namespace samples
