// AnimationService: steps through an animation's frames once, back and forth, or in a loop.
#pragma once

#include "core/Object.h"
#include "core/UsingPointer.h"
#include "graphics/Animation.h"

class AnimationService : public virtual Interface {
 public:
  // Plays the whole animation, 50 frames a second, from frame 0; set a mode before the first update.
  explicit AnimationService(WeakObjectSmartPointer<Animation> animation);
  // Copies every field; the copy is one more user of the animation.
  AnimationService(const AnimationService& other);
  ~AnimationService() noexcept(false) override = default;

  // 0 once, 2 back and forth once, 4 loop, 6 back and forth forever; restarts at the first frame.
  void SetPlayMode(int mode);
  // At least one frame a second.
  void SetFps(float fps);
  void SetFirstFrame(int f);
  void SetLastFrame(int f);
  void SetCurrentFrame(int f);
  // dt in seconds, > 0; several frames may be stepped at once.
  void Update(float dt);
  // The current frame with its lower-left corner at (x, y), under the device's matrix, alpha and colour.
  void Draw(float x, float y);
  // The number of frames of the animation the service plays.
  int GetFrameCount() { return _animation.GetPointer()->size(); }

  int _currentFrame;
  int _firstFrame;
  int _lastFrame;
  float _time;  // seconds gathered toward the next step
  bool _playing;
  float _oneFrameTime;  // seconds per frame
  bool _forward;
  bool _loop;
  bool _pingPong;
  UsingPointer<Animation> _animation;

 private:
  void Step();
};
