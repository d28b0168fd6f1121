// ComfortFlowPictures: boxes, canisters and blades for the devices, shrunk into icons, and three flat buttons.
#include "ComfortFlowPictures.h"

#include <cmath>
#include <cstdlib>

#include "Pi.h"
#include "ShopPictures.h"

namespace samples {

namespace {

constexpr uint32_t RIM_COLOR = 0xFF202830;
constexpr uint32_t TUBE_COLOR = 0xFFD0D8E0;
constexpr uint32_t FILTER_FAN_COLOR = 0xFFE8E8E8;
constexpr uint32_t FILTER_FAN_UPGRADED_COLOR = 0xFFFFF0A0;
constexpr uint32_t LAYER_COLOR = 0xFF305878;
constexpr uint32_t LAYER_UPGRADED_COLOR = 0xFF2080B0;
constexpr uint32_t BUY_COLOR = 0xFF30A040;
constexpr uint32_t UPGRADE_COLOR = 0xFF3060C0;
constexpr uint32_t MARK_COLOR = 0xFFFFFFFF;

// A body with a dark rim, solid inside, and a tube standing up from its top right.
Picture CompressorPicture(int width, int height, uint32_t body) {
  return DrawPicture(width, height, [=](int x, int y) {
    const int bodyTop = height - 8;
    if (y < bodyTop) {
      return OnRim(x, y, width, bodyTop, 2) ? RIM_COLOR : body;
    }
    return x >= width - 10 && x < width - 4 ? TUBE_COLOR : 0u;
  });
}

// A canister with rounded shoulders and a rim.
Picture FilterBasePicture(int width, int height, uint32_t body) {
  return DrawPicture(width, height, [=](int x, int y) {
    const int shoulder = height - 6;
    if (y >= shoulder && (x < 4 || x >= width - 4)) {
      return 0u;
    }
    return x < 2 || x >= width - 2 || y >= height - 2 ? RIM_COLOR : body;
  });
}

// Four blades about the hub: turned, it shows which way it goes.
Picture FanPicture(uint32_t color) {
  return DrawPicture(FILTER_FAN_SIZE, FILTER_FAN_SIZE, [color](int x, int y) {
    const double dx = x + 0.5 - FILTER_FAN_SIZE / 2.0, dy = y + 0.5 - FILTER_FAN_SIZE / 2.0;
    const double r = std::sqrt(dx * dx + dy * dy);
    if (r < 3.0) {
      return RIM_COLOR;
    }
    const double angle = std::atan2(dy, dx) + r * 0.06;
    const bool blade = std::fmod(angle + 4.0 * PI, PI / 2.0) < 0.5;
    return r < FILTER_FAN_SIZE / 2.0 - 1.0 && blade ? color : 0u;
  });
}

// The front band of glass over the canister's foot.
Picture LayerPicture(int width, uint32_t color) {
  return DrawPicture(width, FILTER_LAYER_HEIGHT, [=](int x, int y) {
    return y == FILTER_LAYER_HEIGHT - 1 || (x + y) % 9 == 0 ? TUBE_COLOR : color;
  });
}

// The picture shrunk by two into the middle of a shop icon.
Picture IconOf(const Picture& picture) {
  const int left = (SHOP_ICON_SIZE - picture.width / 2) / 2, bottom = (SHOP_ICON_SIZE - picture.height / 2) / 2;
  return DrawPicture(SHOP_ICON_SIZE, SHOP_ICON_SIZE, [&](int x, int y) {
    const int px = (x - left) * 2, py = (y - bottom) * 2;
    if (px >= 0 && py >= 0 && px < picture.width && py < picture.height && picture.At(px, py) != 0u) {
      return picture.At(px, py);
    }
    return ICON_BACK_COLOR;
  });
}

// Whether (x, y) lies within half a thickness of the segment from (ax, ay) to (bx, by).
bool NearSegment(double x, double y, double ax, double ay, double bx, double by, double halfThickness) {
  const double dx = bx - ax, dy = by - ay;
  const double t = std::fmax(0.0, std::fmin(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)));
  const double px = ax + t * dx - x, py = ay + t * dy - y;
  return px * px + py * py <= halfThickness * halfThickness;
}

// A flat button with a mark: none on "buy", whose price says it all (a plus would read as a gain), an
// arrow up at the left end of "upgrade", beside its price, or on "done", a plate of its own colour, a bold
// tick in the middle, since an upgraded device has nothing left to sell.
Picture ButtonPicture(uint32_t color, char mark) {
  return DrawPicture(COMFORT_BUTTON_WIDTH, COMFORT_BUTTON_HEIGHT, [=](int x, int y) {
    if (OnRim(x, y, COMFORT_BUTTON_WIDTH, COMFORT_BUTTON_HEIGHT, 1)) {
      return RIM_COLOR;
    }
    if (mark == 'v') {
      // Rows count upwards: the short stroke falls to the tick's foot, the long one rises to the right.
      const double cx = COMFORT_BUTTON_WIDTH / 2.0, cy = COMFORT_BUTTON_HEIGHT / 2.0, px = x + 0.5, py = y + 0.5;
      const bool on = NearSegment(px, py, cx - 8.0, cy + 1.0, cx - 3.0, cy - 5.0, 1.6) ||
                      NearSegment(px, py, cx - 3.0, cy - 5.0, cx + 8.0, cy + 6.0, 1.6);
      return on ? COMFORT_DONE_MARK_COLOR : COMFORT_DONE_COLOR;
    }
    const int dx = x - COMFORT_BUTTON_MARK_X, dy = y - COMFORT_BUTTON_HEIGHT / 2;
    const bool on = mark == '^' &&
                    ((dy >= 0 && dy <= 4 && std::abs(dx) <= 4 - dy) || (dy < 0 && dy >= -5 && std::abs(dx) <= 1));
    return on ? MARK_COLOR : color;
  });
}

}  // namespace

