// FrameOrnament: one small picture of the decoration around the match-three field's playing area.
#pragma once

#include "core/UsingPointer.h"
#include "graphics/Texture.h"

struct FrameOrnament {
  int x = 0;              // horizontal centre of the picture, screen pixels
  int y = 0;              // bottom of the picture
  bool mirrored = false;  // drawn mirrored left to right
  UsingPointer<Texture> texture;
};
