// BlinkingTextureControl: reading the limits, the phase clock and drawing at the pulsing alpha.
#include "controls/BlinkingTextureControl.h"

#include <cmath>

#include "app/RenderDevice.h"
#include "core/AssertionFailed.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "core/Math.h"
#include "graphics/ResourceManager.h"

// Draws a texture whose alpha follows from a phase alone. Update turns elapsed time into a share
// of the period, GetAlpha maps that share onto the range between the two limits, and Draw applies
// the result to this one texture.
BlinkingTextureControl::BlinkingTextureControl(WeakObjectSmartPointer<Control> parent,
                                               WeakObjectSmartPointer<XmlElement> xe)
    : MouseTransparentControl(parent, xe),
      _texture(Core::resourceManager.GetTexture(xe->GetRequiredChild("texture")->GetStringAttribute("textureId"))),
      _phase(0) {
  WeakObjectSmartPointer<XmlElement> blinking = xe->GetRequiredChild("blinking");
  _period = ReadAttribute(blinking, "period", bounds::PERIOD);
  _minAlpha = ReadAttribute(blinking, "minAlpha", bounds::ALPHA);
  // The minimum has to be read first, as it is the lower bound here: with a minAlpha of 0.4, a
  // maxAlpha of 0.3 is refused.
  _maxAlpha = ReadAttribute(blinking, "maxAlpha", Between(_minAlpha, "minAlpha", 1.0f));
}

void BlinkingTextureControl::Update(float dt) {
  _phase += dt / _period;
  while (_phase >= 1.0f) {
    _phase -= 1.0f;
  }
}

float BlinkingTextureControl::GetAlpha() const {
  // With limits 0.2 and 0.8, phase 0 gives 0.2, phase 0.25 gives 0.5 and phase 0.5 gives 0.8; the
  // second half runs back down.
  return _minAlpha + (_maxAlpha - _minAlpha) * 0.5f * (1.0f - std::cos(2.0f * Math::NEAREST_PI * _phase));
}

void BlinkingTextureControl::Draw() {
  const Point at = GetAbsolutePosition();
  Render::device.PushAlpha(GetAlpha());
  _texture->Draw(at.x, at.y);
  Render::device.PopAlpha();
}
