// FireWorkControl: bursts of a named particle effect at random points of a rectangle, at random intervals.
#pragma once

#include <string>

#include "graphics/ParticleEffect.h"
#include "gui/Control.h"

// The rectangle starts at the control's position inside its parent and is width x heigth pixels;
// bursts are drawn relative to the parent. The first burst fires on the first update; each later
// one after minPause to maxPause seconds, with the sound played once per burst. Random shares
// come from the engine's generator.
class FireWorkControl : public MouseTransparentControl {
 public:
  FireWorkControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void Draw() override;
  void Update(float dt) override;

  const ParticleEffectList& GetEffects() const { return _effects; }
  float GetCountdown() const { return _countdown; }

 private:
  ParticleEffectList _effects;
  std::string _effectName;
  int _width;  // pixels
  int _height;
  float _minPause;  // seconds
  float _maxPause;
  float _countdown;  // seconds to the next burst; below 0 fires it
  std::string _soundId;
};