NamedPictures ComfortFlowPictures() {
  const Picture compressor = CompressorPicture(COMPRESSOR_WIDTH, COMPRESSOR_HEIGHT, COMPRESSOR_COLOR);
  const Picture filter = FilterBasePicture(FILTER_BASE_WIDTH, FILTER_BASE_HEIGHT, FILTER_COLOR);
  return {
      {"comfort/compressor.png", compressor},
      {"comfort/compressor_upgraded.png",
       CompressorPicture(COMPRESSOR_UPGRADED_WIDTH, COMPRESSOR_UPGRADED_HEIGHT, COMPRESSOR_UPGRADED_COLOR)},
      {"comfort/filter_base.png", filter},
      {"comfort/filter_fan.png", FanPicture(FILTER_FAN_COLOR)},
      {"comfort/filter_layer.png", LayerPicture(FILTER_BASE_WIDTH, LAYER_COLOR)},
      {"comfort/filter_base_upgraded.png",
       FilterBasePicture(FILTER_UPGRADED_BASE_WIDTH, FILTER_UPGRADED_BASE_HEIGHT, FILTER_UPGRADED_COLOR)},
      {"comfort/filter_fan_upgraded.png", FanPicture(FILTER_FAN_UPGRADED_COLOR)},
      {"comfort/filter_layer_upgraded.png", LayerPicture(FILTER_UPGRADED_BASE_WIDTH, LAYER_UPGRADED_COLOR)},
      {"comfort/icon_compressor.png", IconOf(compressor)},
      {"comfort/icon_filter.png", IconOf(filter)},
      {"comfort/buy.png", ButtonPicture(BUY_COLOR, ' ')},
      {"comfort/upgrade.png", ButtonPicture(UPGRADE_COLOR, '^')},
      {"comfort/done.png", ButtonPicture(COMFORT_DONE_COLOR, 'v')},
  };
}

}  // namespace samples
