// CrabControl: a still picture with a crab on it that plays its frames once per flare of a repeating timer.
#pragma once

#include "core/Point.h"
#include "core/UsingPointer.h"
#include "graphics/FlarePosition.h"
#include "graphics/FrameAnimation.h"
#include "graphics/Texture.h"
#include "gui/Control.h"

// Reads from the child "animation": "staticFonId" (the background texture), "animationId" (a frame
// animation of at least one frame), "time" (seconds of one run of the frames, 0.01 to 3600), "minPause"
// and "maxPause" (seconds between runs, 0 <= "minPause" <= "maxPause" <= 3600) and "firstPlay" (seconds
// before the first run, 0 to 3600); and from the child
// "animationPos" the crab's place relative to the control. Between runs the crab rests on its last frame.
class CrabControl : public MouseTransparentControl {
 public:
  CrabControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void Draw() override;
  void Update(float dt) override;

  // The frame that Draw shows now.
  int GetCurrentFrame() const;

 private:
  UsingPointer<Texture> _background;
  FrameAnimation* _animation;  // owned by the resource manager's frame-animation table
  Point _animationPos;         // relative to the control
  ObjectSmartPointer<FlarePosition> _timer;
};
