// FrameChangerControl: frames of controls shown one after another for their own times, cross-fading, skippable by a click.
#pragma once

#include <vector>

#include "gui/FixedChildrenListControl.h"

// Reads, after the position, "replaceTime" (seconds of the cross-fade, default 0) and
// "stayLastFrame" (default false), then the child "frame" and every sibling after it, each with
// "skiped" (default false), "pause" (its seconds, required), its "position" (the offset from the frame
// changer) and its controls in "children". The next frame's time already runs during the cross-fade.
// The frames' controls get updates and drawing from the frame changer, and no input.
class FrameChangerControl : public Control {
 public:
  FrameChangerControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
  ~FrameChangerControl() noexcept(false) override;

  // A click on a skippable frame runs the frame out; any click while a frame shows is taken.
  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override;
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) override { IgnoreMouse(event); }
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override { IgnoreMouse(event); }
  void Draw() override;
  void Update(float dt) override;

  // Past the last frame once that has ended (without stay on last frame).
  int GetCurrentFrame() const { return _currentFrame; }
  float GetTimeLeft(int frame) const { return _timings.at(frame).timeLeft; }

 private:
  struct Timing {
    float timeLeft;  // seconds
    bool skippable;
  };

  bool IsLastFrame() const { return _currentFrame == static_cast<int>(_frames.size()) - 1; }
  bool IsPastLastFrame() const { return _currentFrame >= static_cast<int>(_frames.size()); }
  // Updates the frame and counts its time down.
  void RunFrame(int frame, float dt);

  std::vector<ObjectSmartPointer<FixedChildrenListControl>> _frames;
  std::vector<Timing> _timings;  // one per frame
  int _currentFrame;
  float _replaceTime;  // seconds of the cross-fade
  bool _stayLastFrame;
  bool _changed;  // the current frame advanced during the last update
};
