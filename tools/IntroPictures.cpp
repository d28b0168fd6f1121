// IntroPictures: the intro's scenes, put together from the chips, fish and plants the game itself shows.
#include "IntroPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "AquariumPictures.h"
#include "MatchThreePictures.h"
#include "ShopPictures.h"

namespace samples {

namespace {

const Picture& Named(const NamedPictures& pictures, const std::string& name) {
  for (const auto& picture : pictures) {
    if (picture.first == name) {
      return picture.second;
    }
  }
  throw std::out_of_range("no picture " + name);
}

// Copies the opaque pixels of the width × height part of source at (fromX, fromY) to (x, y) of target,
// mirrored left to right when asked.
void Paste(Picture& target, const Picture& source, int x, int y, int fromX, int fromY, int width, int height,
           bool mirrored = false) {
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const uint32_t pixel = source.At(fromX + (mirrored ? width - 1 - column : column), fromY + row);
      const int tx = x + column, ty = y + row;
      if (pixel >> 24 >= 0x80 && tx >= 0 && tx < target.width && ty >= 0 && ty < target.height) {
        target.pixels[static_cast<size_t>(ty) * target.width + tx] = pixel | 0xFF000000u;
      }
    }
  }
}

void PasteWhole(Picture& target, const Picture& source, int x, int y, bool mirrored = false) {
  Paste(target, source, x, y, 0, 0, source.width, source.height, mirrored);
}

// The frame shared by both scenes: the rim, the caption plate, and the scene drawn by sceneAt inside.
template <class SceneAt>
Picture IntroFrame(SceneAt sceneAt) {
  return DrawPicture(INTRO_PICTURE_WIDTH, INTRO_PICTURE_HEIGHT, [&sceneAt](int x, int y) {
    const bool rim = OnRim(x, y, INTRO_PICTURE_WIDTH, INTRO_PICTURE_HEIGHT, INTRO_RIM) ||
                     (y >= INTRO_CAPTION_HEIGHT - INTRO_RIM / 2 && y < INTRO_CAPTION_HEIGHT + INTRO_RIM / 2);
    if (rim) {
      return INTRO_RIM_COLOR;
    }
    return y < INTRO_CAPTION_HEIGHT ? INTRO_CAPTION_COLOR : sceneAt(x, y);
  });
}

// Cells of the match-three scene: 44 pixels, seven across and three high, centred in the scene.
constexpr int CELL = 44;
constexpr int COLUMNS = 7, ROWS = 3;
constexpr int BOARD_LEFT = (INTRO_PICTURE_WIDTH - COLUMNS * CELL) / 2;
constexpr int BOARD_BOTTOM = INTRO_CAPTION_HEIGHT + (INTRO_PICTURE_HEIGHT - INTRO_CAPTION_HEIGHT - ROWS * CELL) / 2;
// The chips' colours, the bottom row first. Swapping the middle row's chips 3 and 4 lines up three of
// colour 1; no run of three stands before the swap.
constexpr int CHIPS[ROWS][COLUMNS] = {{4, 0, 3, 5, 2, 0, 6}, {3, 1, 1, 2, 1, 4, 0}, {0, 2, 4, 3, 0, 2, 3}};
constexpr int SWAP_ROW = 1, SWAP_COLUMN = 3;

// The double arrow between the centres of the two chips to swap, with a dark outline one pixel wide.
bool InSwapArrow(int x, int y) {
  const int left = BOARD_LEFT + SWAP_COLUMN * CELL + CELL / 2, right = left + CELL;
  const int middle = BOARD_BOTTOM + SWAP_ROW * CELL + CELL / 2;
  const int dy = std::abs(y - middle), head = 10;
  if (x < left || x > right) {
    return false;
  }
  const int fromEnd = std::min(x - left, right - x);
  return fromEnd < head ? dy <= fromEnd : dy <= 2;
}

}  // namespace

Picture IntroMatchPicture() {
  const float boardRight = BOARD_LEFT + COLUMNS * CELL, boardTop = BOARD_BOTTOM + ROWS * CELL;
  Picture picture = IntroFrame([&](int x, int y) {
    const bool onBoard = x >= BOARD_LEFT - 6 && x < boardRight + 6 && y >= BOARD_BOTTOM - 6 && y < boardTop + 6;
    const float height = static_cast<float>(y - INTRO_CAPTION_HEIGHT) / (INTRO_PICTURE_HEIGHT - INTRO_CAPTION_HEIGHT);
    return onBoard ? INTRO_BOARD_COLOR : MixInFloat(TANK_DEPTH_COLOR, TANK_SURFACE_COLOR, height);
  });
  for (int row = 0; row < ROWS; ++row) {
    for (int column = 0; column < COLUMNS; ++column) {
      PasteWhole(picture, ChipFrame(CHIPS[row][column], 0), BOARD_LEFT + column * CELL + 1,
                 BOARD_BOTTOM + row * CELL + 1);
    }
  }
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const bool outline = !InSwapArrow(x, y) && (InSwapArrow(x - 1, y) || InSwapArrow(x + 1, y) ||
                                                  InSwapArrow(x, y - 1) || InSwapArrow(x, y + 1));
      uint32_t& pixel = picture.pixels[static_cast<size_t>(y) * picture.width + x];
      pixel = InSwapArrow(x, y) ? INTRO_SWAP_COLOR : outline ? INTRO_ARROW_OUTLINE_COLOR : pixel;
    }
  }
  return picture;
}

