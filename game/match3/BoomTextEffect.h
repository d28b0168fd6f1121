// BoomTextEffect: the counter of a chain of explosions, "Boom x" with the number of bombs and the bonus points below it.
#pragma once

#include <string>

#include "core/SplinePath.h"
#include "graphics/EffectCollection.h"
#include "graphics/KeyframeCurve.h"

// Reads the player's ints "BombCounter" and "MultipleBomb", which must exist, when it is made and at
// every update: a higher bomb count rewrites the first line, grows the text and takes the time run
// back to half the lifetime, so the text stays while the chain goes on; a higher bonus rewrites the
// second line. Screen pixels, y up.
class BoomTextEffect : public EffectBase {
 public:
  // text: the head of the first line, the bomb count follows it. distance: pixels the text rises over
  // its lifetime (seconds). sizeFactor scales the first line.
  BoomTextEffect(float x, float y, const std::string& text, float distance, float lifeTime, float sizeFactor);

  void Draw() override;
  void Update(float dt) override;
  bool IsFinished() override { return _timeRun >= _lifeTime; }

  const std::string& GetFirstLine() const { return _firstLine; }
  const std::string& GetSecondLine() const { return _secondLine; }
  float GetTimeRun() const { return _timeRun; }
  // 0.8 for two bombs, growing by a sixth per bomb up to 1.3 for five and more.
  float GetCounterSize() const { return _counterSize; }
  // The alpha and the first line's scale at the current time run.
  float CurrentAlpha() const;
  float CurrentScale() const;

 private:
  void ReadCounters();

  float _x;
  float _y;
  std::string _head;
  float _distance;
  float _lifeTime;
  float _sizeFactor;
  float _timeRun;
  float _drift;        // pixels risen so far
  int _lastBombCounter;
  int _lastMultipleBomb;
  float _counterSize;
  std::string _firstLine;
  std::string _secondLine;
  SplinePath<float> _alpha;  // 0, 2, 0 over the lifetime
  KeyframeCurve _scale;      // (0, 0.2), (0.5, 0.5), (0.9, 0.5), (1, 0.6)
};
