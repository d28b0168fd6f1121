// MatchThreeStatisticPictures: the sample pictures of the level-complete screen, its banner, cups and middle-sized paint cells.
#pragma once

#include <cstdint>

#include "SamplePictures.h"

namespace samples {

// The banner: a ribbon STATISTIC_BANNER_WIDTH × STATISTIC_BANNER_HEIGHT, a plate inside a rim
// STATISTIC_BANNER_RIM wide, with a band of lighter stripe across its middle rows; its four corners
// (triangles STATISTIC_BANNER_NOTCH deep) are cut away as the ribbon's swallow tails.
constexpr int STATISTIC_BANNER_WIDTH = 360;
constexpr int STATISTIC_BANNER_HEIGHT = 96;
constexpr int STATISTIC_BANNER_RIM = 6;
constexpr int STATISTIC_BANNER_NOTCH = 24;
constexpr uint32_t STATISTIC_BANNER_COLOR = 0xFF2050B0;
constexpr uint32_t STATISTIC_BANNER_RIM_COLOR = 0xFFF0C040;
constexpr uint32_t STATISTIC_BANNER_STRIPE_COLOR = 0xFF4080E0;
// True where the banner is opaque.
bool IsOnBanner(int x, int y);
uint32_t BannerColorAt(int x, int y);
Picture StatisticBannerPicture();

// A cup STATISTIC_CUP_WIDTH × STATISTIC_CUP_HEIGHT: a bowl on a stem on a base, in one metal colour
// with a light rim row on the bowl's top.
constexpr int STATISTIC_CUP_WIDTH = 28;
constexpr int STATISTIC_CUP_HEIGHT = 32;
constexpr uint32_t STATISTIC_GOLD_COLOR = 0xFFF0C020;
constexpr uint32_t STATISTIC_SILVER_COLOR = 0xFFC8C8D8;
constexpr uint32_t STATISTIC_BRONZE_COLOR = 0xFFC07030;
Picture StatisticCupPicture(uint32_t color);

// A paint cell in the text's size, STATISTIC_MIDDLE_SIZE square: a plate of the paint's colour inside a
// darker rim two pixels wide.
constexpr int STATISTIC_MIDDLE_SIZE = 26;
constexpr uint32_t STATISTIC_GOLDEN_MIDDLE_COLOR = 0xFFE8B830;
constexpr uint32_t STATISTIC_SILVER_MIDDLE_COLOR = 0xFFB0B8C8;
Picture StatisticMiddlePicture(uint32_t color);

// Every picture above, under "match3/": "statistics_banner", "statistics_gold_cup",
// "statistics_silver_cup", "statistics_bronze_cup", "golden_middle", "silver_middle".
NamedPictures MatchThreeStatisticPictures();

}  // namespace samples
