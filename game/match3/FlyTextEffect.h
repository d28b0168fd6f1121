// FlyTextEffect: a text that pops up at a point and flies along a curve into its place, turning and shrinking.
#pragma once

#include <string>

#include "core/FPoint.h"
#include "core/SplinePath.h"
#include "graphics/EffectCollection.h"
#include "graphics/KeyframeCurve.h"
#include "graphics/ParticleEffect.h"

// During the delay the text pulses in place (1.1 and then 1.5 times its start scale); then it flies
// to the end point, turning two full turns backwards over the last 65 % of its time and ending at
// scale 1. It stays there: it never reports finished. Without the fast flag it plays "popup" and
// shows "FromHere" where it starts, and leaves an "EffectWay" trail while it flies.
class FlyTextEffect : public EffectBase {
 public:
  FlyTextEffect(const FPoint& startPoint, const FPoint& endPoint, const std::string& text, float scale,
                const std::string& font, float time, float delay, bool fast);

  void Draw() override;
  void Update(float dt) override;
  // Holds the clock at 0 once the time has run out; never true.
  bool IsFinished() override;

  // The share of the whole time that drives scale, alpha and angle; as drawn, with the clock held at 0.
  float CurveShare() const { return 1.0f - ShownTimeLeft() / _time; }
  float ShownTimeLeft() const { return _timeLeft < 0.0f ? 0.0f : _timeLeft; }
  // 0 during the delay, then up to 1 along the path.
  float PathShare() const;
  bool IsFlying() const { return _time - _timeLeft > _delay; }
  FPoint ShownPosition() const { return _path.getGlobalFrame(PathShare()); }
  float ShownScale() const { return _scale.GetValue(CurveShare()); }
  float ShownAlpha() const { return _alpha.GetValue(CurveShare()); }
  float ShownAngle() const { return _angle.GetValue(CurveShare()); }
  float GetTimeLeft() const { return _timeLeft; }
  const ParticleEffectList& GetParticles() const { return _particles; }

 private:
  std::string _text;
  std::string _font;
  float _time;
  float _timeLeft;
  KeyframeCurve _scale;
  KeyframeCurve _alpha;
  KeyframeCurve _angle;  // degrees
  SplinePath<FPoint> _path;
  float _delay;
  ParticleEffectList _particles;
  ParticleEffect* _trail;  // owned by the list; null when none runs
  bool _trailStarted;
  bool _fast;
};
