// CompressorControl: the tank's air compressor, a comfort device with steady bubbles, a work sound and a fading-in purchase.
#pragma once

#include "core/Point.h"
#include "core/UsingPointer.h"
#include "game/aquarium/BaseComfortControl.h"
#include "game/aquarium/PurchaseFlare.h"
#include "graphics/ParticleEffect.h"
#include "graphics/Texture.h"

// Adds to the device the children "textures" ("usual", "upgraded": texture ids) and "upgradedPosition"
// ("x", "y": where the upgrade picture stands on the screen; the control's position is not added). A
// bought compressor runs "Compressor" with its usual picture and loops "compressor_work"; an upgraded one
// also runs "UpgradedCompressor" with the upgrade picture. After a player change the steady effects are
// rebuilt already in full flow, without a fade-in; before it, and at destruction, they go at once and
// the sound stops. Nothing is drawn before the purchase.
class CompressorControl : public BaseComfortControl {
 public:
  CompressorControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
  ~CompressorControl() noexcept(false) override;

  void Draw() override;
  // Advances the purchase flares; the effects are advanced by the effect observer.
  void Update(float dt) override;

  void OnBuy() override;
  void OnUpgrade() override;
  void BeforePlayerChange() override;
  void AfterPlayerChange() override;

  const ParticleEffectList& GetUsualEffects() const { return _usualEffects; }
  const ParticleEffectList& GetUpgradeEffects() const { return _upgradeEffects; }

  static constexpr const char* WORK_SOUND = "compressor_work";

 private:
  void DrawUsual();
  void DrawUpgrade();
  // Starts the effect in the list and runs it ahead.
  static ParticleEffect* StartRunning(ParticleEffectList& list, const char* name);

  ParticleEffectList _usualEffects;
  ParticleEffectList _upgradeEffects;
  Point _upgradedPosition;             // screen position of the upgrade picture
  UsingPointer<Texture> _textures[2];  // [0] usual, [1] upgraded
  PurchaseFlare _buyFlare;
  PurchaseFlare _upgradeFlare;
};
