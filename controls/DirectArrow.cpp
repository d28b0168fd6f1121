// DirectArrow: reading the arrow and drawing its shadow and itself.
#include "controls/DirectArrow.h"

#include <cmath>

#include "app/RenderDevice.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "core/Math.h"
#include "core/XmlElement.h"
#include "graphics/ResourceManager.h"

namespace {

// The lower-left corner that puts a texture's right end on the arrow's point, pulled back by the swing.
FPoint DrawingPoint(WeakObjectSmartPointer<Texture> texture, float swing) {
  const float h = static_cast<float>(texture->GetRectangle().height);
  return FPoint(-h - swing, -h / 2);
}

}  // namespace

DirectArrow::DirectArrow(WeakObjectSmartPointer<XmlElement> xe)
    : _amplitude(30.0f),
      _arrow(Core::resourceManager.GetTexture("direct_arrow")),
      _shadow(Core::resourceManager.GetTexture("direct_arrow_shadow")),
      _cycle(1.0f),
      y(ReadAttribute(xe, "y", bounds::COORDINATE)),
      x(ReadAttribute(xe, "x", bounds::COORDINATE)),
      // Any angle a file can write turns the arrow: the sine and the cosine of a finite float are.
      angle(xe->GetFloatAttribute("angle")) {}

void DirectArrow::Draw() {
  const float share = _cycle.GetShare();
  const float sx = 0.9f + 0.2f * std::sin(Math::NEAREST_PI * share);
  const float sy = 2 - sx;
  const float swing = _amplitude / 2 * (1 + std::sin(Math::NEAREST_PI * share));
  Render::device.PushMatrix();
  Render::device.Translate(static_cast<float>(x), static_cast<float>(y), 0);

  Render::device.PushMatrix();
  Render::device.Translate(5, -5, 0);
  Render::device.Rotate(&RenderDevice::Z_AXIS, angle);
  Render::device.ScaleXYZ(sx, sy, 1);
  _shadow.GetPointer()->DrawAtFPoint(DrawingPoint(_shadow.GetPointer(), swing));
  Render::device.PopMatrix();

  Render::device.Rotate(&RenderDevice::Z_AXIS, angle);
  Render::device.ScaleXYZ(sx, sy, 1);
  _arrow.GetPointer()->DrawAtFPoint(DrawingPoint(_arrow.GetPointer(), swing));
  Render::device.PopMatrix();
}
