// EconomyPictures: a woven basket whose lid swings up, and framed bars for the fish, beauty and comfort levels.
#include "EconomyPictures.h"

#include <string>

namespace samples {

namespace {

// Alternating light and dark strands, three pixels wide and staggered every four rows.
uint32_t Weave(int x, int y) { return ((x / 3 + y / 4) % 2 == 0) ? BASKET_WEAVE_COLOR : BASKET_WEAVE_DARK_COLOR; }

// Inside the basket's body: narrower at the bottom, full width at the rim row.
bool InBody(int x, int y, int top) {
  const int inset = (top - y) / 6;
  return y < top && x >= inset && x < BASKET_WIDTH - inset;
}

Picture BasketBackPicture() {
  return DrawPicture(BASKET_WIDTH, BASKET_HEIGHT, [](int x, int y) {
    return InBody(x, y, BASKET_HEIGHT - 8) ? BASKET_BACK_COLOR : 0u;
  });
}

Picture BasketFrontPicture() {
  return DrawPicture(BASKET_WIDTH, BASKET_HEIGHT, [](int x, int y) {
    return InBody(x, y, BASKET_FRONT_HEIGHT) ? Weave(x, y) : 0u;
  });
}

// Frame 0 lies flat on the rim; each later frame tilts it further up about its back edge, so that it
// shows shorter and higher, until the last stands almost upright above the basket.
Picture BasketLidPicture(int frame) {
  const int rise = frame * 6;
  const int thickness = 8 - frame;
  const int inset = frame * 4;
  return DrawPicture(BASKET_WIDTH, BASKET_HEIGHT, [rise, thickness, inset](int x, int y) {
    const int bottom = BASKET_FRONT_HEIGHT + rise;
    const bool lid = y >= bottom && y < bottom + thickness && x >= inset && x < BASKET_WIDTH - inset;
    return lid ? BASKET_LID_COLOR : 0u;
  });
}

Picture IndicatorFramePicture() {
  Picture picture = ProgressFramePicture();
  for (uint32_t& pixel : picture.pixels) {
    pixel = pixel != 0u ? INDICATOR_FRAME_COLOR : 0u;
  }
  return picture;
}

}  // namespace

NamedPictures EconomyPictures() {
  NamedPictures pictures;
  pictures.push_back({"economy/basket_back.png", BasketBackPicture()});
  pictures.push_back({"economy/basket_front.png", BasketFrontPicture()});
  for (int frame = 0; frame < BASKET_LID_FRAMES; ++frame) {
    pictures.push_back({"economy/basket_lid" + std::to_string(frame + 1) + ".png", BasketLidPicture(frame)});
  }
  pictures.push_back({"economy/indicator_frame.png", IndicatorFramePicture()});
  pictures.push_back({"economy/indicator_back.png", ProgressPlainPicture(PROGRESS_BACK_COLOR)});
  pictures.push_back({"economy/indicator_shadow.png", ProgressEdgePicture(PROGRESS_SHADOW_COLOR)});
  pictures.push_back({"economy/indicator_mask.png", ProgressEdgePicture(PROGRESS_MASK_COLOR)});
  pictures.push_back({"economy/indicator_fish.png", ProgressPlainPicture(INDICATOR_FISH_COLOR)});
  pictures.push_back({"economy/indicator_beauty.png", ProgressPlainPicture(INDICATOR_BEAUTY_COLOR)});
  pictures.push_back({"economy/indicator_comfort.png", ProgressPlainPicture(INDICATOR_COMFORT_COLOR)});
  return pictures;
}

}  // namespace samples
