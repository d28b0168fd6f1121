// FlashingStringControl: reading the line and the flash, the flash clock and the two prints.
#include "controls/FlashingStringControl.h"

#include <cmath>

#include "app/RenderDevice.h"
#include "core/AssertionFailed.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "core/Math.h"
#include "graphics/ResourceManager.h"
#include "gui/TextBoundsCheck.h"

namespace {

// Gives the alignment number that Draw hands to PrintString; the numbers do not follow the order
// of the words.
int ReadAlign(WeakObjectSmartPointer<XmlElement> line) {
  static constexpr DataWord<int> ALIGN_WORDS[] = {{"left", 0}, {"center", 2}, {"right", 1}};
  return ReadChoice(line, "align", ALIGN_WORDS);
}

}  // namespace

FlashingStringControl::FlashingStringControl(WeakObjectSmartPointer<Control> parent,
                                             WeakObjectSmartPointer<XmlElement> xe)
    : MouseTransparentControl(parent, xe), MessageReceiver(xe), _align(0), _phase(0), _isFlashing(false) {
  WeakObjectSmartPointer<XmlElement> line = xe->GetRequiredChild("line");
  _fontName = line->GetStringAttribute("fontName");
  _align = ReadAlign(line);
  // The text is looked up once, here, and Draw prints this stored copy.
  _text = Core::resourceManager.GetString(line->GetStringAttribute("resourceName"));
  WeakObjectSmartPointer<XmlElement> flash = xe->GetRequiredChild("flash");
  _flashColor = flash->GetColorAttribute("color");
  _period = ReadAttribute(flash, "period", bounds::PERIOD);
  // The flash rises to the most alpha, which the device takes up to 1.
  _maxAlpha = CheckAttribute(flash, "maxAlpha", ReadAttribute(flash, "maxAlpha", bounds::ALPHA), Above(0.0f));
}

void FlashingStringControl::AcceptMessage(const std::string& message) {
  if (message == "flash") {
    // _phase is left alone, so a second "flash" during a running one neither restarts nor prolongs
    // it.
    _isFlashing = true;
  } else {
    MessageReceiver::AcceptMessage(message);
  }
}

void FlashingStringControl::Update(float dt) {
  if (!_isFlashing) {
    return;
  }
  // The phase is a share of the period: with a period of 2 seconds, an update of 0.5 adds 0.25.
  _phase += dt / _period;
  if (_phase >= 1.0f) {
    _isFlashing = false;
    // The next flash must start from phase 0, where the alpha is 0; any overshoot is dropped.
    _phase = 0;
  }
}

float FlashingStringControl::GetFlashAlpha() const {
  // With _maxAlpha at 0.8, phase 0.25 gives 0.4, phase 0.5 gives the full 0.8 and phase 0.75 gives
  // 0.4 again.
  return _isFlashing ? 0.5f * _maxAlpha * (1.0f - std::cos(2.0f * Math::NEAREST_PI * _phase)) : 0.0f;
}

void FlashingStringControl::Draw() {
  const TextHolderScope holder(*this);
  const Point at = GetAbsolutePosition();
  RenderDevice& device = Render::device;
  device.SetCurrentFont(_fontName);
  device.PrintString(at, _text, 1.0f, _align, false);
  if (!_isFlashing) {
    return;
  }
  const float value = GetFlashAlpha();
  Assert(0.0f <= value && value <= 1.0f);
  // Alpha and colour are pushed only after the plain print, so they affect just the copy, and are
  // popped in reverse order to leave the device as it was.
  device.PushAlpha(value);
  device.PushColor(_flashColor);
  // Position, scale and alignment must match the first print, or the copy would not cover the
  // text.
  device.PrintString(at, _text, 1.0f, _align, false);
  device.PopColor();
  device.PopAlpha();
}
