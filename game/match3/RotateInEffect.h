// RotateInEffect: a text that spins and shrinks into place while it fades in.
#pragma once

#include <algorithm>
#include <string>

#include "core/FPoint.h"
#include "graphics/EffectCollection.h"

// Starts at two and a half turns and the start scale, and is upright at scale 1 when its time has
// run; its alpha is full after the alpha time. It stays in place: it never reports finished.
class RotateInEffect : public EffectBase {
 public:
  RotateInEffect(const FPoint& position, const std::string& text, float startScale, const std::string& font,
                 float time, float alphaTime);

  void Draw() override;
  void Update(float dt) override;
  // Holds the clock at the time once it has run; never true.
  bool IsFinished() override;

  // As drawn: the clock is held at the time.
  float Share() const { return std::min(_elapsed, _time) / _time; }
  // Degrees about the screen normal.
  float ShownAngle() const { return (1.0f - Share()) * (1.0f - Share()) * 900.0f; }
  float ShownScale() const { return _startScale + (1.0f - _startScale) * Share(); }
  float ShownAlpha() const;
  // Beyond the time only until the next IsFinished or Draw.
  float GetElapsed() const { return _elapsed; }

 private:
  std::string _font;
  float _time;
  float _elapsed;
  float _alphaTime;
  float _startScale;
  std::string _text;
  FPoint _position;
};
