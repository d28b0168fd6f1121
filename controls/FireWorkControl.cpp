// FireWorkControl: reading the rectangle and pauses, the burst timer and drawing in the parent's coordinates.
#include "controls/FireWorkControl.h"

#include "app/SoundSystem.h"
#include "controls/EffectDrawing.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "core/Random.h"

namespace {

// A share from 0 to 1, both included.
float RandomShare() { return static_cast<float>(math::RandomNumber()) / static_cast<float>(math::RANDOM_MAX); }

}  // namespace

// _minPause must be read before _maxPause, because it is the lower bound that _maxPause is checked
// against. Members are initialised in the order the class declares them, so that order matters
// too.
FireWorkControl::FireWorkControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : MouseTransparentControl(parent, xe),
      _effectName(xe->GetStringAttribute("effect")),
      _width(ReadAttribute(xe, "width", bounds::PIXELS)),
      _height(ReadAttribute(xe, "heigth", bounds::PIXELS)),
      _minPause(ReadAttribute(xe, "minPause", bounds::DURATION)),
      _maxPause(ReadAttribute(xe, "maxPause", Between(_minPause, "minPause", bounds::MAX_SECONDS))),
      _countdown(0),
      _soundId(xe->GetRequiredChild("sound")->GetStringAttribute("soundId")) {}

// Fires at most one burst per update. The countdown is set anew instead of added to, so time
// beyond its end is dropped and a long update brings no series of bursts.
void FireWorkControl::Update(float dt) {
  _countdown -= dt;
  if (_countdown >= 0) {
    return;
  }
  ParticleEffect* effect = _effects.StartEffect(_effectName);
  // The 0.001 keeps a share of exactly 1 inside the rectangle.
  const int dx = static_cast<int>((static_cast<float>(_width) - 0.001f) * RandomShare());
  // With a height of 100, a share of 0.5 gives 49 and a share of 1 gives 99, since the cast cuts
  // off the fraction.
  const int dy = static_cast<int>((static_cast<float>(_height) - 0.001f) * RandomShare());
  effect->positionX = static_cast<float>(_position.x + dx);
  effect->positionY = static_cast<float>(_position.y + dy);
  effect->Reset();
  // Pauses of 2 and 5 seconds with a share of 0.5 give 3.4995. Equal pauses give a value up to
  // 0.001 below them.
  _countdown = _minPause + (_maxPause - _minPause - 0.001f) * RandomShare();
  Sound::soundSystem.PlaySampleEx(_soundId, Sound::SoundSystemImpl::DEFAULT_PAN, false);
}

// The bursts' positions already include _position, so it is taken off here; otherwise it would
// count twice.
void FireWorkControl::Draw() { DrawEffectsAt(_effects, GetAbsolutePosition() - _position); }
