// FishShopPictures: drawing the fish icons from an ellipse and a tail, the sign buttons and the page background.
#include "FishShopPictures.h"

#include <cstdlib>
#include <string>

namespace samples {

namespace {

// A fish facing left: an ellipse body, a triangular tail on the right, an eye near the head.
Picture FishIcon(uint32_t body, uint32_t stripe, bool upright) {
  return DrawPicture(FISH_ICON_SIZE, FISH_ICON_SIZE, [body, stripe, upright](int x, int y) {
    const float cx = upright ? 24.0f : 20.0f;
    const float cy = 24.0f;
    const float rx = upright ? 9.0f : 14.0f;
    const float ry = upright ? 16.0f : 9.0f;
    const float dx = (static_cast<float>(x) - cx) / rx;
    const float dy = (static_cast<float>(y) - cy) / ry;
    const bool inBody = dx * dx + dy * dy <= 1.0f;
    const bool eye = std::abs(x - (upright ? 22 : 11)) <= 1 && std::abs(y - (upright ? 34 : 26)) <= 1;
    const int tailX = x - (upright ? 24 : 33);
    const bool tail = upright ? (y >= 6 && y <= 10 && std::abs(tailX) <= 10 - (y - 6))
                              : (tailX >= 0 && tailX <= 10 && std::abs(y - 24) <= tailX);
    if (eye) {
      return 0xFF000000u;
    }
    if (inBody || tail) {
      return (stripe != body && inBody && (x / 4) % 2 == 0) ? stripe : body;
    }
    return FISH_ICON_BACK_COLOR;
  });
}

// A round green button with a white bar, crossed by a second bar for the plus.
Picture SignButton(bool plus) {
  return DrawPicture(FISH_BUTTON_SIZE, FISH_BUTTON_SIZE, [plus](int x, int y) {
    const int dx = x * 2 - FISH_BUTTON_SIZE + 1;
    const int dy = y * 2 - FISH_BUTTON_SIZE + 1;
    if (dx * dx + dy * dy > FISH_BUTTON_SIZE * FISH_BUTTON_SIZE) {
      return 0u;
    }
    const bool across = std::abs(dy) <= 2 && std::abs(dx) <= 12;
    const bool upDown = plus && std::abs(dx) <= 2 && std::abs(dy) <= 12;
    return across || upDown ? FISH_BUTTON_SIGN_COLOR : FISH_BUTTON_COLOR;
  });
}

// A triangle pointing up or down in a round button; grey when the page cannot scroll that way.
Picture ScrollArrow(bool up, uint32_t color) {
  return DrawPicture(FISH_BUTTON_SIZE, FISH_BUTTON_SIZE, [up, color](int x, int y) {
    const int dx = x * 2 - FISH_BUTTON_SIZE + 1;
    const int dy = y * 2 - FISH_BUTTON_SIZE + 1;
    if (dx * dx + dy * dy > FISH_BUTTON_SIZE * FISH_BUTTON_SIZE) {
      return 0u;
    }
    const int rise = up ? y - 4 : 15 - y;
    const bool arrow = rise >= 0 && rise <= 10 && std::abs(x * 2 - FISH_BUTTON_SIZE + 1) <= 2 * (10 - rise);
    return arrow ? FISH_BUTTON_SIGN_COLOR : color;
  });
}

// A plain page with a lighter rim.
Picture ScrollBack() {
  return RimmedPlate(SCROLL_BACK_WIDTH, SCROLL_BACK_HEIGHT, SCROLL_BACK_COLOR, 2, FISH_ICON_BACK_COLOR);
}

}  // namespace

NamedPictures FishShopPictures() {
  return {{"shop/icon_goldfish.png", FishIcon(GOLDFISH_ICON_COLOR, GOLDFISH_ICON_COLOR, false)},
          {"shop/icon_zebrafish.png", FishIcon(ZEBRAFISH_ICON_COLOR, ZEBRAFISH_ICON_STRIPE_COLOR, false)},
          {"shop/icon_hippocampus.png", FishIcon(HIPPOCAMPUS_ICON_COLOR, HIPPOCAMPUS_ICON_COLOR, true)},
          {"shop/fish_plus.png", SignButton(true)},
          {"shop/fish_minus.png", SignButton(false)},
          {"shop/scroll_back.png", ScrollBack()},
          {"shop/scroll_up.png", ScrollArrow(true, FISH_BUTTON_COLOR)},
          {"shop/scroll_down.png", ScrollArrow(false, FISH_BUTTON_COLOR)},
          {"shop/scroll_up_off.png", ScrollArrow(true, SCROLL_OFF_COLOR)},
          {"shop/scroll_down_off.png", ScrollArrow(false, SCROLL_OFF_COLOR)}};
}

}  // namespace samples
