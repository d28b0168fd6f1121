// DirectArrow: a breathing arrow with a shadow that points from a fixed screen point.
#pragma once

#include "core/UsingPointer.h"
#include "graphics/Texture.h"
#include "graphics/Wobble.h"

class XmlElement;

// The arrow swings 15 to 30 pixels back along its axis once a second while its width and height
// breathe against each other; it is drawn at (x, y) of the current transform.
class DirectArrow {
 public:
  // Reads the int "y", the int "x" and the float "angle" (degrees); the textures are "direct_arrow"
  // and "direct_arrow_shadow".
  explicit DirectArrow(WeakObjectSmartPointer<XmlElement> xe);

  void Update(float dt) { _cycle.Advance(dt); }
  void Draw();

  float _amplitude;  // pixels
  UsingPointer<Texture> _arrow;
  UsingPointer<Texture> _shadow;
  CyclicFloat _cycle;  // one breath per second
  int y;
  int x;
  float angle;  // degrees, counter-clockwise
};
