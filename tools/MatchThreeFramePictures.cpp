// MatchThreeFramePictures: drawing the match-three field's frame ornaments and their second variants.
#include "MatchThreeFramePictures.h"

#include <string>

namespace samples {

namespace {

// A lens: widest at half height, tapering to points at the bottom corners' middle and the top's.
// Its left half is at half brightness, so that a mirrored ornament shows it turned.
Picture Ornament(int width, int height, uint32_t color) {
  const uint32_t shade = HalfBright(color);
  return DrawPicture(width, height, [width, height, color, shade](int x, int y) {
    const float u = (2.0f * x + 1.0f) / width - 1.0f;   // -1 … 1 across
    const float v = (2.0f * y + 1.0f) / height - 1.0f;  // -1 … 1 up
    const bool inside = u * u + v * v * v * v <= 1.0f;
    return inside ? (x < width / 2 ? shade : color) : 0x00000000u;
  });
}

}  // namespace

NamedPictures MatchThreeFramePictures() {
  NamedPictures pictures;
  for (int kind = 1; kind <= FRAME_DECOR_KINDS; ++kind) {
    const int width = FRAME_DECOR_WIDTHS[kind - 1];
    const int height = FRAME_DECOR_HEIGHTS[kind - 1];
    const std::string id = "match3/scope_decor" + std::to_string(kind);
    if (kind == FRAME_DECOR_KINDS) {
      pictures.push_back({id + ".png", Ornament(width, height, FRAME_DECOR_SIDE)});
    } else {
      pictures.push_back({id + ".png", Ornament(width, height, FRAME_DECOR_GOLD)});
      pictures.push_back({id + "2.png", Ornament(width, height, FRAME_DECOR_COPPER)});
    }
  }
  return pictures;
}

}  // namespace samples
