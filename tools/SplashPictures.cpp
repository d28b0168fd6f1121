// SplashPictures: the branding picture, drawn from our own letter patterns.
#include "SplashPictures.h"

#include <cmath>

#include "PatternText.h"

namespace samples {

namespace {

constexpr int SHADOW_OFFSET = 6;

bool InBubble(int x, int y) {
  static const int bubbles[][3] = {{110, 440, 14}, {132, 488, 9}, {118, 528, 6}, {700, 440, 12}, {682, 486, 8},
                                   {704, 524, 5}};
  for (const auto& bubble : bubbles) {
    if (OnRing(x, y, bubble[0], bubble[1], bubble[2], 2)) {
      return true;
    }
  }
  return false;
}

// A fish facing right (or left) whose body is centred on (cx, cy).
bool InFish(int x, int y, int cx, int cy, bool right) {
  // Mirroring dx makes positive mean toward the head for both directions, so one shape serves both
  // fish.
  const double dx = (right ? x - cx : cx - x), dy = y - cy;
  if (dx * dx / (34.0 * 34.0) + dy * dy / (16.0 * 16.0) <= 1.0) {
    return true;
  }
  // The tail is a triangle that starts 28 pixels behind the centre, inside the body's 34, so no
  // gap shows; it widens to 16 pixels either side at 48.
  const double behind = -dx - 28.0;
  return behind >= 0.0 && behind <= 20.0 && std::fabs(dy) <= behind * 0.8;
}

uint32_t Water(int x, int y) {
  // y counts upward from the bottom row, so 0 is the deep end.
  uint32_t color = Mix(SPLASH_DEEP_COLOR, SPLASH_SURFACE_COLOR, y / static_cast<double>(SPLASH_HEIGHT));
  // Three slanting rays of light from the surface, brighter near it.
  for (int ray : {180, 420, 640}) {
    // The ray's centre line moves left with depth: ray 420 meets x = 420 at the surface and x =
    // 210 at the bottom.
    const double across = std::fabs(x - ray + (SPLASH_HEIGHT - y) * 0.35);
    if (across < 40.0) {
      // The share of white is at most 0.12, on the centre line at the surface, and falls to 0 at
      // the ray's edge and at the bottom.
      color = Mix(color, 0xFFFFFFFF, 0.12 * (1.0 - across / 40.0) * y / SPLASH_HEIGHT);
    }
  }
  return color;
}

}  // namespace

Picture SplashPicture() {
  return DrawPicture(SPLASH_WIDTH, SPLASH_HEIGHT, [](int x, int y) {
    // The first match wins, so these tests run from the front layer to the back: title, shadow,
    // subtitle, sand, fish, then bubbles and water.
    if (TextInk(SPLASH_TITLE, SPLASH_WIDTH, SPLASH_TITLE_SCALE, SPLASH_TITLE_BOTTOM, x, y)) {
      return SPLASH_TITLE_COLOR;
    }
    // Looking up the title 6 pixels left and up of this pixel puts its shadow 6 pixels right and
    // down.
    if (TextInk(SPLASH_TITLE, SPLASH_WIDTH, SPLASH_TITLE_SCALE, SPLASH_TITLE_BOTTOM, x - SHADOW_OFFSET,
                y + SHADOW_OFFSET)) {
      return SPLASH_TITLE_SHADOW_COLOR;
    }
    if (TextInk(SPLASH_SUBTITLE, SPLASH_WIDTH, SPLASH_SUBTITLE_SCALE, SPLASH_SUBTITLE_BOTTOM, x, y)) {
      return SPLASH_SUBTITLE_COLOR;
    }
    // The sand's edge waves between 60 and 80 pixels above the bottom.
    const double sandTop = 70.0 + 10.0 * std::sin(x / 70.0);
    if (y < sandTop) {
      return Mix(SPLASH_SAND_COLOR, 0xFF000000, (sandTop - y) / 300.0);
    }
    if (InFish(x, y, 210, 130, true) || InFish(x, y, 600, 150, false)) {
      return SPLASH_FISH_COLOR;
    }
    return InBubble(x, y) ? Mix(Water(x, y), 0xFFFFFFFF, 0.6) : Water(x, y);
  });
}

}  // namespace samples
