// ThermoregulatorControl: reading the two part sets, the purchase flares and effects, and the clipped, turned drawing.
#include "game/aquarium/ThermoregulatorControl.h"

#include "app/RenderDevice.h"
#include "core/AssertionFailed.h"
#include "core/Math.h"
#include "core/XmlElement.h"
#include "game/aquarium/DecorRules.h"
#include "graphics/ResourceManager.h"

namespace {

// The texture named by attribute id at offset plus the point of the attributes id + "X" and id + "Y";
// the base ("" for its offset attributes) lies at the offset itself.
ThermoregulatorControl::Part ReadPart(WeakObjectSmartPointer<XmlElement> set, const std::string& id,
                                      const Point& offset) {
  ThermoregulatorControl::Part part;
  part.texture = Core::resourceManager.GetTexture(set->GetStringAttribute(id));
  part.point = offset;
  if (id != "base") {
    part.point = offset + decor::ReadOffset(set, id + "X", id + "Y");
  }
  return part;
}

}  // namespace

ThermoregulatorControl::ThermoregulatorControl(WeakObjectSmartPointer<Control> parent,
                                               WeakObjectSmartPointer<XmlElement> xe)
    : BaseComfortControl(parent, xe), _wobble(3.0f, 0.0f, Math::PI / 6.0f, Math::PI / 2.0f) {
  WeakObjectSmartPointer<XmlElement> usual = Child(xe, "usual");
  for (const char* id : {"base", "red", "up"}) {
    _usualParts.push_back(ReadPart(usual, id, Point(0, 0)));
  }
  const Point upgradedPosition = Child(xe, "upgradedPosition")->GetPoint();
  WeakObjectSmartPointer<XmlElement> upgraded = Child(xe, "upgraded");
  for (const char* id : {"base", "red", "up", "arr"}) {
    _upgradedParts.push_back(ReadPart(upgraded, id, upgradedPosition));
  }
  _effectPoint = Child(xe, "EffPoint")->GetPoint();
  ThermoregulatorControl::AfterPlayerChange();
}

ThermoregulatorControl::~ThermoregulatorControl() noexcept(false) { BeforeDestruction(); }

void ThermoregulatorControl::OnBuy() {
  BaseComfortControl::OnBuy();
  _buyFlare.Start(BUY_FLARE_LIFE);
  comfort::StartEffectAt(_effects, "BuyTermoregulator", _effectPoint);
}

void ThermoregulatorControl::OnUpgrade() {
  BaseComfortControl::OnUpgrade();
  _upgradeFlare.Start(UPGRADE_FLARE_LIFE);
  comfort::StartEffectAt(_effects, "UpgradeTermoregulator", _effectPoint);
}

void ThermoregulatorControl::Update(float dt) {
  _buyFlare.Update(dt);
  _upgradeFlare.Update(dt);
  _wobble.Update(dt * WOBBLE_RATE);
}

void ThermoregulatorControl::DrawParts(const std::vector<Part>& parts) {
  const float sway = _wobble.offset._y;  // within -3 .. 3
  comfort::PushTranslation(GetAbsolutePosition());
  for (size_t i = 0; i < parts.size(); ++i) {
    const Part& part = parts[i];
    if (i == RED) {
      // The column shows between its height - 6 and its full height.
      const Rect texture = part.texture->GetRectangle();
      Render::device.PushClipRect(
          Rect(part.point.x, part.point.y, texture.width, texture.height + static_cast<int>(sway) - 3), CLIP_ALL);
      part.texture->Draw(part.point.x, part.point.y);
      Render::device.PopClipRect();
    } else if (i == ARR) {
      // Between 0 and 90 degrees.
      Render::device.PushMatrix();
      Render::device.Translate(static_cast<float>(part.point.x) + 0.5f, static_cast<float>(part.point.y) + 0.5f, 0.0f);
      Render::device.Rotate(&RenderDevice::Z_AXIS, 45.0f + 15.0f * sway);
      part.texture->Draw(-1, 0);
      Render::device.PopMatrix();
    } else {
      part.texture->Draw(part.point.x, part.point.y);
    }
  }
  Render::device.PopMatrix();
}

void ThermoregulatorControl::Draw() {
  if (!_isBought) {
    return;
  }
  comfort::DrawPurchaseLooks(_buyFlare, _upgradeFlare, _upgrade == 1,
                             [this](bool upgraded) { DrawParts(upgraded ? _upgradedParts : _usualParts); });
  // The effect point is a screen position.
  _effects.DrawAll();
}