Picture IntroTankPicture() {
  constexpr float SCENE_HEIGHT = INTRO_PICTURE_HEIGHT - INTRO_CAPTION_HEIGHT;
  Picture picture = IntroFrame([&](int x, int y) {
    const float sand = INTRO_CAPTION_HEIGHT + 26.0f + 5.0f * std::sin(x / 30.0f);
    if (y < sand) {
      return MixInFloat(TANK_SAND_COLOR, 0xFF000000u, (sand - y) / 120.0f);
    }
    // A ring bubble or two rising on the right.
    static const int bubbles[][3] = {{420, 230, 7}, {408, 262, 5}};
    for (const auto& bubble : bubbles) {
      if (OnRing(x, y, bubble[0], bubble[1], bubble[2], 2)) {
        return BUBBLE_RIM_COLOR;
      }
    }
    return MixInFloat(TANK_DEPTH_COLOR, TANK_SURFACE_COLOR, (y - INTRO_CAPTION_HEIGHT) / SCENE_HEIGHT);
  });
  const NamedPictures plants = ShopPictures();
  const NamedPictures fish = AquariumPictures();
  PasteWhole(picture, Named(plants, "shop/seaweed.png"), 50, INTRO_CAPTION_HEIGHT + 14);
  PasteWhole(picture, Named(plants, "shop/crystal.png"), 360, INTRO_CAPTION_HEIGHT + 16);
  PasteWhole(picture, Named(plants, "shop/stone.png"), 250, INTRO_CAPTION_HEIGHT + 6);
  const Picture& goldfish = Named(fish, "aquarium/goldfish_side.png");
  const Picture& zebrafish = Named(fish, "aquarium/zebrafish_side.png");
  Paste(picture, goldfish, 150, 214, 0, 0, FISH_FRAME_WIDTH, FISH_FRAME_HEIGHT);
  Paste(picture, zebrafish, 270, 176, 0, 0, FISH_FRAME_WIDTH, FISH_FRAME_HEIGHT, true);
  return picture;
}

Picture IntroArrowPicture(bool pointsRight) {
  const auto inside = [pointsRight](int x, int y) {
    if (x < 0 || y < 0 || x >= INTRO_ARROW_WIDTH || y >= INTRO_ARROW_HEIGHT) {
      return false;
    }
    const int along = pointsRight ? x : INTRO_ARROW_WIDTH - 1 - x;  // from the tail to the tip
    const int fromMiddle = y < INTRO_ARROW_HEIGHT / 2 ? INTRO_ARROW_HEIGHT / 2 - 1 - y : y - INTRO_ARROW_HEIGHT / 2;
    const int headStart = INTRO_ARROW_WIDTH - INTRO_ARROW_HEIGHT;
    return along < headStart ? fromMiddle < 4 : fromMiddle < INTRO_ARROW_WIDTH - along;
  };
  return OutlinedPicture(INTRO_ARROW_WIDTH, INTRO_ARROW_HEIGHT, inside, INTRO_ARROW_COLOR, INTRO_ARROW_OUTLINE_COLOR);
}

Picture IntroGlowPicture() {
  return DrawPicture(INTRO_GLOW_WIDTH, INTRO_GLOW_HEIGHT, [](int x, int y) {
    if (InCutCorner(x, y, INTRO_GLOW_WIDTH, INTRO_GLOW_HEIGHT, BUTTON_CORNER)) {
      return 0u;
    }
    return OnRim(x, y, INTRO_GLOW_WIDTH, INTRO_GLOW_HEIGHT, 2) ? INTRO_GLOW_RIM_COLOR : INTRO_GLOW_COLOR;
  });
}

NamedPictures IntroPictures() {
  return {{"intro_match.png", IntroMatchPicture()},
          {"intro_tank.png", IntroTankPicture()},
          {"intro_arrow_right.png", IntroArrowPicture(true)},
          {"intro_arrow_left.png", IntroArrowPicture(false)},
          {"intro_glow.png", IntroGlowPicture()}};
}

}  // namespace samples
