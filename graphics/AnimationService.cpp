// AnimationService: the play modes, the frame steps and the drawing of the current frame.
#include "graphics/AnimationService.h"

#include "core/AssertionFailed.h"

AnimationService::AnimationService(WeakObjectSmartPointer<Animation> animation)
    : _currentFrame(0),
      _firstFrame(0),
      _lastFrame(0),
      _time(0.0f),
      _playing(true),
      _oneFrameTime(0.02f),
      _forward(false),
      _loop(false),
      _pingPong(false),
      _animation(animation) {
  // Set in the body because size() may be called only while the animation is held, and _animation,
  // declared last, is initialised last. Ten frames give 9.
  _lastFrame = _animation->size() - 1;
}

AnimationService::AnimationService(const AnimationService& other)
    : Object(),
      Interface(),
      _currentFrame(other._currentFrame),
      _firstFrame(other._firstFrame),
      _lastFrame(other._lastFrame),
      _time(other._time),
      _playing(other._playing),
      _oneFrameTime(other._oneFrameTime),
      _forward(other._forward),
      _loop(other._loop),
      _pingPong(other._pingPong),
      _animation(other._animation) {}

void AnimationService::SetPlayMode(int mode) {
  switch (mode) {
    case 0:
      _pingPong = false;
      _loop = false;
      break;
    case 2:
      _pingPong = true;
      _loop = false;
      _forward = true;
      break;
    case 4:
      _pingPong = false;
      _loop = true;
      break;
    case 6:
      _pingPong = true;
      _loop = true;
      _forward = true;
      break;
    default:
      Assert(false);
      return;
  }
  // SetFirstFrame leaves _currentFrame where it is, so choose the range before the mode.
  _currentFrame = _firstFrame;
}

void AnimationService::SetFps(float fps) {
  // 25 fps gives 0.04 s a frame; 0.5 fps gives 2 s and fails the assertion.
  _oneFrameTime = 1.0f / fps;
  Assert(0 < _oneFrameTime && _oneFrameTime <= 1);
}

void AnimationService::SetFirstFrame(int f) {
  _firstFrame = f;
  Assert(0 <= _firstFrame && _firstFrame < _animation->size());
}

void AnimationService::SetLastFrame(int f) {
  _lastFrame = f;
  Assert(0 <= _lastFrame && _lastFrame < _animation->size());
}

void AnimationService::SetCurrentFrame(int f) {
  _currentFrame = f;
  Assert(_firstFrame <= _currentFrame && _currentFrame <= _lastFrame);
}

void AnimationService::Update(float dt) {
  Assert(dt > 0);
  // A range of one frame has nothing to step to; leaving here keeps Step from running past it.
  if (!_playing || _firstFrame == _lastFrame) {
    return;
  }
  Assert(_firstFrame < _lastFrame);
  _time += dt;
  // A frame time of zero or less would step forever.
  if (!(_oneFrameTime > 0)) {
    Assert(_oneFrameTime > 0);
    return;
  }
  // The remainder stays in _time: at 0.02 s a frame, a first dt of 0.05 steps twice and keeps
  // 0.01. _playing is tested again because Step can end the run midway.
  while (_time >= _oneFrameTime && _playing) {
    _time -= _oneFrameTime;
    Step();
  }
}

void AnimationService::Draw(float x, float y) {
  _animation.GetPointer()->GetFrame(_currentFrame).GetPointer()->DrawAtFPoint(FPoint(x, y));
}

void AnimationService::Step() {
  // Over frames 0 to 3 the steps give 1, 2, 3, 2, 1, 0, so an end frame isn't repeated at the
  // turn. Without _loop the run stops back at the first frame.
  if (_pingPong) {
    if (_forward) {
      ++_currentFrame;
      Assert(_currentFrame <= _lastFrame);
      if (_currentFrame >= _lastFrame) {
        _forward = false;
      }
    } else {
      --_currentFrame;
      Assert(_currentFrame >= _firstFrame);
      if (_currentFrame <= _firstFrame) {
        _forward = true;
        if (!_loop) {
          _playing = false;
        }
      }
    }
  } else if (_currentFrame < _lastFrame) {
    ++_currentFrame;
    // A single run stops with the last frame still current; a loop wraps one step later, so its
    // last frame gets a full frame time.
    if (_currentFrame == _lastFrame && !_loop) {
      _playing = false;
    }
  } else {
    _currentFrame = _firstFrame;
  }
}
