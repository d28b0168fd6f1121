// PurchaseFlare: the one-shot timer of a comfort device's purchase look, with its fade-in and flash alphas.
#pragma once

#include <functional>
#include <string>

#include "app/RenderDevice.h"
#include "core/ObjectSmartPointer.h"
#include "core/Point.h"
#include "graphics/FlarePosition.h"

class ParticleEffect;
class ParticleEffectList;

// None until started; once started it stays and simply stops flaring when its life has run out. The
// share s rises from 0 to 1 over the flare.
class PurchaseFlare {
 public:
  // A once-only flare of life seconds (> 0, checked at the first update), starting at once.
  void Start(float life);
  void Update(float dt);
  bool IsFlaring() const { return _flare != NULL && _flare->IsFlaring(); }
  float GetShare() const { return _flare->GetFlareProgress(); }
  // 2s over the first half of the flare, then 1.
  float FadeInAlpha() const;
  // 4s(1 - s): the additive flash that peaks at mid-time.
  float FlashAlpha() const;

 private:
  ObjectSmartPointer<FlarePosition> _flare;
};

namespace comfort {

// Runs a just started effect 2 s ahead in steps of 0.1 s, so that it shows in full flow.
void PreRun(ParticleEffect* effect);

// Starts the effect in the list with its origin at the screen point at, from its beginning.
void StartEffectAt(ParticleEffectList& list, const std::string& name, const Point& at);

// Pushes a world matrix moved to the screen point at; the caller pops it.
void PushTranslation(const Point& at);

// Draws one look of a device, the upgraded one or the usual one, at the alpha and blending it is given.
using LookDrawer = std::function<void(bool upgraded)>;

// Draws a device's look through its purchase flares: under the buy flare the usual look fades in
// and flashes; under the upgrade flare the usual look fades out over the first half while the
// upgraded look fades in and flashes; otherwise the look of isUpgraded, plainly. Returns whether the
// look drawn last is the upgraded one.
bool DrawPurchaseLooks(const PurchaseFlare& buyFlare, const PurchaseFlare& upgradeFlare, bool isUpgraded,
                       const LookDrawer& drawLook);

}  // namespace comfort
