// DiverControl: a diver who walks now and then, with a trail of bubbles that follows him along a path.
#pragma once

#include "game/aquarium/OpeningDecorControl.h"
#include "graphics/KeyframeCurve.h"

// XML: "animation" ("openAnimationId"), "bubblesPath" (children "point" with "x", "y" relative to the control
// and "time", a share 0 to 1 of a walk, not seconds), "frames". One bubble effect runs for as long as the diver
// lives; during a walk it follows the path, and between walks it stays where the last one left it.
class DiverControl : public OpeningDecorControl {
 public:
  enum State { IDLE_STATE = 0, MOVE_STATE = 1 };
  // The words of the states in the data's "frame" elements.
  static constexpr DataWord<int> STATE_WORDS[] = {{"idle", IDLE_STATE}, {"move", MOVE_STATE}};

  DiverControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  // During a walk the bubbles move to the path's point of the progress; then the body frame and the bubbles.
  void Draw() override;

  // The running bubble effect, or null once the effect has ended and been deleted.
  ParticleEffect* GetBubblesEffect() const;

 private:
  ParticleEffect* _bubblesEffect;  // owned by the effect observer, listed in _effects
  KeyframeCurve _pathX;
  KeyframeCurve _pathY;
};
