// BubblesBackGround: columns of bubbles that rise from a row of emitters, sway, change size and vanish at the top.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/SplinePath.h"
#include "core/UsingPointer.h"
#include "graphics/Texture.h"
#include "gui/Control.h"

// Reads "description" ("textureId", "width", "height", "minPause", "maxPause", "minSpeed",
// "maxSpeed", "amplitude", "period", "blendMode" of "alpha" or "add", "emitters") and the "range"
// children ("max", "min") of "scale". Emitters stand evenly along the bottom edge from x 0 to x width
// (a single one at x 0); each bubble climbs at its own speed in pixels per second, sways amplitude ×
// sin(climb ÷ period) sideways and takes its size from its own curve of one value per scale range
// over the climb from 0 to height, where it vanishes. Every column starts full, as if it had run a while.
// The least speed and pause together must keep a column to at most 1000 bubbles, and the emitters are
// at most 100, so that filling, updating and drawing the columns stays short.
class BubblesBackGround : public MouseTransparentControl {
 public:
  struct Bubble {
    float climb;  // pixels above the emitter
    float speed;  // pixels per second
    SplinePath<float> scale;
  };
  struct Emitter {
    float pause;  // seconds until the next bubble; below 0 by less than one step at most
    std::vector<Bubble> bubbles;  // oldest first
  };

  BubblesBackGround(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  // Steps above 0.1 s count as 0.1 s; each emitter releases one bubble at most per step.
  void Update(float dt) override;
  // Leaves the device in ordinary alpha blending.
  void Draw() override;

  // The x of emitter i's column relative to the control.
  float ColumnX(int i) const;

  std::vector<Emitter> _emitters;  // one per column, left to right

 private:
  // A bubble with a random speed and scale curve at the given climb.
  Bubble NewBubble(float climb) const;
  float NewPause() const;
  void Fill(Emitter& emitter) const;

  UsingPointer<Texture> _texture;
  int _width;   // pixels from the first column to the last
  int _height;  // pixels of climb at which a bubble vanishes
  float _minPause;
  float _maxPause;
  float _minSpeed;
  float _maxSpeed;
  float _amplitude;  // pixels
  float _period;     // pixels of climb per radian of sway
  int _blendKind;    // of RenderDevice::SetBlendMode
  std::vector<std::pair<float, float>> _scaleRanges;  // (min, max), in key order
};
