// SunlightControl and SunlightRay: the comfort device whose light rays fall into the tank from a common point above it.
#pragma once

#include <list>

#include "core/SplinePath.h"
#include "core/UsingPointer.h"
#include "game/aquarium/BaseComfortControl.h"
#include "game/aquarium/PurchaseFlare.h"
#include "graphics/ParticleEffect.h"
#include "graphics/Texture.h"

// One light ray: where its base lies and drifts, how bright and wide it is over its life.
struct SunlightRay {
  float y = 0.0f;               // the base's y, in [minY, current maxY)
  SplinePath<float> xPath;      // the base's x keys, in [minX, maxX)
  SplinePath<float> sizePath;   // scale keys in [1.2, 2.0)
  SplinePath<float> alphaPath;  // 0, 0.75, 0
  float lifetime = 0.0f;        // seconds, 1.5 .. 2.25
  float time = 0.0f;            // seconds since the ray was made
  ParticleEffectList effects;   // "BuySunlight" for a ray made during a purchase
  bool unmirrored = true;       // false draws the ray mirrored about x = 400
};

// Reads, besides the base's children, "rays" ("minAngle", "maxAngle" in degrees, -360 to 360, whose rays
// must meet within 16777216 pixels; "minX" <= "maxX" and "minY", -16384 to 16384), "usual" and "upgraded"
// ("maxCount", 0 to 1000; "maxY", at least "minY" and, upgraded, "minY" + 1), and draws the textures "ray"
// and "hole".
// While bought it keeps up to the current maxCount rays, one new ray per update; each ray leans
// towards the apex, a point computed once from the "rays" values. Rays are neither drawn nor aged
// while the device is not bought.
class SunlightControl : public BaseComfortControl {
 public:
  static constexpr float FLARE_LIFE = 2.0f;
  static constexpr int KEY_COUNT = 3;

  SunlightControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
  ~SunlightControl() noexcept(false) override;

  void Draw() override;
  void Update(float dt) override;
  void OnBuy() override;
  void OnUpgrade() override;
  // Takes the limits of the new player's state and adds one ray at once for a bought device.
  void AfterPlayerChange() override;

  const std::list<SunlightRay>& GetRays() const { return _rays; }
  int GetApexX() const { return _apexX; }
  int GetApexY() const { return _apexY; }
  int GetRayLimit() const { return _rayLimit; }

 private:
  // The apex from the angles and the x range of "rays", which must meet within reach.
  void SetApex(WeakObjectSmartPointer<XmlElement> rays);
  void TakeLimits(bool upgraded);
  // Appends one ray while the list is below the limit.
  void AddRay();
  // The random draws of a ray, in their fixed order.
  void InitRay(SunlightRay& ray, bool flaring);
  void DrawRay(SunlightRay& ray);

  float _minAngle;  // degrees
  float _maxAngle;
  float _minX;
  float _maxX;
  float _minY;
  int _usualMaxCount;
  float _usualMaxY;
  int _upgradedMaxCount;
  float _upgradedMaxY;  // above minY
  int _rayLimit;        // 0 until the state is read
  float _currentMaxY;
  int _apexX;  // the point all rays lean towards
  int _apexY;
  UsingPointer<Texture> _rayTexture;
  UsingPointer<Texture> _holeTexture;
  std::list<SunlightRay> _rays;
  PurchaseFlare _flare;  // none until a purchase; dropped at a player change
};
