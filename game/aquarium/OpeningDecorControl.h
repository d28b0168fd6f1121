// OpeningDecorControl: the base of the decorations that open and shut on a cycle of timed states and release bubbles.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/DataChecks.h"
#include "core/Point.h"
#include "game/aquarium/DecorStateCycle.h"
#include "graphics/FrameAnimation.h"
#include "graphics/ParticleEffect.h"
#include "gui/Control.h"

// Ignores the mouse, sends and receives no messages and keeps nothing in storage. The body animation's
// frames are drawn with their lower-left corner at the control's absolute position; the effects it
// started carry absolute positions of their own and are drawn after it.
class OpeningDecorControl : public MouseTransparentControl {
 public:
  // The state code every opening decoration shares for "idle" and, but for the diver, for "open".
  static constexpr int IDLE = 0;
  static constexpr int OPEN = 1;

  // Reads the body animation's id from the attribute of the child "animation"; it must name a frame
  // animation, which holds a frame or more.
  OpeningDecorControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe,
                      const std::string& animationAttribute);

  // Spends dt on the cycle; the shell, chest and helmet then start their bubbles on a step from "idle"
  // straight to "open".
  void Update(float dt) override;

  const DecorStateCycle& GetStateCycle() const { return _stateCycle; }
  const ParticleEffectList& GetEffects() const { return _effects; }

 protected:
  // The entries of the child "frames", from its first "frame" on, every later sibling counting as one;
  // a frame's "state" is one of the words of states, which gives its code, and its "minTime" and
  // "maxTime" lie from 0.001 to 3600 seconds. The cycle must not come out empty, since every update and
  // draw asks for its current entry.
  template <std::size_t N>
  void ReadFrames(WeakObjectSmartPointer<XmlElement> xe, const DataWord<int> (&states)[N]) {
    ReadFrameEntries(xe, [&states](WeakObjectSmartPointer<XmlElement> frame) {
      return ReadChoice(frame, "state", states);
    });
  }
  // The effect started when the cycle steps from "idle" to "open"; empty for none.
  virtual std::string GetBubblesEffectName() const { return ""; }

  // Frames of the body animation by the current progress p.
  int OpeningFrame(float p) const;
  int ClosingFrame(float p) const;
  int LastFrame() const;
  // The body frame of a shell, chest or helmet state: "idle" the first, "open" forward by p, closeState
  // (the class's "close", its highest code) back by p, and every state between, held open, the last.
  int BodyFrame(int state, int closeState, float p) const;
  // Binds frame i of the animation and draws it at the control's absolute position plus offset.
  void DrawFrame(FrameAnimation& animation, int i, const Point& offset = Point(0, 0));
  void DrawBodyFrame(int i) { DrawFrame(*_animation, i); }

  FrameAnimation* _animation;  // owned by the resource manager
  Point _bubblesPos;           // relative to the control
  DecorStateCycle _stateCycle;
  // Declared after the cycle: dropping the control ends its effects first.
  ParticleEffectList _effects;

 private:
  // ReadFrames, with readState giving the state code of a frame.
  void ReadFrameEntries(WeakObjectSmartPointer<XmlElement> xe,
                        const std::function<int(WeakObjectSmartPointer<XmlElement>)>& readState);
};
