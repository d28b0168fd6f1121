// AquaFilterControl: reading the parts, the running bubbles and sound per player, the purchase looks and drawing.
#include "game/aquarium/AquaFilterControl.h"

#include "app/Controllers.h"
#include "app/RenderDevice.h"
#include "app/SoundSystem.h"
#include "core/AssertionFailed.h"
#include "core/DataChecks.h"
#include "game/aquarium/DecorRules.h"
#include "graphics/ResourceManager.h"

namespace {

// Degrees per second: a hundred turns a second, far beyond what a frame shows, keeps the angle's growth
// small enough that a step never overflows it.
constexpr float MAX_ANGLE_SPEED = 36000.0f;

}  // namespace

AquaFilterControl::AquaFilterControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : BaseComfortControl(parent, xe), _fanAngle(0.0f) {
  WeakObjectSmartPointer<XmlElement> option = Child(xe, "option");
  // A flare's progress divides by its life.
  _showTime = ReadAttribute(option, "showTime", decor::STEP_TIME);
  _upgradeTime = ReadAttribute(option, "upgradeTime", decor::STEP_TIME);
  _angleSpeed = ReadAttribute(option, "angleSpeed", Between(-MAX_ANGLE_SPEED, MAX_ANGLE_SPEED));
  _usualParts = ReadParts(Child(xe, "usual"), Point(0, 0));
  // The origin is added to the fan and layer offsets as well as to the base. With an
  // upgradedPosition of (10, 5) and a fanX of 3, the upgraded fan stands at x = 13.
  _upgradedParts = ReadParts(Child(xe, "upgraded"), Child(xe, "upgradedPosition")->GetPoint());
  _effectPoint = Child(xe, "EffPoint")->GetPoint();
  xe->MarkAllVisited();
  // Virtual calls do not reach a further derived class during construction, and the qualified name
  // says so. The call comes last, so that a filter the current player already owns starts its
  // bubbles and sound as soon as the control is built.
  AquaFilterControl::AfterPlayerChange();
}

AquaFilterControl::~AquaFilterControl() noexcept(false) { BeforeDestruction(); }

// The order of the three entries is fixed: DrawParts takes 0 and 1 by index, DrawLayer takes 2.
AquaFilterControl::Parts AquaFilterControl::ReadParts(WeakObjectSmartPointer<XmlElement> xe, const Point& origin) {
  Parts parts(3);
  parts[0].texture = Core::resourceManager.GetTexture(xe->GetStringAttribute("base"));
  parts[0].point = origin;
  parts[1].texture = Core::resourceManager.GetTexture(xe->GetStringAttribute("fan"));
  parts[1].point = origin + decor::ReadOffset(xe, "fanX", "fanY");
  parts[2].texture = Core::resourceManager.GetTexture(xe->GetStringAttribute("layer"));
  parts[2].point = origin + decor::ReadOffset(xe, "layerX", "layerY");
  return parts;
}

// The base runs first, because the test of _isBought must see the state of the new player and not
// of the one who left.
void AquaFilterControl::AfterPlayerChange() {
  BaseComfortControl::AfterPlayerChange();
  if (_isBought) {
    _bubbleEffects.StartEffect("FilterBubbles");
    Sound::soundSystem.PlaySampleEx(WORK_SOUND, Sound::SoundSystemImpl::DEFAULT_PAN, true);
  }
}

// _isBought still belongs to the leaving player here, so the loop is stopped only if it was
// started for him.
void AquaFilterControl::BeforePlayerChange() {
  if (_isBought) {
    Sound::soundSystem.StopSample(WORK_SOUND);
  }
  _bubbleEffects.KillAll();
  // The killed bubbles go now, not at the next frame of the new player's screen.
  Core::controllerManager.Update(0.0f);
}

// AfterPlayerChange starts bubbles and sound only for a filter already owned, so a purchase made
// during play has to start them itself.
void AquaFilterControl::OnBuy() {
  BaseComfortControl::OnBuy();
  _buyFlare.Start(_showTime);
  _bubbleEffects.StartEffect("FilterBubbles");
  Sound::soundSystem.PlaySampleEx(WORK_SOUND, Sound::SoundSystemImpl::DEFAULT_PAN, true);
  comfort::StartEffectAt(_purchaseEffects, "BuyFilter", _effectPoint);
}

// Bubbles and sound are left alone: they have been running since the purchase.
void AquaFilterControl::OnUpgrade() {
  BaseComfortControl::OnUpgrade();
  _upgradeFlare.Start(_upgradeTime);
  comfort::StartEffectAt(_purchaseEffects, "UpgradeFilter", _effectPoint);
}

void AquaFilterControl::Update(float dt) {
  _buyFlare.Update(dt);
  _upgradeFlare.Update(dt);
  // At an angleSpeed of 90, a step of 0.5 s adds 45 degrees; a negative speed turns the fan the
  // other way.
  _fanAngle += dt * _angleSpeed;
}

void AquaFilterControl::DrawParts(const Parts& parts) {
  const Part& base = parts[0];
  base.texture->Draw(base.point.x, base.point.y);
  const Part& fan = parts[1];
  const Rect rect = fan.texture->GetRectangle();
  Render::device.PushMatrix();
  // The origin moves to the fan's centre before the rotation, so that the fan spins in place. A 40
  // by 30 fan at (10, 20) turns about (30, 35) and is drawn from (-20, -15), which puts its
  // unturned corner back at (10, 20).
  Render::device.Translate(static_cast<float>(fan.point.x) + static_cast<float>(rect.width) * 0.5f,
                           static_cast<float>(fan.point.y) + static_cast<float>(rect.height) * 0.5f, 0.0f);
  Render::device.Rotate(&RenderDevice::Z_AXIS, _fanAngle);
  fan.texture->Draw(-(rect.width / 2), -(rect.height / 2));
  Render::device.PopMatrix();
}

void AquaFilterControl::DrawLayer(const Parts& parts) {
  const Part& layer = parts[2];
  layer.texture->Draw(layer.point.x, layer.point.y);
}

void AquaFilterControl::Draw() {
  // Leaves before the translation is pushed, so the matrix stack stays balanced.
  if (!_isBought) {
    return;
  }
  comfort::PushTranslation(GetAbsolutePosition());
  // Drawn before the parts, which therefore cover the bubbles.
  _bubbleEffects.DrawAll();
  const auto drawLook = [this](bool upgraded) { DrawParts(upgraded ? _upgradedParts : _usualParts); };
  const bool upgradedOnTop = comfort::DrawPurchaseLooks(_buyFlare, _upgradeFlare, _upgrade == 1, drawLook);
  // The layer must come from the look that ended on top, as the two looks may place it
  // differently.
  DrawLayer(upgradedOnTop ? _upgradedParts : _usualParts);
  _purchaseEffects.DrawAll();
  Render::device.PopMatrix();
}
