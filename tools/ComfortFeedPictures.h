// ComfortFeedPictures: the fish feeder's usual and upgraded parts and icon, the three cups with their glow, the rating stars.
#pragma once

#include <cstdint>

#include "SamplePictures.h"

namespace samples {

// Under "comfort/": "feed_bubble.png" and "feed_base.png" (the usual feeder), "feed_bubble_upgraded.png",
// "feed_base_upgraded.png" and "feed_time_line.png" (the upgraded one with its time bar), and
// "feed_icon.png", a shop icon of SHOP_ICON_SIZE.
constexpr int FEED_BUBBLE_WIDTH = 40;
constexpr int FEED_BUBBLE_HEIGHT = 32;
constexpr int FEED_BASE_WIDTH = 48;
constexpr int FEED_BASE_HEIGHT = 24;
constexpr int FEED_UPGRADED_BUBBLE_WIDTH = 44;
constexpr int FEED_UPGRADED_BUBBLE_HEIGHT = 36;
constexpr int FEED_UPGRADED_BASE_WIDTH = 56;
constexpr int FEED_UPGRADED_BASE_HEIGHT = 28;
constexpr int FEED_TIME_LINE_WIDTH = 48;
constexpr int FEED_TIME_LINE_HEIGHT = 8;
constexpr uint32_t FEED_BUBBLE_COLOR = 0xFF80D0F0;
constexpr uint32_t FEED_UPGRADED_BUBBLE_COLOR = 0xFF90F0B0;
constexpr uint32_t FEED_BASE_COLOR = 0xFF8A6A48;
constexpr uint32_t FEED_UPGRADED_BASE_COLOR = 0xFFA0A8B8;
constexpr uint32_t FEED_TIME_LINE_COLOR = 0xFF40E060;

// "comfort/cup_bronze.png", "cup_silver.png", "cup_gold.png", CUP_WIDTH × CUP_HEIGHT, and each with
// "_glow" before ".png": the same cup, lighter, in a halo; "cup_none.png", the cup's dark silhouette
// where a cup not yet won stands.
constexpr int CUP_WIDTH = 40;
constexpr int CUP_HEIGHT = 48;
constexpr uint32_t CUP_BRONZE_COLOR = 0xFFB87333;
constexpr uint32_t CUP_SILVER_COLOR = 0xFFC0C8D0;
constexpr uint32_t CUP_GOLD_COLOR = 0xFFF0C020;
constexpr uint32_t CUP_HALO_COLOR = 0xFFFFF4C0;
constexpr uint32_t CUP_NONE_COLOR = 0xFF303848;

// "comfort/hint_star_enabled.png" and "hint_star_disabled.png", STAR_SIZE square five-pointed stars.
constexpr int STAR_SIZE = 20;
constexpr uint32_t STAR_ENABLED_COLOR = 0xFFFFD030;
constexpr uint32_t STAR_DISABLED_COLOR = 0xFF606870;

NamedPictures ComfortFeedPictures();

}  // namespace samples
