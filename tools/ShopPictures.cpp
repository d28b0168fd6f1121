// ShopPictures: plants drawn from simple shapes, their icons shrunk from them, and plain framed panels.
#include "ShopPictures.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace samples {

namespace {

// Three blades that lean and narrow toward their tips.
Picture SeaweedPicture() {
  return DrawPicture(SEAWEED_WIDTH, SEAWEED_HEIGHT, [](int x, int y) {
    const double share = static_cast<double>(y) / SEAWEED_HEIGHT;
    const double half = 5.0 * (1.0 - share) + 1.0;
    for (int blade = 0; blade < 3; ++blade) {
      const double centre = 12.0 + 12.0 * blade + 6.0 * std::sin(share * 3.0 + blade);
      if (std::abs(x - centre) < half) {
        return SEAWEED_COLOR;
      }
    }
    return 0u;
  });
}

// A half disc of ribs on a short stalk, rooted at the middle of the bottom row.
Picture FanPicture() {
  return DrawPicture(FAN_SIZE, FAN_SIZE, [](int x, int y) {
    const int dx = x - FAN_SIZE / 2;
    const int dy = y - 12;
    if (y < 12) {
      return std::abs(dx) < 3 ? FAN_COLOR : 0u;
    }
    const double r = std::sqrt(static_cast<double>(dx * dx + dy * dy));
    const double angle = std::atan2(static_cast<double>(dy), static_cast<double>(dx));
    const bool rib = static_cast<int>(angle * 12.0) % 2 == 0;
    return (r < FAN_SIZE / 2 - 2 && (rib || static_cast<int>(r) % 8 < 2)) ? FAN_COLOR : 0u;
  });
}

// A pointed column.
Picture CrystalPicture() {
  return DrawPicture(CRYSTAL_WIDTH, CRYSTAL_HEIGHT, [](int x, int y) {
    const int half = y < CRYSTAL_HEIGHT - 20 ? 12 : (CRYSTAL_HEIGHT - y) * 12 / 20;
    return std::abs(x - CRYSTAL_WIDTH / 2) < half ? CRYSTAL_COLOR : 0u;
  });
}

// An ellipse of light around the crystal.
Picture GlowPicture() {
  return DrawPicture(GLOW_WIDTH, GLOW_HEIGHT, [](int x, int y) {
    const double dx = (x - GLOW_WIDTH / 2.0) / (GLOW_WIDTH / 2.0);
    const double dy = (y - GLOW_HEIGHT / 2.0) / (GLOW_HEIGHT / 2.0);
    return dx * dx + dy * dy < 1.0 ? GLOW_COLOR : 0u;
  });
}

// A boulder whose left end stands full height and whose right end slopes down to 60 per cent of it,
// so that its mirror image shows the other way round.
Picture StonePicture() {
  return DrawPicture(STONE_WIDTH, STONE_HEIGHT, [](int x, int y) {
    const double dx = (x - STONE_WIDTH / 2.0) / (STONE_WIDTH / 2.0);
    const double top = STONE_HEIGHT * (1.0 - 0.4 * x / static_cast<double>(STONE_WIDTH));
    const double dy = y / top;
    return dx * dx + dy * dy < 1.0 ? STONE_COLOR : 0u;
  });
}

// The picture shrunk to fit the icon, centred on a dark square.
Picture IconPicture(const Picture& picture) {
  const int side = picture.width > picture.height ? picture.width : picture.height;
  constexpr int inner = SHOP_ICON_SIZE - 8;
  return DrawPicture(SHOP_ICON_SIZE, SHOP_ICON_SIZE, [&picture, side](int x, int y) {
    const int sx = (x - 4) * side / inner - (side - picture.width) / 2;
    const int sy = (y - 4) * side / inner - (side - picture.height) / 2;
    if (sx >= 0 && sx < picture.width && sy >= 0 && sy < picture.height && picture.At(sx, sy) != 0u) {
      return picture.At(sx, sy);
    }
    return ICON_BACK_COLOR;
  });
}

// A red ring with a slash.
Picture DisallowedPicture() {
  return DrawPicture(DISALLOWED_SIZE, DISALLOWED_SIZE, [](int x, int y) {
    const int dx = x - DISALLOWED_SIZE / 2;
    const int dy = y - DISALLOWED_SIZE / 2;
    const int r2 = dx * dx + dy * dy;
    const bool ring = r2 < 15 * 15 && r2 >= 11 * 11;
    const bool slash = r2 < 15 * 15 && std::abs(dx + dy) < 3;
    return ring || slash ? DISALLOWED_COLOR : 0u;
  });
}

// A panel of one colour with a rim of another.
Picture FramedPicture(int width, int height, uint32_t fill, uint32_t rim) {
  return RimmedPlate(width, height, fill, 3, rim);
}

}  // namespace

NamedPictures ShopPictures() {
  NamedPictures pictures;
  const Picture seaweed = SeaweedPicture();
  const Picture fan = FanPicture();
  const Picture crystal = CrystalPicture();
  const Picture stone = StonePicture();
  pictures.push_back({"shop/seaweed.png", seaweed});
  pictures.push_back({"shop/fan.png", fan});
  pictures.push_back({"shop/crystal.png", crystal});
  pictures.push_back({"shop/crystal_glow.png", GlowPicture()});
  pictures.push_back({"shop/stone.png", stone});
  pictures.push_back({"shop/icon_seaweed.png", IconPicture(seaweed)});
  pictures.push_back({"shop/icon_fan.png", IconPicture(fan)});
  pictures.push_back({"shop/icon_crystal.png", IconPicture(crystal)});
  pictures.push_back({"shop/icon_stone.png", IconPicture(stone)});
  pictures.push_back({"shop/placement_disallowed.png", DisallowedPicture()});
  pictures.push_back({"shop/sell_dialog.png",
                      FramedPicture(DIALOG_PANEL_WIDTH, DIALOG_PANEL_HEIGHT, DIALOG_PANEL_COLOR, DIALOG_RIM_COLOR)});
  pictures.push_back({"shop/sell_dialog_minus.png", FramedPicture(DIALOG_PANEL_WIDTH, SELL_DIALOG_MINUS_HEIGHT,
                                                                  DIALOG_PANEL_COLOR, SELL_DIALOG_MINUS_RIM_COLOR)});
  pictures.push_back({"shop/panel.png", FramedPicture(SHOP_PANEL_WIDTH, SHOP_PANEL_HEIGHT, SHOP_PANEL_COLOR, DIALOG_RIM_COLOR)});
  pictures.push_back({"shop/help_panel.png",
                      FramedPicture(HELP_PANEL_WIDTH, HELP_PANEL_HEIGHT, HELP_PANEL_COLOR, DIALOG_RIM_COLOR)});
  pictures.push_back({"shop/no_money_panel.png",
                      FramedPicture(NO_MONEY_PANEL_WIDTH, HELP_PANEL_HEIGHT, HELP_PANEL_COLOR, DIALOG_RIM_COLOR)});
  pictures.push_back({"shop/help_back.png",
                      FramedPicture(HELP_BACK_WIDTH, HELP_BACK_HEIGHT, HELP_BACK_COLOR, DIALOG_RIM_COLOR)});
  return pictures;
}

}  // namespace samples
