// The bonus chip's particle burst.
#include "game/match3/CreateBombEffect.h"

CreateBombEffect::CreateBombEffect(int x, int y) {
  // The returned pointer serves only this setup and is not kept; later the burst is reached
  // through _effects alone.
  ParticleEffect* burst = _effects.StartEffect("CreateBonusEffect");
  burst->positionX = static_cast<float>(x);
  burst->positionY = static_cast<float>(y);
  burst->Reset();
}

void CreateBombEffect::Draw() {
  if (!IsFinished()) {
    _effects.DrawAll();
  }
}
