// HidePieceEffect, SplashRemoverEffect and ClearPieceEffect: a cleared piece vanishing, a struck piece waiting for the bolt, a paint level fading.
#pragma once

#include <string>

#include "core/ObjectSmartPointer.h"
#include "core/SplinePath.h"
#include "core/UsingPointer.h"
#include "graphics/AnimationService.h"
#include "graphics/EffectCollection.h"
#include "graphics/Texture.h"

// Positions are screen pixels of the picture's centre, y up. A look given to an effect is copied, so
// the cell's piece may take another look meanwhile; a null look draws nothing.

// What the three effects share: the place they stand and a time that runs out.
class PieceEffectBase : public EffectBase {
 public:
  bool IsFinished() override { return _timeLeft <= 0.0f; }

 protected:
  // time in seconds; 0 or less is finished at once.
  PieceEffectBase(float x, float y, float time) : _x(x), _y(y), _timeLeft(time) {}
  // Counts the time down by dt unless it has run out; whether it had not.
  bool CountDown(float dt);
  // Pushes a world matrix moved to the effect's place; the caller pops it.
  void PushPlacement() const;

  float _x;
  float _y;
  float _timeLeft;  // seconds
};

// The piece swells to 1.1 and shrinks to 0.3 over its duration; through the first 66 % a white
// silhouette flashes over it additively, through the last 34 % it fades out.
class HidePieceEffect : public PieceEffectBase {
 public:
  // duration in seconds; 0 or less is finished at once.
  HidePieceEffect(float x, float y, ObjectSmartPointer<AnimationService> look, float duration);

  void Draw() override;
  void Update(float dt) override;

  // The share of the flash at p = time left ÷ duration, 0 outside the flash; and the scale there.
  float FlashAlpha(float p) const;
  float ScaleAt(float p) const;

 private:
  ObjectSmartPointer<AnimationService> _look;
  float _duration;
  SplinePath<float> _scale;  // 0.3, 1.0, 1.1, 1.0 over p from 0 to 1
  SplinePath<float> _flash;  // 0, 0.5, 0
};

// The struck piece, unchanged, until the bolt reaches it after the delay.
class SplashRemoverEffect : public PieceEffectBase {
 public:
  // delay in seconds; 0 or less is finished at once and never drawn.
  SplashRemoverEffect(float x, float y, ObjectSmartPointer<AnimationService> look, float delay);

  void Draw() override;
  void Update(float dt) override;

 private:
  ObjectSmartPointer<AnimationService> _look;
};

// A paint level leaving its cell: the paint texture fades out while the picture swells to 1.25 and
// back, and the glow texture flares additively, brightest at mid-time.
class ClearPieceEffect : public PieceEffectBase {
 public:
  // Texture ids of the resource manager; duration in seconds, 0 or less is finished at once.
  ClearPieceEffect(float x, float y, const std::string& paintTextureId, const std::string& glowTextureId,
                   float duration);

  void Draw() override;
  void Update(float dt) override;

 private:
  UsingPointer<Texture> _paint;
  UsingPointer<Texture> _glow;
  float _duration;
};

// Draws the look's current frame centred on the current origin.
void DrawLookCentred(const ObjectSmartPointer<AnimationService>& look, bool silhouette);
