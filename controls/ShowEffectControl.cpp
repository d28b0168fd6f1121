// ShowEffectControl: starting the effect at the control and drawing it in the parent's coordinates.
#include "controls/ShowEffectControl.h"

#include "controls/EffectDrawing.h"

ShowEffectControl::ShowEffectControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : MouseTransparentControl(parent, xe) {
  ParticleEffect* effect = _effects.StartEffect(xe->GetStringAttribute("effect"));
  effect->positionX = static_cast<float>(_position.x);
  effect->positionY = static_cast<float>(_position.y);
  effect->Reset();
}

void ShowEffectControl::Draw() { DrawEffectsAt(_effects, GetAbsolutePosition() - _position); }
