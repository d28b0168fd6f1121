// SunlightControl: the apex, the ray limits of each state, the random make-up of a ray and its additive drawing.
#include "game/aquarium/SunlightControl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/RenderDevice.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "core/FPoint.h"
#include "core/Math.h"
#include "core/Random.h"
#include "core/XmlElement.h"
#include "game/aquarium/DecorRules.h"
#include "graphics/ResourceManager.h"

namespace {

constexpr float DEGREES = 180.0f / Math::PI;
// A ray drifts over the first thirtieth of its x path.
constexpr float DRIFT_SHARE = 0.033333335f;
constexpr float LIFETIME_FACTOR = 0.999f / 32767.0f;

// A ray at every frame of its life is at most a few hundred; more would only cost time.
constexpr DataRule<int> RAY_COUNT = Between(0, 1000);

float RandomFrom(float lo, float range) { return lo + static_cast<float>(math::RandomNumber()) * range / 32767.0f; }

// atan(dx / dy) in degrees; a base level with the apex leans fully to the side of dx, where the
// quotient would divide by zero.
float LeanDegrees(float dx, float dy) {
  if (dy == 0.0f) {
    return dx > 0.0f ? 90.0f : (dx < 0.0f ? -90.0f : 0.0f);
  }
  return std::atan(dx / dy) * DEGREES;
}

}  // namespace

SunlightControl::SunlightControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : BaseComfortControl(parent, xe), _rayLimit(0), _apexX(0), _apexY(0) {
  WeakObjectSmartPointer<XmlElement> rays = Child(xe, "rays");
  _minAngle = ReadAttribute(rays, "minAngle", bounds::ANGLE);
  _maxAngle = ReadAttribute(rays, "maxAngle", bounds::ANGLE);
  _minX = ReadAttribute(rays, "minX", decor::LENGTH);
  _maxX = ReadAttribute(rays, "maxX", Between(_minX, "minX", decor::MAX_LENGTH));
  _minY = ReadAttribute(rays, "minY", decor::LENGTH);
  WeakObjectSmartPointer<XmlElement> usual = Child(xe, "usual");
  _usualMaxCount = ReadAttribute(usual, "maxCount", RAY_COUNT);
  _usualMaxY = ReadAttribute(usual, "maxY", Between(_minY, InWords("the rays' \"minY\""), decor::MAX_LENGTH));
  WeakObjectSmartPointer<XmlElement> upgraded = Child(xe, "upgraded");
  _upgradedMaxCount = ReadAttribute(upgraded, "maxCount", RAY_COUNT);
  // The brightness of a ray divides by this depth below "minY".
  _upgradedMaxY = ReadAttribute(upgraded, "maxY", Between(_minY + 1.0f, InWords("the rays' \"minY\" + 1"), decor::MAX_LENGTH));
  _currentMaxY = _usualMaxY;
  SetApex(rays);
  _rayTexture = Core::resourceManager.GetTexture("ray");
  _holeTexture = Core::resourceManager.GetTexture("hole");
  SunlightControl::AfterPlayerChange();
}

SunlightControl::~SunlightControl() noexcept(false) { BeforeDestruction(); }

void SunlightControl::SetApex(WeakObjectSmartPointer<XmlElement> rays) {
  const float t1 = std::tan((_maxAngle + 90.0f) / DEGREES);
  const float t2 = std::tan((90.0f - _minAngle) / DEGREES);
  // Equal angles give parallel rays, which meet nowhere (or, rounded, absurdly far away).
  if (!(std::fabs(t1 + t2) > 0.001f)) {
    ReportBadAttribute(rays, "maxAngle", "another angle than \"minAngle\", as parallel rays meet nowhere");
    return;
  }
  const float apexX = -(_minX + _maxX) / (t1 + t2);
  const float apexY = 600.0f - (std::trunc(apexX) - _minX) * t2;
  // A ray nearly level leans towards an apex far out, whose place no int holds exactly.
  if (!(std::fabs(apexX) < INT_FLOAT_RANGE && std::fabs(apexY) < INT_FLOAT_RANGE)) {
    ReportBadAttribute(rays, "minAngle", "an angle whose rays meet those of \"maxAngle\" within 16777216 pixels");
    return;
  }
  _apexX = static_cast<int>(apexX);
  _apexY = static_cast<int>(apexY);
}

void SunlightControl::TakeLimits(bool upgraded) {
  _rayLimit = upgraded ? _upgradedMaxCount : _usualMaxCount;
  _currentMaxY = upgraded ? _upgradedMaxY : _usualMaxY;
}

