// ArrowControl: the swing phase and the four placements around the point.
#include "controls/ArrowControl.h"

#include <cmath>

#include "app/RenderDevice.h"
#include "core/AssertionFailed.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "core/FPoint.h"
#include "core/Math.h"
#include "graphics/ResourceManager.h"

// Draws a texture that slides to and fro beside the control's position while it stretches and
// squashes. Update advances a phase that wraps at 1, and Draw turns the phase into a single wave
// that drives both the scale and the gap. The sign of the one non-zero direction number picks
// among four placements.
ArrowControl::ArrowControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : MouseTransparentControl(parent, xe),
      _texture(Core::resourceManager.GetTexture(xe->GetRequiredChild("texture")->GetStringAttribute("textureId"))),
      _phase(0.5f) {
  WeakObjectSmartPointer<XmlElement> parameters = xe->GetRequiredChild("parameters");
  // A swing of at least a pixel, within the coordinates; the period divides every step.
  _amplitude = ReadAttribute(parameters, "amplitude", Between(1.0f, static_cast<float>(bounds::MAX_PIXELS)));
  _period = ReadAttribute(parameters, "period", bounds::PERIOD);
  // Only the signs of kx and ky count, so any number a file can write is sound.
  _kx = parameters->GetFloatAttribute("kx");
  _ky = parameters->GetFloatAttribute("ky");
  // The two comparisons must differ, so exactly one number is zero: 1 and 0 pass, while 0 and 0 or
  // 1 and 1 are refused.
  RequireAttribute(parameters, "kx", (_kx == 0) != (_ky == 0), "0 where \"ky\" is not, and not 0 where \"ky\" is");
}

void ArrowControl::Update(float dt) {
  Assert(dt > 0);
  _phase += dt / _period;
  // A loop, because one step may span several periods: phase 0.5 with dt 5 and period 2 gives 3.0,
  // which takes three subtractions to reach 0.
  while (_phase >= 1) {
    _phase -= 1;
  }
}

void ArrowControl::Draw() {
  const Rect rectangle = _texture.GetPointer()->GetRectangle();
  const float w = static_cast<float>(rectangle.width);
  const float h = static_cast<float>(rectangle.height);
  // Half a sine: about 0 at phase 0, 1 at phase 0.5 and 0 again near phase 1, so the wrap shows no
  // jump.
  const float wave = math::sin(Math::PI * _phase);
  const float s = 0.9f + 0.2f * wave;
  // With an amplitude of 20 the gap is 10 at wave 0 and 20 at wave 1. Meanwhile s runs from 0.9 to
  // 1.1, and 2 - s shrinks the other axis as s grows.
  const float b = 0.5f * _amplitude * (1 + wave);
  const Point at = GetAbsolutePosition();
  Render::device.PushMatrix();
  // Once the origin is at the point, the offsets below are relative to it and the scaling leaves
  // the point in place.
  Render::device.Translate(static_cast<float>(at.x), static_cast<float>(at.y), 0);
  if (_kx > 0) {
    Assert(_ky == 0);
    Render::device.ScaleXYZ(s, 2 - s, 1);
    // The width is part of the offset, so that the right edge, not the left one, lies b away from
    // the point; half the height centres the arrow on it.
    _texture.GetPointer()->DrawAtFPoint(FPoint(-w - b, -h / 2));
  } else if (_kx < 0) {
    Assert(_ky == 0);
    Render::device.ScaleXYZ(s, 2 - s, 1);
    _texture.GetPointer()->DrawAtFPoint(FPoint(b, -h / 2));
  } else if (_ky > 0) {
    Assert(_kx == 0);
    Render::device.ScaleXYZ(2 - s, s, 1);
    _texture.GetPointer()->DrawAtFPoint(FPoint(-w / 2, -h - b));
  } else if (_ky < 0) {
    Assert(_kx == 0);
    Render::device.ScaleXYZ(2 - s, s, 1);
    _texture.GetPointer()->DrawAtFPoint(FPoint(-w / 2, b));
  } else {
    Assert(false);
  }
  Render::device.PopMatrix();
}
