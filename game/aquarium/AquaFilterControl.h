// AquaFilterControl: the tank's air filter, a comfort device with a turning fan, bubbles and cross-fading purchases.
#pragma once

#include <vector>

#include "core/Point.h"
#include "core/UsingPointer.h"
#include "game/aquarium/BaseComfortControl.h"
#include "game/aquarium/PurchaseFlare.h"
#include "graphics/ParticleEffect.h"
#include "graphics/Texture.h"

// Adds to the device the children "option" ("showTime", "upgradeTime": flare lives in seconds, 0.01 to
// 3600; "angleSpeed": degrees per second, -36000 to 36000), "usual" and "upgraded" ("base", "fan",
// "layer": texture ids; "fanX", "fanY", "layerX", "layerY", -16384 to 16384), "upgradedPosition" ("x", "y") and "EffPoint" ("x", "y"), all
// relative to the control. The usual parts stand at (0, 0), the fan offset and the layer offset; the
// upgraded ones at the upgraded position plus the same kind of offsets. A bought filter runs
// "FilterBubbles" behind itself and loops "filter_work"; "BuyFilter" and "UpgradeFilter" start at the
// effect point and are left running over a player change. The fan turns all the time, bought or not.
class AquaFilterControl : public BaseComfortControl {
 public:
  AquaFilterControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
  ~AquaFilterControl() noexcept(false) override;

  void Draw() override;
  // Advances the purchase flares and turns the fan.
  void Update(float dt) override;

  void OnBuy() override;
  void OnUpgrade() override;
  void BeforePlayerChange() override;
  void AfterPlayerChange() override;

  float GetFanAngle() const { return _fanAngle; }
  const ParticleEffectList& GetBubbleEffects() const { return _bubbleEffects; }
  const ParticleEffectList& GetPurchaseEffects() const { return _purchaseEffects; }

  static constexpr const char* WORK_SOUND = "filter_work";

 private:
  // One look of the filter: base, fan and layer, in that order.
  struct Part {
    UsingPointer<Texture> texture;
    Point point;
  };
  typedef std::vector<Part> Parts;

  static Parts ReadParts(WeakObjectSmartPointer<XmlElement> xe, const Point& origin);
  // The base and the fan, the fan turned about its centre; the layer is drawn apart.
  void DrawParts(const Parts& parts);
  // Drawn once, over the look that ends on top, at full alpha.
  static void DrawLayer(const Parts& parts);

  float _showTime;     // life of the buy flare, s
  float _upgradeTime;  // life of the upgrade flare, s
  float _angleSpeed;   // degrees per second
  float _fanAngle;     // degrees, never wrapped
  Parts _usualParts;
  Parts _upgradedParts;
  Point _effectPoint;
  PurchaseFlare _buyFlare;
  PurchaseFlare _upgradeFlare;
  ParticleEffectList _bubbleEffects;
  ParticleEffectList _purchaseEffects;
};
