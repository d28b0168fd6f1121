// ComfortLightPictures: a glass thermometer, the same on a dial box with a needle, a soft light ray and their icons.
#include "ComfortLightPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ShopPictures.h"

namespace samples {

namespace {

// A warm white scaled by share, which additive drawing turns into that much light.
uint32_t Light(float share) {
  const float clamped = std::max(0.0f, std::min(1.0f, share));
  const uint32_t red = static_cast<uint32_t>(255.0f * clamped);
  const uint32_t green = static_cast<uint32_t>(240.0f * clamped);
  const uint32_t blue = static_cast<uint32_t>(180.0f * clamped);
  return clamped <= 0.0f ? 0u : 0xFF000000u | red << 16 | green << 8 | blue;
}

// The tube of width 10 with a bulb of radius 9 at the bottom, centred on cx; framed, glass inside.
uint32_t Thermometer(int x, int y, int cx) {
  const bool bulb = InCircle(x, y, cx, 11, 9);
  const bool tube = std::abs(x - cx) <= 5 && y >= 8 && y < 92;
  if (!bulb && !tube) {
    return 0u;
  }
  const bool innerBulb = InCircle(x, y, cx, 11, 7);
  const bool innerTube = std::abs(x - cx) <= 3 && y >= 8 && y < 90;
  return innerBulb || innerTube ? THERMO_GLASS_COLOR : THERMO_FRAME_COLOR;
}

Picture ThermoBasePicture() {
  return DrawPicture(THERMO_WIDTH, THERMO_HEIGHT, [](int x, int y) {
    // The bulb is full of red, under the column.
    return InCircle(x, y, THERMO_WIDTH / 2, 11, 6) ? THERMO_RED_COLOR : Thermometer(x, y, THERMO_WIDTH / 2);
  });
}

Picture Thermo2BasePicture() {
  return DrawPicture(THERMO2_WIDTH, THERMO2_HEIGHT, [](int x, int y) {
    const uint32_t tube = InCircle(x, y, 12, 11, 6) ? THERMO_RED_COLOR : Thermometer(x, y, 12);
    if (tube != 0u) {
      return tube;
    }
    // The dial on the box to the right of the tube, its centre where the needle turns.
    if (InCircle(x, y, 32, 60, 10)) {
      return THERMO_DIAL_COLOR;
    }
    return x >= 20 && y >= 30 && y < 90 ? THERMO_BOX_COLOR : 0u;
  });
}

// A cap narrowing upward.
Picture CapPicture(int width) {
  return DrawPicture(width, THERMO_UP_HEIGHT, [width](int x, int y) {
    const int inset = y / 3;
    return x >= inset && x < width - inset ? THERMO_FRAME_COLOR : 0u;
  });
}

Picture RayPicture() {
  return DrawPicture(RAY_WIDTH, RAY_HEIGHT, [](int x, int y) {
    const float across = 1.0f - std::fabs((static_cast<float>(x) + 0.5f) / (RAY_WIDTH / 2.0f) - 1.0f);
    const float along = 1.0f - static_cast<float>(y) / RAY_HEIGHT;
    return Light(across * along * 0.8f);
  });
}

Picture HolePicture() {
  return DrawPicture(HOLE_WIDTH, HOLE_HEIGHT, [](int x, int y) {
    const float dx = (static_cast<float>(x) + 0.5f) / (HOLE_WIDTH / 2.0f) - 1.0f;
    const float dy = (static_cast<float>(y) + 0.5f) / (HOLE_HEIGHT / 2.0f) - 1.0f;
    return Light(1.0f - (dx * dx + dy * dy));
  });
}

Picture ThermoIconPicture() {
  return DrawPicture(LIGHT_ICON_SIZE, LIGHT_ICON_SIZE, [](int x, int y) {
    if (InCircle(x, y, 24, 10, 4) || (std::abs(x - 24) <= 1 && y >= 10 && y < 30)) {
      return THERMO_RED_COLOR;
    }
    const bool bulb = InCircle(x, y, 24, 10, 6);
    const bool tube = std::abs(x - 24) <= 3 && y >= 10 && y < 40;
    return bulb || tube ? THERMO_FRAME_COLOR : ICON_BACK_COLOR;
  });
}

Picture SunIconPicture() {
  return DrawPicture(LIGHT_ICON_SIZE, LIGHT_ICON_SIZE, [](int x, int y) {
    if (InCircle(x, y, 24, 24, 8)) {
      return 0xFFFFD040u;
    }
    // Eight short rays around the sun.
    const int dx = x - 24;
    const int dy = y - 24;
    const bool onRay = dx == 0 || dy == 0 || dx == dy || dx == -dy;
    return onRay && InCircle(x, y, 24, 24, 18) ? 0xFFFFB020u : ICON_BACK_COLOR;
  });
}

}  // namespace

NamedPictures ComfortLightPictures() {
  NamedPictures pictures;
  pictures.push_back({"comfort_light/thermo_base.png", ThermoBasePicture()});
  pictures.push_back(
      {"comfort_light/thermo_red.png", PlainPicture(THERMO_RED_WIDTH, THERMO_RED_HEIGHT, THERMO_RED_COLOR)});
  pictures.push_back({"comfort_light/thermo_up.png", CapPicture(THERMO_UP_WIDTH)});
  pictures.push_back({"comfort_light/thermo2_base.png", Thermo2BasePicture()});
  pictures.push_back(
      {"comfort_light/thermo2_red.png", PlainPicture(THERMO_RED_WIDTH, THERMO_RED_HEIGHT, THERMO_RED_COLOR)});
  pictures.push_back({"comfort_light/thermo2_up.png", CapPicture(THERMO_UP_WIDTH)});
  pictures.push_back(
      {"comfort_light/thermo2_arr.png", PlainPicture(THERMO_ARR_WIDTH, THERMO_ARR_HEIGHT, THERMO_ARR_COLOR)});
  pictures.push_back({"comfort_light/ray.png", RayPicture()});
  pictures.push_back({"comfort_light/hole.png", HolePicture()});
  pictures.push_back({"comfort_light/thermoregulator_icon.png", ThermoIconPicture()});
  pictures.push_back({"comfort_light/sunlight_icon.png", SunIconPicture()});
  return pictures;
}

}  // namespace samples
