// FiveStarsControl: a rating of one to five stars out of five, centred on the control's position.
#pragma once

#include "core/UsingPointer.h"
#include "graphics/Texture.h"
#include "gui/Control.h"

// Reads "enabledStarsAmount", 1 to 5. Draws five stars 25 pixels apart, the first ones from
// "hint_star_enabled" and the rest from "hint_star_disabled"; the row starts half of (the wider star
// + four steps) left of the control, so that it sits centred on it.
class FiveStarsControl : public MouseTransparentControl {
 public:
  FiveStarsControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void Draw() override;
  void Update(float) override {}

  static const int STARS = 5;
  static const int STAR_STEP = 25;  // pixels

 private:
  int _enabledStarsAmount;  // 1..5
  UsingPointer<Texture> _enabledStar;
  UsingPointer<Texture> _disabledStar;
  int _offsetX;  // how far left of the control the first star starts
};
