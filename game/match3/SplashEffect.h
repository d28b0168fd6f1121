// SplashEffect: the lightning's bolt running along the cells it clears, and the times at which it reaches each of them.
#pragma once

#include <vector>

#include "core/FPoint.h"
#include "core/UsingPointer.h"
#include "graphics/EffectCollection.h"
#include "graphics/Texture.h"

// The bolt visits its targets in the order of their angle around their centroid, turning one way or
// the other at random, and runs at SPEED pixels a second scaled by the time factor. Its lit band is
// SPEED pixels long: the "splash_remover" texture (which must wrap) drawn additively along the path,
// with a flickering texture offset and a "splash_dot" spark at each end of the band. The sample
// "lighting_run" plays from the start; destroying the effect stops it. Screen pixels, y up.
class SplashEffect : public EffectBase {
 public:
  static constexpr float SPEED = 1000.0f;
  static constexpr float FLICKER_PERIOD = 0.04f;  // seconds between two texture offsets
  static constexpr float LEAST_TIME = 0.2f;       // seconds

  // Reorders targets into visiting order and fills arrivalTimes with the second at which the front
  // reaches each of them, and one more entry, the whole duration. timeFactor: the field passes 0.4.
  SplashEffect(float timeFactor, std::vector<FPoint>& targets, std::vector<float>& arrivalTimes);
  ~SplashEffect() noexcept(false) override;

  void Draw() override;
  void Update(float dt) override;
  bool IsFinished() override { return _remainingTime <= 0.0f; }

  const std::vector<FPoint>& GetPath() const { return _path; }
  float GetPathLength() const { return _pathLength; }
  float GetTotalTime() const { return _totalTime; }
  float GetFront() const { return _front; }

 private:
  void DrawSegment(size_t k, float segmentStart, float bandStart, float bandEnd);

  float _flickerTimer;
  UsingPointer<Texture> _bolt;
  UsingPointer<Texture> _dot;
  std::vector<FPoint> _path;
  float _phase;  // texture offset, 0..0.999
  float _totalTime;
  float _remainingTime;
  float _front;  // pixels along the path
  float _pathLength;
};
