// MatchThreeEffectPictures: drawing the locks, the lock pieces, the paint glows and the lightning's bolt and spark.
#include "MatchThreeEffectPictures.h"

#include <algorithm>
#include <cmath>

namespace samples {

namespace {

const float TAU = 6.28318530718f;

// The colour without its alpha, with an alpha of share × 255.
uint32_t WithAlpha(uint32_t color, float share) {
  uint32_t alpha = static_cast<uint32_t>(std::lround(std::min(1.0f, std::max(0.0f, share)) * 255.0f));
  return (alpha << 24) | (color & 0x00FFFFFFu);
}

// Alpha falling from 1 at the centre of a square of the size to 0 at the distance half the size.
float RadialShare(int x, int y, int size) {
  float centre = (static_cast<float>(size) - 1.0f) * 0.5f;
  float r = std::hypot(static_cast<float>(x) - centre, static_cast<float>(y) - centre) / (size * 0.5f);
  float share = std::max(0.0f, 1.0f - r);
  return share * share;
}

}  // namespace

uint32_t LockPixel(int x, int y, bool isDouble) {
  int rim = isDouble ? LOCK_DOUBLE_RIM : LOCK_RIM;
  uint32_t color = isDouble ? LOCK_DOUBLE_COLOR : LOCK_COLOR;
  if (OnRim(x, y, LOCK_SIZE, LOCK_SIZE, rim)) {
    return color;
  }
  if (std::abs(x - y) <= 2 || (isDouble && std::abs(x + y - (LOCK_SIZE - 1)) <= 2)) {
    return color;
  }
  return CLEAR;
}

Picture LocksPicture() {
  return DrawPicture(LOCKS_SIZE, LOCKS_SIZE, [](int x, int y) {
    int row = y - (LOCKS_SIZE - LOCK_SIZE);
    if (row < 0 || x < LOCK_SIZE || x >= 3 * LOCK_SIZE) {
      return CLEAR;
    }
    return LockPixel(x % LOCK_SIZE, row, x >= 2 * LOCK_SIZE);
  });
}

Picture LockPiecesPicture() {
  return DrawPicture(2 * LOCK_SIZE, LOCK_SIZE,
                     [](int x, int y) { return LockPixel(x % LOCK_SIZE, y, x >= LOCK_SIZE); });
}

Picture GlowPicture(uint32_t color) {
  return DrawPicture(GLOW_SIZE, GLOW_SIZE,
                     [color](int x, int y) { return WithAlpha(color, RadialShare(x, y, GLOW_SIZE)); });
}

float BoltLineY(int x) {
  // Whole periods over the width, so that the line joins itself where the picture repeats.
  float u = TAU * static_cast<float>(x) / BOLT_WIDTH;
  return (BOLT_HEIGHT - 1) * 0.5f + 3.0f * std::sin(2.0f * u) + 1.5f * std::sin(5.0f * u + 1.0f);
}

Picture BoltPicture() {
  return DrawPicture(BOLT_WIDTH, BOLT_HEIGHT, [](int x, int y) {
    float distance = std::abs(static_cast<float>(y) - BoltLineY(x));
    return distance < 1.0f ? WithAlpha(BOLT_COLOR, 1.0f) : WithAlpha(BOLT_COLOR, 1.0f - distance / BOLT_HALO);
  });
}

Picture DotPicture() {
  return DrawPicture(DOT_SIZE, DOT_SIZE, [](int x, int y) { return WithAlpha(BOLT_COLOR, RadialShare(x, y, DOT_SIZE)); });
}

NamedPictures MatchThreeEffectPictures() {
  NamedPictures pictures;
  pictures.push_back({"match3/locks.png", LocksPicture()});
  pictures.push_back({"match3/lock_pieces.png", LockPiecesPicture()});
  pictures.push_back({"match3/silver_glow.png", GlowPicture(SILVER_GLOW_COLOR)});
  pictures.push_back({"match3/golden_glow.png", GlowPicture(GOLDEN_GLOW_COLOR)});
  pictures.push_back({"match3/splash_remover.png", BoltPicture()});
  pictures.push_back({"match3/splash_dot.png", DotPicture()});
  return pictures;
}

}  // namespace samples
