// RifPiece: looks, moves, bounces and frame animations of a chip, and its per-frame step.
#include "game/match3/RifPiece.h"

#include "app/RenderDevice.h"
#include "game/match3/RifGameFieldControl.h"

namespace {

// A landing bounce is a fall from just below its end, so that it is not finished before its first step.
constexpr float BOUNCE_START_Y = -0.001f;

}  // namespace

RifPiece::RifPiece() : _offsetX(0), _offsetY(0), _isAnimating(false) { StopAnimation(); }

RifPiece::RifPiece(ObjectSmartPointer<AnimationService> prototype, int offsetX, int offsetY)
    : _animation(new AnimationService(*prototype.operator->())),
      _offsetX(offsetX),
      _offsetY(offsetY),
      _isAnimating(false) {
  StopAnimation();
}

void RifPiece::CopyLook(ObjectSmartPointer<RifPiece> other) {
  _animation = ObjectSmartPointer<AnimationService>(new AnimationService(*other->_animation.operator->()));
  _offsetX = other->_offsetX;
  _offsetY = other->_offsetY;
  StopAnimation();
}

void RifPiece::StartMove(float fromX, float fromY, float toX, float toY, float valueFrom, float valueTo,
                         float duration, int mode, float speedX, float speedY, float turnRate) {
  _mover = ObjectSmartPointer<Transporter>(
      new Transporter(fromX, fromY, toX, toY, valueFrom, valueTo, duration, mode, speedX, speedY, turnRate));
}

void RifPiece::StartAnimation(int firstFrame, int lastFrame, int playMode, float jumpSpeed, float fps) {
  if (playMode == 2) {
    // Mode 1 with a negative start speed rises until gravity brings it back down to 0.
    _jumper = ObjectSmartPointer<Transporter>(
        new Transporter(0.0f, BOUNCE_START_Y, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1, 0.0f, -jumpSpeed, 0.0f));
    return;
  }
  _animation->SetFirstFrame(firstFrame);
  _animation->SetLastFrame(lastFrame);
  _animation->SetPlayMode(playMode);
  _animation->SetFps(fps);
  _animation->_playing = true;
  _isAnimating = true;
}

void RifPiece::StopAnimation() {
  if (_animation != NULL) {
    _animation->_playing = false;
    _animation->SetFirstFrame(0);
    _animation->SetLastFrame(0);
    _animation->SetCurrentFrame(0);
  }
  _isAnimating = false;
  _mover = ObjectSmartPointer<Transporter>();
  _jumper = ObjectSmartPointer<Transporter>();
}

FPoint RifPiece::GetPosition() const {
  const FPoint offset(_offsetX, _offsetY);
  if (_mover != NULL) {
    return _mover->position + offset;
  }
  if (_jumper != NULL) {
    return _jumper->position + offset;
  }
  return offset;
}

void RifPiece::Draw(int x, int y) {
  if (_mover != NULL) {
    // A bounce started meanwhile shows only once the move is over.
    Render::device.PushMatrix();
    Render::device.PushAlpha(_mover->value);
    Render::device.Translate(_mover->position.GetX() + x + _offsetX, _mover->position.GetY() + y + _offsetY, 0.0f);
    _animation->Draw(0.0f, 0.0f);
    Render::device.PopAlpha();
    Render::device.PopMatrix();
  } else if (_jumper != NULL) {
    Render::device.PushMatrix();
    Render::device.Translate(_jumper->position.GetX() + x + _offsetX, _jumper->position.GetY() + y + _offsetY, 0.0f);
    _animation->Draw(0.0f, 0.0f);
    Render::device.PopMatrix();
  } else {
    _animation->Draw(static_cast<float>(x + _offsetX), static_cast<float>(y + _offsetY));
  }
}

bool RifPiece::Update(float dt) {
  if (_animation != NULL && _isAnimating) {
    if (_animation->_playing) {
      _animation->Update(dt);
    } else {
      _animation->SetFirstFrame(0);
      _animation->SetLastFrame(0);
      _animation->SetCurrentFrame(0);
      _isAnimating = false;
    }
  }
  if (_jumper != NULL) {
    if (_jumper->IsFinished()) {
      _jumper = ObjectSmartPointer<Transporter>();
    } else {
      _jumper->Update(dt);
    }
  }
  if (_mover == NULL) {
    return true;
  }
  // Tested before it is advanced: the arrival is reported one call after the step that ended the move.
  if (_mover->IsFinished()) {
    _mover = ObjectSmartPointer<Transporter>();
    return false;
  }
  _mover->Update(dt);
  return true;
}

float RifPiece::GetSpeed() const {
  return _mover != NULL ? _mover->speed.GetY() : RifGameFieldControl::GetPieceSpeed();
}
