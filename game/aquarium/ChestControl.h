// ChestControl: a chest whose lid opens, that flashes while open, and that lets out bubbles as it opens.
#pragma once

#include "game/aquarium/OpeningDecorControl.h"

// XML: "animation" ("openAnimationId", "flareAnimationId"), "flarePos", "bubblesPos" (relative to the
// control), "frames". The flash is drawn over the open chest.
class ChestControl : public OpeningDecorControl {
 public:
  enum State { IDLE_STATE = 0, OPEN_STATE = 1, KEEP_OPEN_STATE = 2, FLARE_STATE = 3, CLOSE_STATE = 4 };
  // The words of the states in the data's "frame" elements.
  static constexpr DataWord<int> STATE_WORDS[] = {
      {"idle", IDLE_STATE},
      {"open", OPEN_STATE},
      {"keep_open", KEEP_OPEN_STATE},
      {"flare", FLARE_STATE},
      {"close", CLOSE_STATE}};

  ChestControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  // The body frame, in "flare" the flash frame of the progress over it, then the bubbles.
  void Draw() override;

 protected:
  std::string GetBubblesEffectName() const override { return "ChestBubbles"; }

 private:
  FrameAnimation* _flareAnimation;  // owned by the resource manager
  Point _flarePos;                  // relative to the control
};
