// The vanishing piece, the piece waiting for the bolt and the fading paint level.
#include "game/match3/PieceEffects.h"

#include <algorithm>

#include "app/RenderDevice.h"
#include "core/Color.h"
#include "core/Math.h"
#include "graphics/ResourceManager.h"

// Dereferences the look unchecked, so callers rule out null first. The halves are whole pixels: a
// frame 41 wide is drawn from x = -20.
void DrawLookCentred(const ObjectSmartPointer<AnimationService>& look, bool silhouette) {
  UsingPointer<Texture> frame = look->_animation->GetFrame(look->_currentFrame);
  Rect rect = frame->GetRectangle();
  int x = -(rect.width / 2);
  int y = -(rect.height / 2);
  if (silhouette) {
    frame->DrawSilhouette(x, y);
  } else {
    frame->Draw(x, y);
  }
}

namespace {

ObjectSmartPointer<AnimationService> CopyOf(const ObjectSmartPointer<AnimationService>& look) {
  // Null has to be caught before the copy below dereferences it; the effect then keeps a null
  // look, which its Draw tests for.
  if (look == NULL) {
    return ObjectSmartPointer<AnimationService>();
  }
  return ObjectSmartPointer<AnimationService>(new AnimationService(*look.operator->()));
}

// Draws between a switch to additive blending and the return to the normal blending of the frame.
template <class Drawing>
void DrawAdditive(Drawing drawing) {
  // The mode set before is not restored, normal is simply set, so these calls must not be nested.
  Render::device.SetBlendMode(RenderDevice::BLEND_ADDITIVE);
  drawing();
  Render::device.SetBlendMode(RenderDevice::BLEND_NORMAL);
}

}  // namespace

bool PieceEffectBase::CountDown(float dt) {
  if (IsFinished()) {
    return false;
  }
  // The last step may pass zero: 0.01 left and a dt of 0.016 leave -0.006 and still answer true.
  // The draws test IsFinished first, so they never see a negative share.
  _timeLeft -= dt;
  return true;
}

void PieceEffectBase::PushPlacement() const {
  Render::device.PushMatrix();
  Render::device.Translate(_x, _y, 0.0f);
}

HidePieceEffect::HidePieceEffect(float x, float y, ObjectSmartPointer<AnimationService> look, float duration)
    : PieceEffectBase(x, y, duration), _look(CopyOf(look)), _duration(duration) {
  // The keys stand in order of p, which falls from 1 to 0 as time runs out, so the effect plays
  // them from last to first.
  for (float key : {0.3f, 1.0f, 1.1f, 1.0f}) {
    _scale.addKey(key);
  }
  for (float key : {0.0f, 0.5f, 0.0f}) {
    _flash.addKey(key);
  }
  _scale.CalculateGradient(false);
  _flash.CalculateGradient(false);
}

float HidePieceEffect::FlashAlpha(float p) const {
  if (p <= 0.34f) {
    return 0.0f;
  }
  // Stretches p from 0.34..1 to 0..1: p = 0.67 gives 0.5, the middle of the flash. The clamp keeps
  // the alpha valid whatever the spline returns.
  return math::clamp01(_flash.getGlobalFrame((p - 0.34f) / 0.66f));
}

float HidePieceEffect::ScaleAt(float p) const { return _scale.getGlobalFrame(p); }

void HidePieceEffect::Update(float dt) {
  // CountDown stands first so that an effect without a look still runs out and finishes.
  if (CountDown(dt) && _look != NULL && dt > 0.0f) {
    _look->Update(dt);
  }
}

void HidePieceEffect::Draw() {
  if (IsFinished() || _look == NULL) {
    return;
  }
  RenderDevice& device = Render::device;
  float p = _timeLeft / _duration;
  PushPlacement();
  device.Scale(ScaleAt(p));
  if (p > 0.34f) {
    DrawLookCentred(_look, false);
    device.PushAlpha(FlashAlpha(p));
    device.PushColor(Color(255, 255, 255));
    DrawAdditive([this] { DrawLookCentred(_look, true); });
    device.PopColor();
    device.PopAlpha();
  } else {
    // The fade starts from full alpha at p = 0.34, so the picture does not jump between branches;
    // p = 0.17 gives 0.5.
    device.PushAlpha(math::clamp01(p / 0.34f));
    DrawLookCentred(_look, false);
    device.PopAlpha();
  }
  device.PopMatrix();
}

SplashRemoverEffect::SplashRemoverEffect(float x, float y, ObjectSmartPointer<AnimationService> look, float delay)
    : PieceEffectBase(x, y, delay), _look(CopyOf(look)) {}

// Only the time moves on; the copied look stays on the frame it had.
void SplashRemoverEffect::Update(float dt) { CountDown(dt); }

void SplashRemoverEffect::Draw() {
  if (IsFinished() || _look == NULL) {
    return;
  }
  PushPlacement();
  DrawLookCentred(_look, false);
  Render::device.PopMatrix();
}

ClearPieceEffect::ClearPieceEffect(float x, float y, const std::string& paintTextureId,
                                   const std::string& glowTextureId, float duration)
    : PieceEffectBase(x, y, duration),
      _paint(Core::resourceManager.GetTexture(paintTextureId)),
      _glow(Core::resourceManager.GetTexture(glowTextureId)),
      _duration(duration) {}

void ClearPieceEffect::Update(float dt) { CountDown(dt); }

void ClearPieceEffect::Draw() {
  if (IsFinished()) {
    return;
  }
  RenderDevice& device = Render::device;
  // No division by zero: a duration of 0 or less has already returned as finished.
  float p = _timeLeft / _duration;
  // 0 at both ends of the life, 0.25 at its middle.
  float swell = 0.25f - (p - 0.5f) * (p - 0.5f);
  PushPlacement();
  device.Scale(1.0f + swell);
  Rect paint = _paint->GetRectangle();
  device.PushAlpha(math::clamp01(p));
  _paint->Draw(-(paint.width / 2), -(paint.height / 2));
  device.PopAlpha();
  Rect glow = _glow->GetRectangle();
  // Four times the swell spans 0 to 1: p = 0.25 gives a swell of 0.1875, so alpha 0.75 at scale
  // 1.1875.
  device.PushAlpha(math::clamp01(4.0f * swell));
  DrawAdditive([&] { _glow->Draw(-(glow.width / 2), -(glow.height / 2)); });
  device.PopAlpha();
  device.PopMatrix();
}
