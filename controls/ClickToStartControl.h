// ClickToStartControl: a prompt line that fades in and pulses with an additive glow.
#pragma once

#include <string>

#include "gui/Control.h"

// The text is centred on the absolute position, horizontally and vertically. It fades in over
// 0.5 s; its scale and the glow copy's alpha follow |sin(4 t)|.
class ClickToStartControl : public MouseTransparentControl {
 public:
  ClickToStartControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void Draw() override;
  void Update(float dt) override;

  float GetFade() const { return _fade; }

 private:
  std::string _text;
  std::string _fontName;
  float _time;  // seconds since construction
  float _fade;  // alpha of the plain copy, 0..1
};
