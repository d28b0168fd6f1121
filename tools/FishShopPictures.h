// FishShopPictures: the fish kinds' shop icons, the plus and minus buttons beside them and the shop pages' scroll background.
#pragma once

#include <cstdint>

#include "SamplePictures.h"
#include "ShopPictures.h"

namespace samples {

// Under "shop/": "icon_goldfish.png", "icon_zebrafish.png" and "icon_hippocampus.png", each
// FISH_ICON_SIZE square, a fish of the kind's colours facing left on the icon background (also the
// pictures of the kind's wishes); "fish_plus.png" and "fish_minus.png", FISH_BUTTON_SIZE square; and
// "scroll_back.png", SCROLL_BACK_WIDTH x SCROLL_BACK_HEIGHT, behind a page of the shop's icons, with
// the page's scroll buttons "scroll_up.png" and "scroll_down.png" (FISH_BUTTON_SIZE square) and their
// greyed forms "scroll_up_off.png" and "scroll_down_off.png".
constexpr int FISH_ICON_SIZE = 48;
constexpr int FISH_BUTTON_SIZE = 20;
constexpr int SCROLL_BACK_WIDTH = 132;
constexpr int SCROLL_BACK_HEIGHT = 172;
constexpr uint32_t FISH_ICON_BACK_COLOR = ICON_BACK_COLOR;  // the shop icons' own
constexpr uint32_t GOLDFISH_ICON_COLOR = 0xFFF09020;
constexpr uint32_t ZEBRAFISH_ICON_COLOR = 0xFFE8E8F0;
constexpr uint32_t ZEBRAFISH_ICON_STRIPE_COLOR = 0xFF303050;
constexpr uint32_t HIPPOCAMPUS_ICON_COLOR = 0xFFE0C040;
constexpr uint32_t FISH_BUTTON_COLOR = 0xFF40A060;
constexpr uint32_t FISH_BUTTON_SIGN_COLOR = 0xFFFFFFFF;
constexpr uint32_t SCROLL_BACK_COLOR = 0xFF183850;
constexpr uint32_t SCROLL_OFF_COLOR = 0xFF506070;

NamedPictures FishShopPictures();

}  // namespace samples
