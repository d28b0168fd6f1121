// FlashingStringControl: a text line that flashes once in a colour when told to.
#pragma once

#include <string>

#include "core/Color.h"
#include "gui/Control.h"
#include "gui/MessageReceiver.h"

// "flash" starts a flash of _period seconds unless one runs: a copy of the text in the flash colour
// is printed over it with an alpha that rises from 0 to _maxAlpha and back along 1 - cos.
class FlashingStringControl : public MouseTransparentControl, public MessageReceiver {
 public:
  FlashingStringControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void Draw() override;
  void Update(float dt) override;
  void AcceptMessage(const std::string& message) override;

  bool IsFlashing() const { return _isFlashing; }
  // The flash copy's alpha now; 0 while no flash runs.
  float GetFlashAlpha() const;

 private:
  std::string _fontName;
  int _align;  // 0 left, 1 right, 2 centre
  std::string _text;
  Color _flashColor;
  float _phase;  // share of the running flash, 0..1
  bool _isFlashing;
  float _period;    // seconds of one flash
  float _maxAlpha;  // the flash copy's alpha at mid-flash
};
