// PurchaseFlare: the one-shot timer of a comfort device's purchase look, with its fade-in and flash alphas.
#pragma once

#include "core/ObjectSmartPointer.h"
#include "graphics/FlarePosition.h"

class ParticleEffect;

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

// The device's blending modes of the render device: source alpha over inverse source alpha, and additive.
constexpr int BLEND_NORMAL = 0;
constexpr int BLEND_ADDITIVE = 2;

// Runs a just started effect 2 s ahead in steps of 0.1 s, so that it shows in full flow.
void PreRun(ParticleEffect* effect);

}  // namespace comfort
