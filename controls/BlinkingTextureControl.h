// BlinkingTextureControl: a texture whose alpha pulses between two limits.
#pragma once

#include "core/UsingPointer.h"
#include "graphics/Texture.h"
#include "gui/Control.h"

// Each period the alpha runs from _minAlpha up to _maxAlpha at mid-period and back, along 1 - cos.
class BlinkingTextureControl : public MouseTransparentControl {
 public:
  BlinkingTextureControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void Draw() override;
  void Update(float dt) override;

  float GetAlpha() const;

 private:
  UsingPointer<Texture> _texture;
  float _phase;  // share of the current period, 0..1
  float _period;  // seconds
  float _minAlpha;
  float _maxAlpha;
};