void SunlightControl::AfterPlayerChange() {
  BaseComfortControl::AfterPlayerChange();
  if (_isBought) {
    TakeLimits(_upgrade == 1);
    AddRay();
    _flare = PurchaseFlare();
  }
}

void SunlightControl::OnBuy() {
  BaseComfortControl::OnBuy();
  TakeLimits(false);
  _flare.Start(FLARE_LIFE);
}

void SunlightControl::OnUpgrade() {
  BaseComfortControl::OnUpgrade();
  TakeLimits(true);
  _flare.Start(FLARE_LIFE);
}

void SunlightControl::AddRay() {
  if (static_cast<int>(_rays.size()) < _rayLimit) {
    _rays.emplace_back();
    InitRay(_rays.back(), _flare.IsFlaring());
  }
}

void SunlightControl::InitRay(SunlightRay& ray, bool flaring) {
  // The key count always comes out as three; its draw and the next one still use up the sequence.
  const int keys = math::RandomNumber() % 1 + KEY_COUNT;
  math::RandomNumber();
  ray.lifetime = (2.5f + (static_cast<float>(math::RandomNumber()) * LIFETIME_FACTOR - 0.5f) * 1.0f) * 3.0f / 4.0f;
  ray.time = 0.0f;
  ray.y = RandomFrom(_minY, _currentMaxY - _minY - 0.001f);
  for (int key = 0; key < keys; ++key) {
    ray.xPath.addKey(RandomFrom(_minX, _maxX - _minX - 0.001f));
    ray.alphaPath.addKey(key == 0 || key == keys - 1 ? 0.0f : 0.75f);
    ray.sizePath.addKey(RandomFrom(1.2f, 2.0f - 1.2f - 0.001f));
  }
  ray.xPath.CalculateGradient(false);
  ray.alphaPath.CalculateGradient(false);
  ray.sizePath.CalculateGradient(false);
  const bool upgraded = _isBought && _upgrade == 1;
  ray.unmirrored = !(upgraded && math::RandomNumber() % 2 == 0);
  if (flaring && !(upgraded && ray.unmirrored)) {
    ParticleEffect* effect = ray.effects.StartEffect("BuySunlight");
    effect->positionX = 0.0f;
    effect->positionY = -20.0f;
    effect->Reset();
  }
}

void SunlightControl::Update(float dt) {
  if (!_isBought) {
    return;
  }
  _flare.Update(dt);
  for (auto ray = _rays.begin(); ray != _rays.end();) {
    ray->time += dt;
    ray = ray->time > ray->lifetime ? _rays.erase(ray) : std::next(ray);
  }
  AddRay();
}

void SunlightControl::Draw() {
  if (!_isBought) {
    return;
  }
  comfort::PushTranslation(GetAbsolutePosition());
  for (SunlightRay& ray : _rays) {
    DrawRay(ray);
  }
  Render::device.PopMatrix();
}

void SunlightControl::DrawRay(SunlightRay& ray) {
  const float u = ray.time / ray.lifetime;
  const float x = ray.xPath.getGlobalFrame(u * DRIFT_SHARE);
  const float theta = LeanDegrees(x - static_cast<float>(_apexX), ray.y - static_cast<float>(_apexY));
  Render::device.PushMatrix();
  if (!ray.unmirrored) {
    Render::device.Translate(800.0f, 0.0f, 0.0f);
    Render::device.ScaleXYZ(-1.0f, 1.0f, 1.0f);
  }
  Render::device.SetBlendMode(RenderDevice::BLEND_ADDITIVE);
  // Rays reaching deeper are brighter. The spline's rounding may stray a hair outside 0 .. 1.
  const float depth = std::min(1.0f, (ray.y - _minY + 10.0f) / (_upgradedMaxY - _minY));
  Render::device.PushAlpha(std::clamp(ray.alphaPath.getGlobalFrame(u * depth), 0.0f, 1.0f));
  Render::device.Translate(x, ray.y, 0.0f);
  Render::device.Scale(ray.sizePath.getGlobalFrame(u));
  const int rayWidth = _rayTexture->GetRectangle().width;
  Render::device.Translate(0.0f, 0.2f * std::fabs(static_cast<float>(rayWidth) * std::sin(theta / DEGREES)), 0.0f);
  Render::device.Rotate(&RenderDevice::Z_AXIS, 180.0f);
  _holeTexture->Draw(-(_holeTexture->GetRectangle().width / 2), 0);
  Render::device.Rotate(&RenderDevice::Z_AXIS, -theta);
  _rayTexture->Draw(-(rayWidth / 2), 0);
  ray.effects.DrawAll();
  Render::device.PopAlpha();
  Render::device.SetBlendMode(RenderDevice::BLEND_NORMAL);
  Render::device.PopMatrix();
}
