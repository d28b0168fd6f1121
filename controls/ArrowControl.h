// ArrowControl: a pointer texture that swings to and fro along one axis and breathes, pointing at its position.
#pragma once

#include "core/UsingPointer.h"
#include "graphics/Texture.h"
#include "gui/Control.h"

// Reads the child "texture" ("textureId") and the child "parameters" with "amplitude" (pixels),
// "period" (seconds), "kx" and "ky". Exactly one of kx and ky is non-zero and only its sign counts:
// kx > 0 puts the arrow left of the point, kx < 0 right of it, ky > 0 below it and ky < 0 above it.
// The texture is drawn as it is; the data gives one that already points the right way.
class ArrowControl : public MouseTransparentControl {
 public:
  ArrowControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void Draw() override;
  void Update(float dt) override;

  float GetPhase() const { return _phase; }

 private:
  UsingPointer<Texture> _texture;
  float _amplitude;  // pixels, above 0: the gap to the point swings between half of it and all of it
  float _period;     // seconds of one full swing, above 0
  float _phase;      // 0 <= phase < 1
  float _kx;
  float _ky;
};
