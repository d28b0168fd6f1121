// OldAnimation: frames cut in rows from one RectangleTexture sheet, with the current frame's texture coordinates.
#pragma once

#include <memory>

#include "app/RectangleTexture.h"

// Frame 0 is the top-left cell of the sheet; frames run left to right and rows from the top of
// the device texture down. The resource lists fill the fields in their own order.
class OldAnimation {
 public:
  OldAnimation() = default;
  virtual ~OldAnimation() = default;

  // i must lie in 0 .. _iFramesCount - 1; it becomes the first or the last frame played.
  void SetFirstFrame(int i);
  void SetLastFrame(int i);
  // Makes frame i (wrapped into first .. last) current and sets its texture coordinates.
  void SetFrame(int i);

  RectangleTexture* texture = nullptr;  // the sheet: a Textures2D record's, or _ownSheet
  // A sheet loaded from its own file for this animation alone, which nobody else would free.
  std::unique_ptr<RectangleTexture> _ownSheet;
  int width = 0;                        // one frame, pixels
  int height = 0;
  int _iFramesCount = 0;
  int current = 0;
  int first = 0;
  int last = 0;
  bool playing = true;
  float frameTime = 0.0f;  // seconds per frame
  float uLeft = 0.0f, uRight = 0.0f, vBottom = 0.0f, vTop = 0.0f;
  float uSize = 0.0f, vSize = 0.0f;
  int direction = 1;  // +1 forward, -1 backward
  int flags = 0;      // bit 0 backward, bit 1 ping-pong, bit 2 loop
};
