// EffectShowingControl: one named particle effect, prepared paused, that runs at the control when told to.
#pragma once

#include <string>

#include "graphics/ParticleEffect.h"
#include "gui/Control.h"
#include "gui/MessageReceiver.h"

// "start" (once) resumes the prepared effect; "restart", at any time, ends every running copy and
// runs a fresh one. Both play the sound unless it is "none". The effects' coordinates are relative
// to the control's absolute position; the engine's effect observer advances them.
class EffectShowingControl : public MouseTransparentControl, public MessageReceiver {
 public:
  EffectShowingControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void Draw() override;
  void Update(float) override {}
  void AcceptMessage(const std::string& message) override;

  const ParticleEffectList& GetEffects() const { return _effects; }

 private:
  void PlaySound();

  ParticleEffectList _effects;
  bool _isStarted;
  std::string _effectName;
  std::string _soundId;  // "none" for no sound
};
