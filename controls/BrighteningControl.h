// BrighteningControl: a black veil over the logical screen that clears in half a second.
#pragma once

#include "gui/Control.h"

// Takes no input and covers, from its absolute position, an 800 x 600 rectangle over what is drawn
// before it. It sends nothing and, once clear, goes on drawing with alpha 0.
class BrighteningControl : public MouseTransparentControl {
 public:
  BrighteningControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void Draw() override;
  void Update(float dt) override;

  float GetTime() const { return _time; }

 private:
  const float CHANGE_TIME;  // seconds of the whole fade
  float _time;              // seconds of the fade done, within 0..CHANGE_TIME
};
