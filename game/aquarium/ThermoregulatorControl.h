// ThermoregulatorControl: the comfort device with a quivering red column and, once upgraded, a swinging needle.
#pragma once

#include <vector>

#include "core/Point.h"
#include "core/UsingPointer.h"
#include "game/aquarium/BaseComfortControl.h"
#include "game/aquarium/PurchaseFlare.h"
#include "graphics/ParticleEffect.h"
#include "graphics/Texture.h"
#include "graphics/Wobble.h"

// Reads, besides the base's children, "usual" ("base", "red", "up"; "redX", "redY", "upX", "upY"),
// "upgraded" (the same plus "arr", "arrX", "arrY"), "upgradedPosition" and "EffPoint" ("x", "y").
// Part points are relative to the control, each offset from -16384 to 16384; the upgraded ones are
// offset by "upgradedPosition". The
// effect point is a screen position. Nothing is drawn while the device is not bought; the wobble
// that drives the column and the needle runs all the same.
class ThermoregulatorControl : public BaseComfortControl {
 public:
  static constexpr float BUY_FLARE_LIFE = 2.0f;
  static constexpr float UPGRADE_FLARE_LIFE = 4.0f;
  // The wobble runs slower than its own speed range says.
  static constexpr float WOBBLE_RATE = 0.52f;

  // One picture of a part set and where it lies.
  struct Part {
    UsingPointer<Texture> texture;
    Point point;
  };

  ThermoregulatorControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
  ~ThermoregulatorControl() noexcept(false) override;

  void Draw() override;
  void Update(float dt) override;
  void OnBuy() override;
  void OnUpgrade() override;

  const Wobble& GetWobble() const { return _wobble; }
  const ParticleEffectList& GetEffects() const { return _effects; }

 private:
  // The places in a set of parts of the red column ("red", after "base") and, in the upgraded set
  // only, of the needle ("arr").
  static constexpr size_t RED = 1;
  static constexpr size_t ARR = 3;

  void DrawParts(const std::vector<Part>& parts);

  std::vector<Part> _usualParts;     // base, red, up
  std::vector<Part> _upgradedParts;  // base, red, up, arr
  PurchaseFlare _buyFlare;
  PurchaseFlare _upgradeFlare;
  Wobble _wobble;
  Point _effectPoint;
  // Declared last: dropping the control ends its effects first.
  ParticleEffectList _effects;
};
