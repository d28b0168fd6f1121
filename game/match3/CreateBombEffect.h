// CreateBombEffect: the particle burst where a bonus chip is made.
#pragma once

#include "graphics/EffectCollection.h"
#include "graphics/ParticleEffect.h"

// Starts the particle effect "CreateBonusEffect" at once; the global observer advances it, so the
// effect's own update does nothing. Finished when the burst has run out.
class CreateBombEffect : public EffectBase {
 public:
  // Screen pixels, y up.
  CreateBombEffect(int x, int y);

  void Draw() override;
  void Update(float) override {}
  bool IsFinished() override { return _effects.GetEffects().empty(); }

 private:
  ParticleEffectList _effects;
};
