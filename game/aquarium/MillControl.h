// MillControl: a frame animation looping at a fixed period, such as a turning wheel.
#pragma once

#include "graphics/FrameAnimation.h"
#include "graphics/Wobble.h"
#include "gui/Control.h"

// Reads from the child "animation": "animationId" (a frame animation of at least one frame) and "time"
// (seconds of one full turn, 0.01 to 3600). Every frame shows for time ÷ n seconds.
class MillControl : public MouseTransparentControl {
 public:
  MillControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void Draw() override;
  void Update(float dt) override;

  // The frame that Draw shows now.
  int GetCurrentFrame() const;

 private:
  FrameAnimation* _animation;  // owned by the resource manager's frame-animation table
  CyclicFloat _cycle;          // seconds into the current turn
};
