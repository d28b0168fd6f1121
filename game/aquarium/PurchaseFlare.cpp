// PurchaseFlare: starting and advancing a purchase flare, its alphas, and running an effect ahead.
#include "game/aquarium/PurchaseFlare.h"

#include "graphics/ParticleEffect.h"

void PurchaseFlare::Start(float life) {
  _flare = ObjectSmartPointer<FlarePosition>(new FlarePosition(life, true, 0.0f, 0.0f, 0.0f));
}

void PurchaseFlare::Update(float dt) {
  if (_flare != NULL) {
    _flare->Update(dt);
  }
}

float PurchaseFlare::FadeInAlpha() const {
  const float s = GetShare();
  return s < 0.5f ? 2.0f * s : 1.0f;
}

float PurchaseFlare::FlashAlpha() const {
  const float s = GetShare();
  return 4.0f * s * (1.0f - s);
}

namespace comfort {

void PreRun(ParticleEffect* effect) {
  // The accumulator is a float on purpose: twenty additions of 0.1 pass 2.0 exactly at the twentieth.
  for (float time = 0.0f; time < 2.0f; time += 0.1f) {
    effect->Update(0.1f);
  }
}

}  // namespace comfort
