// MatchThreePictures: drawing the chip, bonus and flare frames and laying them out in frame sheets.
#include "MatchThreePictures.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "Pi.h"

namespace samples {

namespace {

constexpr uint32_t WHITE = 0xFFFFFFFFu;

// Inside the disc of radius r around (cx, cy), measured at the pixel's centre.
bool InDisc(int x, int y, double cx, double cy, double r) { return EllipseDistance2(x, y, cx, cy, r, r) <= 1.0; }

bool InBox(int x, int y, int left, int bottom, int right, int top) {
  return x >= left && x <= right && y >= bottom && y <= top;
}

constexpr double CHIP_CENTRE = CHIP_SIZE / 2.0;
constexpr double CHIP_RADIUS = 19.0;
constexpr double RIM = 2.5;

// A chip disc of radii rx, ry in the fill colour with a darker rim and a light spot up left.
Picture ChipDisc(uint32_t fill, double rx, double ry) {
  return DrawPicture(CHIP_SIZE, CHIP_SIZE, [&](int x, int y) {
    if (EllipseDistance2(x, y, CHIP_CENTRE, CHIP_CENTRE, rx, ry) > 1.0) {
      return CLEAR;
    }
    if (EllipseDistance2(x, y, CHIP_CENTRE, CHIP_CENTRE, rx - RIM, ry - RIM) > 1.0) {
      return Mix(fill, 0xFF000000u, 0.4);
    }
    return InDisc(x, y, 14.0, 28.0, 4.0) ? Mix(fill, WHITE, 0.6) : fill;
  });
}

// A fuse's spark: its size and colour alternate every two frames.
uint32_t Spark(int x, int y, double cx, double cy, int frame) {
  bool big = frame % 4 < 2;
  if (!InDisc(x, y, cx, cy, big ? 3.5 : 2.0)) {
    return CLEAR;
  }
  return big ? 0xFFFFF060u : WHITE;
}

// A lit fuse: its cord, the box from (left, bottom) to (right, top), with the spark at (sparkX, sparkY).
struct Fuse {
  double sparkX, sparkY;
  int left, bottom, right, top;
  uint32_t color;
};

// A bonus chip whose body(x, y) is lit by the fuse, its spark as in the frame.
template <class Body>
Picture FusedBonus(int frame, const Fuse& fuse, Body body) {
  return DrawPicture(CHIP_SIZE, CHIP_SIZE, [frame, &fuse, &body](int x, int y) {
    const uint32_t spark = Spark(x, y, fuse.sparkX, fuse.sparkY, frame);
    if (spark != CLEAR) {
      return spark;
    }
    return InBox(x, y, fuse.left, fuse.bottom, fuse.right, fuse.top) ? fuse.color : body(x, y);
  });
}

Picture FireCracker(int frame) {
  return FusedBonus(frame, {21.0, 37.5, 20, 31, 21, 34, 0xFF403020u}, [](int x, int y) {
    if (!InBox(x, y, 14, 4, 27, 30)) {
      return CLEAR;
    }
    return InBox(x, y, 14, 10, 27, 12) || InBox(x, y, 14, 22, 27, 24) ? 0xFFF0D040u : 0xFFD02828u;
  });
}

Picture BlackBomb(int frame) {
  return FusedBonus(frame, {31.0, 36.5, 27, 29, 29, 33, 0xFF806040u}, [](int x, int y) {
    if (!InDisc(x, y, 20.5, 17.5, 15.0)) {
      return CLEAR;
    }
    return InDisc(x, y, 15.0, 23.0, 3.0) ? 0xFF8080A0u : 0xFF282830u;
  });
}

Picture Dynamite(int frame) {
  return FusedBonus(frame, {21.0, 37.5, 20, 32, 21, 34, 0xFF403020u}, [](int x, int y) {
    // Three sticks tied by a dark band across them.
    if (InBox(x, y, 9, 15, 32, 19)) {
      return 0xFF402010u;
    }
    bool stick = InBox(x, y, 9, 5, 15, 31) || InBox(x, y, 17, 5, 24, 31) || InBox(x, y, 26, 5, 32, 31);
    return stick ? 0xFFC03828u : CLEAR;
  });
}

// A yellow disc with a black three-bladed sign that turns a third of a turn over the animation.
Picture Nuke(int frame) {
  double turn = 2.0 * PI / 3.0 * frame / BONUS_FRAMES;
  return DrawPicture(CHIP_SIZE, CHIP_SIZE, [turn](int x, int y) {
    if (!InDisc(x, y, CHIP_CENTRE, CHIP_CENTRE, CHIP_RADIUS)) {
      return CLEAR;
    }
    double dx = x + 0.5 - CHIP_CENTRE;
    double dy = y + 0.5 - CHIP_CENTRE;
    double r = std::sqrt(dx * dx + dy * dy);
    double angle = std::fmod(std::atan2(dy, dx) - turn + 4.0 * PI, 2.0 * PI / 3.0);
    bool blade = r >= 5.0 && r <= 15.0 && angle < PI / 3.0;
    return blade || r < 3.0 ? 0xFF181818u : 0xFFF0D020u;
  });
}

// A violet disc crossed by a zig-zag bolt that flashes twice over the animation.
Picture Lightning(int frame) {
  double pulse = (1.0 + std::sin(4.0 * PI * frame / BONUS_LIGHTNING_FRAMES)) / 2.0;
  uint32_t bolt = Mix(0xFFF0E040u, WHITE, pulse);
  return DrawPicture(CHIP_SIZE, CHIP_SIZE, [bolt](int x, int y) {
    if (!InDisc(x, y, CHIP_CENTRE, CHIP_CENTRE, CHIP_RADIUS)) {
      return CLEAR;
    }
    // The bolt's middle runs from x 26 at the top to 15 at the bottom, stepping back twice.
    int band = (40 - y) / 10;
    double boltX = 26.0 - 3.0 * band - (band % 2 == 1 ? 2.0 : 0.0) + ((40 - y) % 10) * 0.3;
    return std::fabs(x + 0.5 - boltX) <= 2.5 ? bolt : 0xFF302080u;
  });
}

// A sheet's width and height; the frames fill it row by row.
struct SheetSize {
  int width, height;
};

Picture Sheet(const std::vector<Picture>& frames, SheetSize size) { return FrameSheet(frames, size.width, size.height); }

}  // namespace

uint32_t ChipColor(int c) {
  static const uint32_t colors[CHIP_COLORS] = {0xFFE03030u, 0xFFF08820u, 0xFFF0E040u, 0xFF30C040u, 0xFF30D0D0u,
                                              0xFF3050E0u, 0xFF9040D0u, 0xFFF070B0u, 0xFF8C5A30u};
  return colors[c];
}

Picture ChipFrame(int c, int frame) {
  uint32_t fill = ChipColor(c);
  if (frame >= CHIP_SELECTION_FIRST && frame <= CHIP_SELECTION_LAST) {
    double glow = std::sin(PI * frame / (CHIP_SELECTION_LAST + 1));
    return ChipDisc(Mix(fill, WHITE, 0.5 * glow), CHIP_RADIUS, CHIP_RADIUS);
  }
  if (frame >= CHIP_IDLE_FIRST) {
    double q = static_cast<double>(frame - CHIP_IDLE_FIRST) / (CHIP_FRAMES - CHIP_IDLE_FIRST);
    double squash = 0.07 * std::sin(4.0 * PI * q) * (1.0 - q);
    return ChipDisc(fill, CHIP_RADIUS * (1.0 + squash), CHIP_RADIUS * (1.0 - squash));
  }
  return ChipDisc(fill, CHIP_RADIUS, CHIP_RADIUS);
}

int BonusFrameCount(int kind) { return kind == 5 ? BONUS_LIGHTNING_FRAMES : BONUS_FRAMES; }

Picture BonusFrame(int kind, int frame) {
  switch (kind) {
    case 1:
      return FireCracker(frame);
    case 2:
      return BlackBomb(frame);
    case 3:
      return Dynamite(frame);
    case 4:
      return Nuke(frame);
    default:
      return Lightning(frame);
  }
}

Picture FlareFrame(bool golden, int frame) {
  uint32_t base = golden ? GOLDEN_CELL_COLOR : SILVER_CELL_COLOR;
  // The band's middle runs along x + y from below the first corner to beyond the last one.
  double middle = -10.0 + (2.0 * FLARE_SIZE + 20.0) * frame / (FLARE_FRAMES - 1);
  return DrawPicture(FLARE_SIZE, FLARE_SIZE, [base, middle](int x, int y) {
    double distance = std::fabs(x + y - middle);
    return distance < 7.0 ? Mix(base, WHITE, 0.8 * (1.0 - distance / 7.0)) : base;
  });
}

Picture FrameSheet(const std::vector<Picture>& frames, int sheetWidth, int sheetHeight) {
  Picture sheet = PlainPicture(sheetWidth, sheetHeight, CLEAR);
  for (size_t i = 0; i < frames.size(); ++i) {
    const Picture& frame = frames[i];
    int columns = sheetWidth / frame.width;
    int left = static_cast<int>(i) % columns * frame.width;
    int bottom = sheetHeight - (static_cast<int>(i) / columns + 1) * frame.height;
    if (bottom < 0) {
      // The generator's own layout is wrong: no sheet rather than a sheet without some frames.
      std::abort();
    }
    for (int y = 0; y < frame.height; ++y) {
      for (int x = 0; x < frame.width; ++x) {
        sheet.pixels[static_cast<size_t>(bottom + y) * sheetWidth + left + x] = frame.At(x, y);
      }
    }
  }
  return sheet;
}

NamedPictures MatchThreePictures() {
  NamedPictures pictures;
  for (int c = 0; c < CHIP_COLORS; ++c) {
    std::vector<Picture> frames;
    for (int frame = 0; frame < CHIP_FRAMES; ++frame) {
      frames.push_back(ChipFrame(c, frame));
    }
    pictures.push_back({"match3/chip" + std::to_string(c) + ".png", Sheet(frames, {512, 256})});
  }
  static const char* const bonusNames[BONUS_KINDS] = {"fire_cracker", "black_bomb", "dynamit", "nuke", "lightning"};
  for (int kind = 1; kind <= BONUS_KINDS; ++kind) {
    std::vector<Picture> frames;
    for (int frame = 0; frame < BonusFrameCount(kind); ++frame) {
      frames.push_back(BonusFrame(kind, frame));
    }
    SheetSize size = BonusFrameCount(kind) > BONUS_FRAMES ? SheetSize{256, 256} : SheetSize{256, 128};
    pictures.push_back({std::string("match3/") + bonusNames[kind - 1] + ".png", Sheet(frames, size)});
  }
  for (bool golden : {false, true}) {
    std::vector<Picture> frames;
    for (int frame = 0; frame < FLARE_FRAMES; ++frame) {
      frames.push_back(FlareFrame(golden, frame));
    }
    pictures.push_back({golden ? "match3/golden_piece_flare.png" : "match3/silver_piece_flare.png",
                        Sheet(frames, {512, 128})});
  }
  return pictures;
}

}  // namespace samples
