// OpeningDecorPictures: simple shapes for the opening decorations, one picture per frame, the same size within each animation.
#include "OpeningDecorPictures.h"

#include <cmath>
#include <string>

#include "Pi.h"

namespace samples {

namespace {

constexpr uint32_t SHELL_COLOR = 0xFFF0B0A0;
constexpr uint32_t SHELL_RIB_COLOR = 0xFFC07868;
constexpr uint32_t PEARL_COLOR = 0xFFF8F8FF;
constexpr uint32_t WOOD_COLOR = 0xFF8A5A2B;
constexpr uint32_t BAND_COLOR = 0xFFD8B040;
constexpr uint32_t GOLD_COLOR = 0xFFFFE060;
constexpr uint32_t DARK_COLOR = 0xFF201810;
constexpr uint32_t BRASS_COLOR = 0xFFC89838;
constexpr uint32_t GLASS_COLOR = 0xFF103048;
constexpr uint32_t EYE_COLOR = 0xFFFFFFFF;
constexpr uint32_t PUPIL_COLOR = 0xFF000000;
constexpr uint32_t SUIT_COLOR = 0xFF607890;
constexpr uint32_t BOOT_COLOR = 0xFF303030;

// A fan-shaped shell whose upper valve rises with the share open (0 shut, 1 wide open), a pearl showing inside.
Picture ShellFrame(float open) {
  return DrawPicture(64, 40, [open](int x, int y) {
    const float px = x + 0.5f, py = y + 0.5f;
    const float lidBase = 12.0f + open * 10.0f;
    const bool lower = py <= 14.0f && InEllipse(x, y, 32, 14, 30, 13);
    const bool upper = py >= lidBase && InEllipse(x, y, 32, lidBase, 28, 17.0f - open * 6.0f);
    if (lower || upper) {
      return static_cast<int>(px) % 8 == 0 ? SHELL_RIB_COLOR : SHELL_COLOR;
    }
    if (open > 0 && py > 14.0f && py < lidBase) {
      return InEllipse(x, y, 32, 17, 5, 4) ? PEARL_COLOR : (std::abs(px - 32) < 24 ? DARK_COLOR : 0u);
    }
    return 0u;
  });
}

// A chest with gold bands whose lid lifts with the share open, gold glittering inside once it is up.
Picture ChestFrame(float open) {
  return DrawPicture(64, 56, [open](int x, int y) {
    const bool band = x % 20 < 3;
    if (x >= 4 && x < 60 && y < 28) {
      return band || y > 24 ? BAND_COLOR : WOOD_COLOR;
    }
    const int lidHeight = static_cast<int>(16 - open * 10);
    const int lidBottom = 28 + static_cast<int>(open * 14);
    if (x >= 4 && x < 60 && y >= lidBottom && y < lidBottom + lidHeight) {
      return band ? BAND_COLOR : WOOD_COLOR;
    }
    if (open > 0 && x >= 6 && x < 58 && y >= 28 && y < lidBottom) {
      return (x + y) % 5 == 0 ? GOLD_COLOR : DARK_COLOR;
    }
    return 0u;
  });
}

// A four-pointed gold star that grows over the flash.
Picture FlareFrame(int frame) {
  const float reach = 6.0f + frame * 5.0f;
  return DrawPicture(32, 32, [reach](int x, int y) {
    const float dx = std::abs(x + 0.5f - 16), dy = std::abs(y + 0.5f - 16);
    const bool star = dx * dy <= reach && dx + dy <= reach * 1.2f;
    return star ? GOLD_COLOR : 0u;
  });
}

// A brass helmet whose round window's cover swings away with the share open.
Picture HelmetFrame(float open) {
  return DrawPicture(64, 64, [open](int x, int y) {
    const float px = x + 0.5f, py = y + 0.5f;
    if (y < 8) {
      return x >= 8 && x < 56 ? BRASS_COLOR : 0u;
    }
    if (!InEllipse(x, y, 32, 34, 26, 26)) {
      return 0u;
    }
    if (InEllipse(x, y, 32, 36, 12, 12)) {
      // The cover slides down out of the window.
      return py > 24.0f + open * 24.0f ? BRASS_COLOR : GLASS_COLOR;
    }
    return static_cast<int>(px + py) % 11 == 0 ? DARK_COLOR : BRASS_COLOR;
  });
}

// One eye: closed at the first and last frames, open between with the pupil looking left, ahead, right.
Picture EyeFrame(int frame) {
  return DrawPicture(8, 8, [frame](int x, int y) {
    if (frame == 0 || frame == HELMET_EYES_FRAMES - 1) {
      return y == 3 && x >= 1 && x < 7 ? EYE_COLOR : 0u;
    }
    if (!InEllipse(x, y, 4, 4, 3.5f, 3.5f)) {
      return 0u;
    }
    const float pupil = 2.5f + (frame - 1) * 1.5f;
    return InEllipse(x, y, pupil, 4, 1.3f, 1.3f) ? PUPIL_COLOR : EYE_COLOR;
  });
}

// The brass ring that frames the helmet's window.
Picture HelmetRing() {
  return DrawPicture(28, 28, [](int x, int y) {
    return InEllipse(x, y, 14, 14, 14, 14) && !InEllipse(x, y, 14, 14, 11, 11) ? BRASS_COLOR : 0u;
  });
}

// A diver in a round helmet, his legs in one of four steps of a walk.
Picture DiverFrame(int frame) {
  const float swing = std::sin(frame * FLOAT_PI / 2) * 6.0f;
  return DrawPicture(48, 64, [swing](int x, int y) {
    const float px = x + 0.5f, py = y + 0.5f;
    if (InEllipse(x, y, 24, 52, 10, 10)) {
      return InEllipse(x, y, 27, 53, 5, 4) ? GLASS_COLOR : BRASS_COLOR;
    }
    if (py >= 22 && py < 43 && std::abs(px - 24) < 9) {
      return SUIT_COLOR;
    }
    // Each leg leans from the hip by the swing, the two in opposite directions.
    for (float side : {-1.0f, 1.0f}) {
      const float footX = 24 + side * swing;
      const float legX = footX + (24 - footX) * (py / 22.0f);
      if (py < 22 && std::abs(px - legX) < 3.5f) {
        return py < 4 ? BOOT_COLOR : SUIT_COLOR;
      }
    }
    return 0u;
  });
}

std::string Numbered(const std::string& prefix, int number) {
  return "opening_decor/" + prefix + std::to_string(number) + ".png";
}

}  // namespace

NamedPictures OpeningDecorPictures() {
  NamedPictures pictures;
  for (int i = 0; i < SHELL_FRAMES; ++i) {
    pictures.push_back({Numbered("shell", i + 1), ShellFrame(i / float(SHELL_FRAMES - 1))});
  }
  for (int i = 0; i < CHEST_FRAMES; ++i) {
    pictures.push_back({Numbered("chest", i + 1), ChestFrame(i / float(CHEST_FRAMES - 1))});
  }
  for (int i = 0; i < CHEST_FLARE_FRAMES; ++i) {
    pictures.push_back({Numbered("chest_flare", i + 1), FlareFrame(i)});
  }
  for (int i = 0; i < HELMET_FRAMES; ++i) {
    pictures.push_back({Numbered("helmet", i + 1), HelmetFrame(i / float(HELMET_FRAMES - 1))});
  }
  for (int i = 0; i < HELMET_EYES_FRAMES; ++i) {
    pictures.push_back({Numbered("helmet_eyes", i + 1), EyeFrame(i)});
  }
  pictures.push_back({"opening_decor/helmet_ring.png", HelmetRing()});
  for (int i = 0; i < DIVER_FRAMES; ++i) {
    pictures.push_back({Numbered("diver", i + 1), DiverFrame(i)});
  }
  return pictures;
}

}  // namespace samples
