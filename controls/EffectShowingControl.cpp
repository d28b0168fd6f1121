// EffectShowingControl: preparing the effect, the two messages and drawing at the control.
#include "controls/EffectShowingControl.h"

#include "app/SoundSystem.h"
#include "controls/EffectDrawing.h"
#include "core/AssertionFailed.h"

// Runs one particle effect on command. The constructor starts it and pauses it at once, so "start"
// only has to resume it, while "restart" discards it and starts another by the stored name.
EffectShowingControl::EffectShowingControl(WeakObjectSmartPointer<Control> parent,
                                           WeakObjectSmartPointer<XmlElement> xe)
    : MouseTransparentControl(parent, xe), MessageReceiver(xe), _isStarted(false) {
  _effectName = xe->GetRequiredChild("effect")->GetStringAttribute("name");
  _effects.StartEffect(_effectName);
  _effects.PauseAll();
  _soundId = xe->GetStringAttributeOrDef("soundId", "none");
}

void EffectShowingControl::AcceptMessage(const std::string& message) {
  if (message == "start") {
    Assert(!_isStarted);
    _isStarted = true;
    _effects.ResumeAll();
    PlaySound();
  } else if (message == "restart") {
    // Killed first, so that the old copy, paused or running, does not play beside the new one.
    _effects.KillAll();
    _effects.StartEffect(_effectName);
    // A restart counts as the start, so a later "start" fails its assertion.
    _isStarted = true;
    PlaySound();
  } else {
    MessageReceiver::AcceptMessage(message);
  }
}

void EffectShowingControl::PlaySound() {
  if (_soundId != "none") {
    Sound::soundSystem.PlaySampleEx(_soundId, Sound::SoundSystemImpl::DEFAULT_PAN, false);
  }
}

void EffectShowingControl::Draw() { DrawEffectsAt(_effects, GetAbsolutePosition()); }
