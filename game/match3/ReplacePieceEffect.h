// ReplacePieceEffect: a chip flying from one cell to another in an arc while it turns into another chip.
#pragma once

#include "core/ObjectSmartPointer.h"
#include "graphics/AnimationService.h"
#include "graphics/EffectCollection.h"
#include "graphics/FlarePosition.h"
#include "graphics/KeyframeCurve.h"

// The picture waits at its start for a random share of the duration, moves during a second random
// share (the flare), and rests at its end for the rest. While it moves it follows the curves over the
// flare's progress 0..1: x straight, y in an arc 10 pixels over the higher end, a vertical pulse, and
// a turn of 45 degrees at mid-way when both x and y change; the first look fades out as the second
// fades in. Positions are screen pixels of the picture's centre, y up; pictures are 42 pixels.
class ReplacePieceEffect : public EffectBase {
 public:
  // Either look may be null: nothing is shown before (first) or after (second) the move. duration in
  // seconds; startShare: the least share of it that the picture waits, below 0.4.
  ReplacePieceEffect(float fromX, float fromY, float toX, float toY, ObjectSmartPointer<AnimationService> firstLook,
                     ObjectSmartPointer<AnimationService> secondLook, float duration, float startShare);

  void Draw() override;
  void Update(float dt) override;
  bool IsFinished() override { return _remaining <= 0.0f; }

  float _remaining;  // seconds
  ObjectSmartPointer<AnimationService> _firstLook;
  ObjectSmartPointer<AnimationService> _secondLook;
  KeyframeCurve _x;
  KeyframeCurve _y;
  KeyframeCurve _scale;
  KeyframeCurve _angle;  // degrees
  ObjectSmartPointer<FlarePosition> _flare;

 private:
  // Draws the look at the origin at the alpha.
  void DrawLookAt(const ObjectSmartPointer<AnimationService>& look, float alpha);
};
