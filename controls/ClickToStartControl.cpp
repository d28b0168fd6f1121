// ClickToStartControl: the fade-in clock and the two prints of the pulsing prompt.
#include "controls/ClickToStartControl.h"

#include <algorithm>
#include <cmath>

#include "app/RenderDevice.h"
#include "graphics/ResourceManager.h"
#include "gui/TextBoundsCheck.h"

// Advances a clock and a fade value in Update, and from them prints the same text twice in Draw: a
// plain copy, then an additive one on top whose strength pulses.
ClickToStartControl::ClickToStartControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : MouseTransparentControl(parent, xe),
      _text(Core::resourceManager.GetString(xe->GetStringAttribute("resourceName"))),
      _fontName(xe->GetStringAttribute("fontName")),
      _time(0),
      _fade(0) {}

void ClickToStartControl::Update(float dt) {
  _time += dt;
  // Rises by 2 per second and stops at 1: a dt of 0.1 adds 0.2, so five such updates complete the
  // fade.
  _fade = std::min(_fade + 2 * dt, 1.0f);
}

void ClickToStartControl::Draw() {
  const TextHolderScope holder(*this);
  // The absolute value doubles the pulse rate, giving a peak about every 0.79 s.
  const float k = std::fabs(std::sin(4 * _time));
  const float scale = 1.01f + 0.04f * k;
  const Point at = GetAbsolutePosition();
  RenderDevice& device = Render::device;
  device.SetCurrentFont(_fontName);
  device.PushAlpha(_fade);
  device.PrintString(at, _text, scale, 2, true);
  device.PopAlpha();
  device.SetBlendMode(RenderDevice::BLEND_ADDITIVE);
  // The glow peaks at half strength and is scaled by the fade, so it cannot outshine a prompt that
  // is still appearing.
  device.PushAlpha(0.5f * k * _fade);
  device.PrintString(at, _text, scale, 2, true);
  device.PopAlpha();
  device.SetBlendMode(RenderDevice::BLEND_NORMAL);
}
