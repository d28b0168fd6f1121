// The chip that flies to another cell while it changes its look.
#include "game/match3/ReplacePieceEffect.h"

#include <algorithm>

#include "app/RenderDevice.h"
#include "core/Random.h"
#include "game/match3/RifPiece.h"

namespace {

float RandomShare() { return static_cast<float>(math::RandomNumber()) / static_cast<float>(math::RANDOM_MAX); }

}  // namespace

ReplacePieceEffect::ReplacePieceEffect(float fromX, float fromY, float toX, float toY,
                                       ObjectSmartPointer<AnimationService> firstLook,
                                       ObjectSmartPointer<AnimationService> secondLook, float duration,
                                       float startShare)
    : _remaining(duration), _firstLook(firstLook), _secondLook(secondLook) {
  // Shares of the duration: the wait stays below 0.4 and the move below 0.6, so some rest is left.
  // With startShare 0.1 and both draws 0.5, the wait is 0.2495, the move 0.4245 and the rest
  // 0.326.
  float wait = startShare + RandomShare() * (0.4f - startShare - 0.001f);
  float move = 0.25f + RandomShare() * 0.349f;
  float rest = (1.0f - wait - move) * duration;
  _flare = ObjectSmartPointer<FlarePosition>(new FlarePosition(move * duration, true, rest, rest, wait * duration));

  _x.AddKey(0.0f, fromX);
  _x.AddKey(1.0f, toX);
  _y.AddKey(0.0f, fromY);
  // From y 100 to 142 the middle key is 152 at 0.8, and from 142 to 100 it is 152 at 0.2. Between
  // equal heights there is no middle key.
  if (fromY != toY) {
    // The arc's top lies over the higher end, late when rising and early when sinking.
    _y.AddKey(fromY < toY ? 0.8f : 0.2f, std::max(fromY, toY) + 10.0f);
  }
  _y.AddKey(1.0f, toY);
  _scale.AddKey(0.0f, 1.0f);
  _scale.AddKey(0.1f, 0.8f);
  _scale.AddKey(0.1f, 0.8f);
  _scale.AddKey(0.5f, 1.1f);
  _scale.AddKey(1.0f, 1.0f);
  _angle.AddKey(0.0f, 0.0f);
  if (fromX != toX && fromY != toY) {
    _angle.AddKey(0.5f, fromX < toX ? 45.0f : -45.0f);
  }
  _angle.AddKey(1.0f, 0.0f);
  // Gradients are calculated only once each curve holds all its keys.
  for (KeyframeCurve* curve : {&_x, &_y, &_scale, &_angle}) {
    curve->CalculateGradient();
  }
}

void ReplacePieceEffect::Update(float dt) {
  // A zero duration gives a flare of no length, which has nothing to advance.
  if (_flare->_flareLife > 0.0f) {
    _flare->Update(dt);
  }
  // The end is counted apart from the flare, so an effect of zero duration is finished at once
  // although its flare is not advanced.
  _remaining = std::max(0.0f, _remaining - dt);
}

void ReplacePieceEffect::DrawLookAt(const ObjectSmartPointer<AnimationService>& look, float alpha) {
  Render::device.PushAlpha(alpha);
  look->Draw(0.0f, 0.0f);
  Render::device.PopAlpha();
}

void ReplacePieceEffect::Draw() {
  RenderDevice& device = Render::device;
  device.PushMatrix();
  // The flare's state picks the phase: flaring is the move, neither flaring nor ended is the wait,
  // and ended is the rest. The last two draw a single look without turn or pulse, which fits the
  // curves' end keys of angle 0 and scale 1.
  if (_flare->IsFlaring()) {
    float p = _flare->GetFlareProgress();
    device.Translate(_x.GetValue(p), _y.GetValue(p), 0.0f);
    device.Rotate(&RenderDevice::Z_AXIS, _angle.GetValue(p));
    device.ScaleXYZ(1.0f, _scale.GetValue(p), 1.0f);
    // This shift is issued last so that it applies to the picture first: its centre comes to the
    // origin, and the turn and the pulse work about the centre instead of a corner.
    device.Translate(-RifPiece::HALF_SIZE, -RifPiece::HALF_SIZE, 0.0f);
    if (_firstLook != NULL) {
      // The two alphas add up to 1: at progress 0.25 the first look is drawn at 0.75 and the
      // second at 0.25.
      DrawLookAt(_firstLook, 1.0f - p);
    }
    if (_secondLook != NULL) {
      DrawLookAt(_secondLook, p);
    }
  } else if (!_flare->_flareEnded) {
    if (_firstLook != NULL) {
      device.Translate(_x.GetValue(0.0f) - RifPiece::HALF_SIZE, _y.GetValue(0.0f) - RifPiece::HALF_SIZE, 0.0f);
      _firstLook->Draw(0.0f, 0.0f);
    }
  } else if (_secondLook != NULL) {
    device.Translate(_x.GetValue(1.0f) - RifPiece::HALF_SIZE, _y.GetValue(1.0f) - RifPiece::HALF_SIZE, 0.0f);
    _secondLook->Draw(0.0f, 0.0f);
  }
  device.PopMatrix();
}
