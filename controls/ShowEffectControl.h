// ShowEffectControl: a named particle effect started where the control is built.
#pragma once

#include "graphics/ParticleEffect.h"
#include "gui/Control.h"

// The effect starts at the control's position inside its parent and is drawn relative to the
// parent, so moving the parent moves it; the engine's effect observer advances it.
class ShowEffectControl : public MouseTransparentControl {
 public:
  ShowEffectControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void Draw() override;
  void Update(float) override {}

  const ParticleEffectList& GetEffects() const { return _effects; }

 private:
  ParticleEffectList _effects;
};
