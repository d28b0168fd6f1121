// MatchThreeEffectPictures: the sample pictures of the match-three field's effects: locks, lock pieces, paint glows and the lightning's bolt.
#pragma once

#include <cstdint>

#include "SamplePictures.h"

namespace samples {

// A lock is a LOCK_SIZE square: a steel frame LOCK_RIM wide (LOCK_DOUBLE_RIM for a double lock) with one
// diagonal bar from the lower left to the upper right, and for a double lock a second bar crossing it;
// everything else is transparent.
constexpr int LOCK_SIZE = 44;
constexpr int LOCK_RIM = 4;
constexpr int LOCK_DOUBLE_RIM = 6;
constexpr uint32_t LOCK_COLOR = 0xFF8C9AAA;
constexpr uint32_t LOCK_DOUBLE_COLOR = 0xFF5A6878;
// The colour of the lock look at (x, y) of the square, counted from its lower-left corner.
uint32_t LockPixel(int x, int y, bool isDouble);

// "locks": LOCKS_SIZE square, transparent but for its top LOCK_SIZE rows, where the single lock stands
// at x from LOCK_SIZE and the double lock at x from 2 × LOCK_SIZE (the field cuts its lock tiles there).
constexpr int LOCKS_SIZE = 256;
Picture LocksPicture();
// "lock_pieces": 2 × LOCK_SIZE wide, LOCK_SIZE high: the single lock's look in the left half, the
// double lock's in the right half, which the breaking lock cuts into squares.
Picture LockPiecesPicture();

// "silver_glow", "golden_glow": GLOW_SIZE square, the colour with an alpha that falls from full at the
// centre to nothing at the rim.
constexpr int GLOW_SIZE = 64;
constexpr uint32_t SILVER_GLOW_COLOR = 0xFFD8E4F0;
constexpr uint32_t GOLDEN_GLOW_COLOR = 0xFFFFD040;
Picture GlowPicture(uint32_t color);

// "splash_remover": BOLT_WIDTH × BOLT_HEIGHT, wrapping seamlessly from its right edge to its left: a
// white-blue jagged line whose alpha falls off within BOLT_HALO pixels of it, over transparency.
// "splash_dot": DOT_SIZE square, a spark of the same colour, full at its centre.
constexpr int BOLT_WIDTH = 64;
constexpr int BOLT_HEIGHT = 16;
constexpr float BOLT_HALO = 3.0f;
constexpr uint32_t BOLT_COLOR = 0x00E0F0FF;  // without its alpha
constexpr int DOT_SIZE = 16;
// The bolt line's height in column x of the bolt picture.
float BoltLineY(int x);
Picture BoltPicture();
Picture DotPicture();

// Every picture above, under "match3/".
NamedPictures MatchThreeEffectPictures();

}  // namespace samples
