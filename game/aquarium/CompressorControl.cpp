// CompressorControl: reading the pictures, the running effects and sound per player, the purchase looks and drawing.
#include "game/aquarium/CompressorControl.h"

#include "app/Controllers.h"
#include "app/RenderDevice.h"
#include "app/SoundSystem.h"
#include "core/AssertionFailed.h"
#include "graphics/ResourceManager.h"

// Keeps a device's pictures, particle effects and looping sound in step with what the current
// player owns. The constructor loads both textures, then builds the running state through
// AfterPlayerChange, the same path a player switch takes. BeforePlayerChange tears that state down
// and has to run first, while the ownership flag still belongs to the outgoing player. OnBuy and
// OnUpgrade add to the running state and start a flare, which Draw reads to fade the new picture
// in.
CompressorControl::CompressorControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : BaseComfortControl(parent, xe) {
  WeakObjectSmartPointer<XmlElement> textures = xe->GetRequiredChild("textures");
  _textures[0] = Core::resourceManager.GetTexture(textures->GetStringAttribute("usual"));
  _textures[1] = Core::resourceManager.GetTexture(textures->GetStringAttribute("upgraded"));
  WeakObjectSmartPointer<XmlElement> upgraded = xe->GetRequiredChild("upgradedPosition");
  _upgradedPosition = upgraded->GetPoint();
  CompressorControl::AfterPlayerChange();
}

CompressorControl::~CompressorControl() noexcept(false) { BeforeDestruction(); }

ParticleEffect* CompressorControl::StartRunning(ParticleEffectList& list, const char* name) {
  ParticleEffect* effect = list.StartEffect(name);
  comfort::PreRun(effect);
  return effect;
}

void CompressorControl::AfterPlayerChange() {
  BaseComfortControl::AfterPlayerChange();
  // The base has checked the stored state: a device not bought stores "None".
  if (!_isBought) {
    return;
  }
  StartRunning(_usualEffects, "Compressor");
  if (_upgrade == 1) {
    StartRunning(_upgradeEffects, "UpgradedCompressor");
  }
  Sound::soundSystem.PlaySampleEx(WORK_SOUND, Sound::SoundSystemImpl::DEFAULT_PAN, true);
}

void CompressorControl::BeforePlayerChange() {
  // The loop is started only for a bought device, so the flag tells whether there is one to stop.
  if (_isBought) {
    Sound::soundSystem.StopSample(WORK_SOUND);
  }
  _usualEffects.KillAll();
  _upgradeEffects.KillAll();
  // The killed effects go now, not at the next frame of the new player's screen.
  Core::controllerManager.Update(0.0f);
}

void CompressorControl::OnBuy() {
  BaseComfortControl::OnBuy();
  ParticleEffect* steady = _usualEffects.StartEffect("Compressor");
  ParticleEffect* burst = _usualEffects.StartEffect("CompressorBuy");
  // The offset is set before Reset and the run ahead, and is relative to the control because
  // DrawUsual draws this list under its translation.
  burst->positionX = 50.0f;
  burst->positionY = 20.0f;
  burst->Reset();
  comfort::PreRun(steady);
  comfort::PreRun(burst);
  _buyFlare.Start(2.0f);
  Sound::soundSystem.PlaySampleEx(WORK_SOUND, Sound::SoundSystemImpl::DEFAULT_PAN, true);
}

void CompressorControl::OnUpgrade() {
  BaseComfortControl::OnUpgrade();
  StartRunning(_upgradeEffects, "UpgradedCompressor");
  // AfterPlayerChange does not start this effect, so it accompanies the upgrade itself and does
  // not come back after a player switch.
  StartRunning(_upgradeEffects, "CompressorUpgrade");
  _upgradeFlare.Start(2.0f);
}

void CompressorControl::Update(float dt) {
  _buyFlare.Update(dt);
  _upgradeFlare.Update(dt);
}

void CompressorControl::DrawUsual() {
  comfort::PushTranslation(GetAbsolutePosition());
  _textures[0]->Draw(0, 0);
  _usualEffects.DrawAll();
  Render::device.PopMatrix();
}

void CompressorControl::DrawUpgrade() {
  comfort::PushTranslation(_upgradedPosition);
  _textures[1]->Draw(0, 0);
  _upgradeEffects.DrawAll();
  Render::device.PopMatrix();
}

void CompressorControl::Draw() {
  if (!_isBought) {
    return;
  }
  // The purchase flare takes precedence: if an upgrade comes 0.5 s into it, the upgrade picture
  // stays hidden for about 1.5 s more, then appears at the alpha its own flare has reached.
  if (_buyFlare.IsFlaring()) {
    Render::device.PushAlpha(_buyFlare.FadeInAlpha());
    DrawUsual();
    Render::device.PopAlpha();
  } else if (_upgradeFlare.IsFlaring()) {
    DrawUsual();
    Render::device.PushAlpha(_upgradeFlare.FadeInAlpha());
    DrawUpgrade();
    Render::device.PopAlpha();
  } else {
    DrawUsual();
    if (_upgrade == 1) {
      DrawUpgrade();
    }
  }
}
