// PurchaseFlare: the flare timer and its alphas, running an effect ahead, and drawing a look through the flares.
#include "game/aquarium/PurchaseFlare.h"

#include "app/RenderDevice.h"
#include "graphics/ParticleEffect.h"

// Turns the progress of a one-shot flare into alphas and draws a device's look through them. The
// flare exists only after Start, and GetShare and both alphas read it unchecked, so
// DrawPurchaseLooks asks IsFlaring before using them. Each look is drawn by the caller's
// LookDrawer inside a matched push and pop of the alpha.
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

namespace {

void DrawUnder(float alpha, bool upgraded, const LookDrawer& drawLook) {
  Render::device.PushAlpha(alpha);
  drawLook(upgraded);
  Render::device.PopAlpha();
}

// The blend mode goes back to normal, not to whatever was set before, so a caller drawing in
// another mode must set it again.
void DrawFlash(const PurchaseFlare& flare, bool upgraded, const LookDrawer& drawLook) {
  Render::device.SetBlendMode(RenderDevice::BLEND_ADDITIVE);
  DrawUnder(flare.FlashAlpha(), upgraded, drawLook);
  Render::device.SetBlendMode(RenderDevice::BLEND_NORMAL);
}

}  // namespace

void StartEffectAt(ParticleEffectList& list, const std::string& name, const Point& at) {
  ParticleEffect* effect = list.StartEffect(name);
  effect->positionX = static_cast<float>(at.x);
  effect->positionY = static_cast<float>(at.y);
  effect->Reset();
}

void PushTranslation(const Point& at) {
  Render::device.PushMatrix();
  Render::device.Translate(static_cast<float>(at.x), static_cast<float>(at.y), 0.0f);
}

bool DrawPurchaseLooks(const PurchaseFlare& buyFlare, const PurchaseFlare& upgradeFlare, bool isUpgraded,
                       const LookDrawer& drawLook) {
  // The buy flare hides a running upgrade flare. At share 0.25 the usual look is drawn at alpha
  // 0.5, then again additively at 0.75.
  if (buyFlare.IsFlaring()) {
    DrawUnder(buyFlare.FadeInAlpha(), false, drawLook);
    DrawFlash(buyFlare, false, drawLook);
    return false;
  }
  if (upgradeFlare.IsFlaring()) {
    // From the half on, the old look's alpha would be 0, so its draw is skipped.
    if (upgradeFlare.GetShare() < 0.5f) {
      DrawUnder(1.0f - upgradeFlare.FadeInAlpha(), false, drawLook);
    }
    DrawUnder(upgradeFlare.FadeInAlpha(), true, drawLook);
    DrawFlash(upgradeFlare, true, drawLook);
    return true;
  }
  drawLook(isUpgraded);
  return isUpgraded;
}

void PreRun(ParticleEffect* effect) {
  // The accumulator is a float on purpose: twenty additions of 0.1 pass 2.0 exactly at the twentieth.
  for (float time = 0.0f; time < 2.0f; time += 0.1f) {
    effect->Update(0.1f);
  }
}

}  // namespace comfort
