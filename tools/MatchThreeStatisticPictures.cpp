// MatchThreeStatisticPictures: drawing the level-complete banner, the cups and the middle-sized paint cells.
#include "MatchThreeStatisticPictures.h"

#include <cstdlib>

namespace samples {

// Coordinates outside the picture are valid input and count as off the banner; BannerColorAt
// relies on this when it probes past the sides.
bool IsOnBanner(int x, int y) {
  if (x < 0 || y < 0 || x >= STATISTIC_BANNER_WIDTH || y >= STATISTIC_BANNER_HEIGHT) {
    return false;
  }
  // The swallow tails: a notch into each end, deepest at the middle row.
  const int fromMiddle = std::abs(2 * y - (STATISTIC_BANNER_HEIGHT - 1)) / 2;
  // The full notch applies where fromMiddle is 0 and shrinks towards the top and bottom rows.
  // Multiplying before dividing keeps the integer slope from collapsing to zero.
  const int notch = STATISTIC_BANNER_NOTCH - fromMiddle * STATISTIC_BANNER_NOTCH / (STATISTIC_BANNER_HEIGHT / 2);
  return x >= notch && x < STATISTIC_BANNER_WIDTH - notch;
}

uint32_t BannerColorAt(int x, int y) {
  if (!IsOnBanner(x, y)) {
    return CLEAR;
  }
  // Probing one rim width to the left and right makes the side rim follow the slanted tails, so
  // its thickness is measured along the row.
  const bool onRim = y < STATISTIC_BANNER_RIM || y >= STATISTIC_BANNER_HEIGHT - STATISTIC_BANNER_RIM ||
                     !IsOnBanner(x - STATISTIC_BANNER_RIM, y) || !IsOnBanner(x + STATISTIC_BANNER_RIM, y);
  if (onRim) {
    return STATISTIC_BANNER_RIM_COLOR;
  }
  const int middle = STATISTIC_BANNER_HEIGHT / 2;
  // The stripe is 20 rows high, from middle - 10 to middle + 9.
  return y >= middle - 10 && y < middle + 10 ? STATISTIC_BANNER_STRIPE_COLOR : STATISTIC_BANNER_COLOR;
}

Picture StatisticBannerPicture() { return DrawPicture(STATISTIC_BANNER_WIDTH, STATISTIC_BANNER_HEIGHT, BannerColorAt); }

Picture StatisticCupPicture(uint32_t color) {
  return DrawPicture(STATISTIC_CUP_WIDTH, STATISTIC_CUP_HEIGHT, [color](int x, int y) {
    const float cx = static_cast<float>(x) - (STATISTIC_CUP_WIDTH - 1) / 2.0f;
    if (y < 4) {  // the base
      return cx > -9.0f && cx < 9.0f ? Darker(color) : CLEAR;
    }
    if (y < 12) {  // the stem
      return cx > -2.5f && cx < 2.5f ? color : CLEAR;
    }
    // The bowl: a half disc open at the top, with a light brim.
    const float dy = static_cast<float>(y) - static_cast<float>(STATISTIC_CUP_HEIGHT - 1);
    // The disc's centre lies on the top row, so only its lower half shows. Its lowest row is
    // STATISTIC_CUP_HEIGHT - 14: a cup higher than 26 would leave a gap above the stem, which ends
    // at row 11.
    if (cx * cx + dy * dy > 13.5f * 13.5f) {
      return CLEAR;
    }
    return y >= STATISTIC_CUP_HEIGHT - 2 ? 0xFFFFFFF0u : color;
  });
}

Picture StatisticMiddlePicture(uint32_t color) {
  return RimmedPlate(STATISTIC_MIDDLE_SIZE, STATISTIC_MIDDLE_SIZE, color, 2, Darker(color));
}

// The three cups share one shape and the two plates another; only the colour passed in differs.
NamedPictures MatchThreeStatisticPictures() {
  NamedPictures pictures;
  pictures.push_back({"match3/statistics_banner.png", StatisticBannerPicture()});
  pictures.push_back({"match3/statistics_gold_cup.png", StatisticCupPicture(STATISTIC_GOLD_COLOR)});
  pictures.push_back({"match3/statistics_silver_cup.png", StatisticCupPicture(STATISTIC_SILVER_COLOR)});
  pictures.push_back({"match3/statistics_bronze_cup.png", StatisticCupPicture(STATISTIC_BRONZE_COLOR)});
  pictures.push_back({"match3/golden_middle.png", StatisticMiddlePicture(STATISTIC_GOLDEN_MIDDLE_COLOR)});
  pictures.push_back({"match3/silver_middle.png", StatisticMiddlePicture(STATISTIC_SILVER_MIDDLE_COLOR)});
  return pictures;
}

}  // namespace samples
