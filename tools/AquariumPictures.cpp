// AquariumPictures: drawing the sample tank, its two fish kinds and hippocampus frame by frame, and the bubble.
#include "AquariumPictures.h"

#include <cmath>
#include <string>

#include "Pi.h"

namespace samples {

namespace {


// How one frame of an ordinary fish looks: its body's width share (1 seen from the side, small when
// seen head on), the tail's sideways swing, and whether the back is turned to the viewer.
struct FishLook {
  float widthShare;
  float tailSwing;
  bool fromBehind;
};

// A fish facing left in a frame: an oval body, a forked tail on the right, an eye near the head;
// stripes across the body when stripe is not 0.
uint32_t FishPixel(int x, int y, const FishLook& look, uint32_t body, uint32_t stripe) {
  const float cx = FISH_FRAME_WIDTH * 0.45f, cy = FISH_FRAME_HEIGHT * 0.5f;
  const float halfLength = 22.0f * look.widthShare + 3.0f;
  const float dx = (x - cx) / halfLength, dy = (y - cy) / 13.0f;
  const uint32_t fill = look.fromBehind ? Darker(body) : body;
  if (dx * dx + dy * dy <= 1.0f) {
    if (!look.fromBehind && look.widthShare > 0.5f && std::abs(x - (cx - halfLength * 0.6f)) < 2.5f &&
        std::abs(y - (cy + 3.0f)) < 2.5f) {
      return FISH_EYE_COLOR;
    }
    if (stripe != 0 && static_cast<int>(std::floor((x - cx) / 5.0f)) % 2 == 0) {
      return look.fromBehind ? Darker(stripe) : stripe;
    }
    return fill;
  }
  // The tail: a triangle behind the body whose tip joins it, bent by the swing.
  const float tailStart = cx + halfLength - 2.0f;
  const float along = x - tailStart;
  const float tailLength = 16.0f * look.widthShare + 4.0f;
  if (along >= 0.0f && along <= tailLength) {
    const float centre = cy + look.tailSwing * along / tailLength;
    if (std::abs(y - centre) <= 2.0f + along * 0.7f) {
      return Darker(fill);
    }
  }
  return 0u;
}

Picture FishStrip(int frames, uint32_t body, uint32_t stripe, FishLook (*lookOf)(int frame, int frames)) {
  return DrawPicture(FISH_FRAME_WIDTH * frames, FISH_FRAME_HEIGHT, [=](int x, int y) {
    const int frame = x / FISH_FRAME_WIDTH;
    return FishPixel(x % FISH_FRAME_WIDTH, y, lookOf(frame, frames), body, stripe);
  });
}

FishLook SideLook(int frame, int frames) { return {1.0f, 6.0f * std::sin(2.0f * FLOAT_PI * frame / frames), false}; }

// A turn narrows the fish to its head-on view in the middle frame and widens it again.
FishLook TurnLook(int frame, int frames, bool fromBehind) {
  const float share = std::abs(std::cos(FLOAT_PI * frame / (frames - 1)));
  return {share, 0.0f, fromBehind};
}
FishLook FrontLook(int frame, int frames) { return TurnLook(frame, frames, false); }
FishLook BackLook(int frame, int frames) { return TurnLook(frame, frames, true); }

// The hippocampus upright, facing left: a head with a snout at the top, a bent body and a tail that
// curls below; curl 0 is the resting curve, 1 the tail pushed straight for a jump.
uint32_t HippocampusPixel(int x, int y, float widthShare, float curl, bool fromBehind) {
  const float cx = HIPPOCAMPUS_FRAME_WIDTH * 0.5f;
  const uint32_t fill = fromBehind ? Darker(HIPPOCAMPUS_COLOR) : HIPPOCAMPUS_COLOR;
  const float scale = 0.3f + 0.7f * widthShare;
  // The head.
  float hx = (x - cx) / (7.0f * scale), hy = (y - 52.0f) / 7.0f;
  if (hx * hx + hy * hy <= 1.0f) {
    if (!fromBehind && widthShare > 0.5f && std::abs(x - (cx - 2.0f)) < 2.0f && std::abs(y - 54.0f) < 2.0f) {
      return FISH_EYE_COLOR;
    }
    return fill;
  }
  // The snout, to the left.
  if (y >= 50 && y <= 53 && x < cx && x >= cx - 16.0f * scale) {
    return fill;
  }
  // The body, leaning forward as it goes down.
  const float bodyCentre = cx + 3.0f * scale + (y - 46.0f) * 0.15f * scale;
  if (y >= 24 && y < 46 && std::abs(x - bodyCentre) <= (6.0f + (y - 24) * 0.1f) * scale) {
    return fill;
  }
  // The tail: a bent line down from the body, curling back toward the snout unless pushed straight.
  if (y < 24 && y >= 2) {
    const float down = (24.0f - y) / 22.0f;
    const float bend = (1.0f - curl) * 10.0f * std::sin(FLOAT_PI * down) - curl * 2.0f;
    if (std::abs(x - (cx + 2.0f * scale - bend * scale)) <= 2.5f) {
      return Darker(fill);
    }
  }
  return 0u;
}

Picture HippocampusStrip(int frames, float (*shareOf)(int, int), float (*curlOf)(int, int), bool fromBehind) {
  return DrawPicture(HIPPOCAMPUS_FRAME_WIDTH * frames, HIPPOCAMPUS_FRAME_HEIGHT, [=](int x, int y) {
    const int frame = x / HIPPOCAMPUS_FRAME_WIDTH;
    return HippocampusPixel(x % HIPPOCAMPUS_FRAME_WIDTH, y, shareOf(frame, frames), curlOf(frame, frames),
                            fromBehind);
  });
}

float FullWidth(int, int) { return 1.0f; }
float TurnWidth(int frame, int frames) { return std::abs(std::cos(FLOAT_PI * frame / (frames - 1))); }
float RestingCurl(int frame, int frames) { return 0.1f + 0.1f * std::sin(2.0f * FLOAT_PI * frame / frames); }
float JumpCurl(int frame, int frames) { return std::sin(FLOAT_PI * frame / (frames - 1)); }

Picture ShadowPicture(int width) {
  return DrawPicture(FISH_SHADOW_WIDTH, FISH_SHADOW_HEIGHT, [width](int x, int y) {
    const float dx = (x - FISH_SHADOW_WIDTH * 0.5f) / (width * 0.5f), dy = (y - FISH_SHADOW_HEIGHT * 0.5f) / 6.0f;
    return dx * dx + dy * dy <= 1.0f ? FISH_SHADOW_COLOR : 0u;
  });
}

Picture BubblePicture() {
  return DrawPicture(BUBBLE_SIZE, BUBBLE_SIZE, [](int x, int y) {
    const float dx = x - 11.5f, dy = y - 11.5f;
    const float distance = std::sqrt(dx * dx + dy * dy);
    if (std::abs(x - 16) <= 1 && std::abs(y - 16) <= 1) {
      return BUBBLE_GLINT_COLOR;
    }
    return distance <= 11.5f && distance >= 9.0f ? BUBBLE_RIM_COLOR : 0u;
  });
}

Picture TankBackgroundPicture() {
  return DrawPicture(SPLASH_WIDTH, SPLASH_HEIGHT, [](int x, int y) {
    const float edge = TANK_SAND_TOP + 6.0f * std::sin(x / 40.0f);
    if (y < edge) {
      // The stones lie on the sand, flattened ovals.
      const float stones[3][3] = {{150.0f, 70.0f, 40.0f}, {420.0f, 40.0f, 60.0f}, {660.0f, 90.0f, 30.0f}};
      for (const auto& stone : stones) {
        const float dx = (x - stone[0]) / stone[2], dy = (y - stone[1]) / (stone[2] * 0.5f);
        if (dx * dx + dy * dy <= 1.0f) {
          return TANK_STONE_COLOR;
        }
      }
      return TANK_SAND_COLOR;
    }
    return MixInFloat(TANK_DEPTH_COLOR, TANK_SURFACE_COLOR, (y - edge) / (SPLASH_HEIGHT - edge));
  });
}

}  // namespace

NamedPictures AquariumPictures() {
  NamedPictures pictures;
  const std::string folder = "aquarium/";
  const struct {
    const char* kind;
    uint32_t body;
    uint32_t stripe;
  } kinds[] = {{"goldfish", GOLDFISH_COLOR, 0u}, {"zebrafish", ZEBRAFISH_COLOR, ZEBRAFISH_STRIPE_COLOR}};
  for (const auto& kind : kinds) {
    const std::string name = folder + kind.kind;
    pictures.push_back({name + "_side.png", FishStrip(FISH_SIDE_FRAMES, kind.body, kind.stripe, SideLook)});
    pictures.push_back({name + "_front.png", FishStrip(FISH_TURN_FRAMES, kind.body, kind.stripe, FrontLook)});
    pictures.push_back({name + "_back.png", FishStrip(FISH_TURN_FRAMES, kind.body, kind.stripe, BackLook)});
    pictures.push_back({name + "_shadow.png", ShadowPicture(50)});
  }
  pictures.push_back({folder + "hippocampus_side.png", HippocampusStrip(FISH_SIDE_FRAMES, FullWidth, RestingCurl, false)});
  pictures.push_back({folder + "hippocampus_front.png", HippocampusStrip(FISH_TURN_FRAMES, TurnWidth, RestingCurl, false)});
  pictures.push_back({folder + "hippocampus_back.png", HippocampusStrip(FISH_TURN_FRAMES, TurnWidth, RestingCurl, true)});
  pictures.push_back({folder + "hippocampus_jump.png", HippocampusStrip(FISH_JUMP_FRAMES, FullWidth, JumpCurl, false)});
  pictures.push_back({folder + "hippocampus_shadow.png", ShadowPicture(24)});
  pictures.push_back({folder + "bubble_blue.png", BubblePicture()});
  pictures.push_back({folder + "tank_background.png", TankBackgroundPicture()});
  return pictures;
}

}  // namespace samples
