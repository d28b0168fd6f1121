// CockleShellControl: a cockle shell that opens and shuts and lets out bubbles as it opens.
#pragma once

#include "game/aquarium/OpeningDecorControl.h"

// XML: "animation" ("animationId"), "bubblesPos" ("x", "y", relative to the control), "frames".
class CockleShellControl : public OpeningDecorControl {
 public:
  enum State { IDLE_STATE = 0, OPEN_STATE = 1, KEEP_OPEN_STATE = 2, CLOSE_STATE = 3 };
  // The words of the states in the data's "frame" elements.
  static constexpr DataWord<int> STATE_WORDS[] = {
      {"idle", IDLE_STATE},
      {"open", OPEN_STATE},
      {"keep_open", KEEP_OPEN_STATE},
      {"close", CLOSE_STATE}};

  CockleShellControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  // The body frame of the state and its progress, then the bubbles.
  void Draw() override;

 protected:
  std::string GetBubblesEffectName() const override { return "CockleShellBubbles"; }
};
