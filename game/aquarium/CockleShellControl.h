// CockleShellControl: a cockle shell that opens and shuts and lets out bubbles as it opens.
#pragma once

#include "game/aquarium/OpeningDecorControl.h"

// XML: "animation" ("animationId"), "bubblesPos" ("x", "y", relative to the control), "frames".
class CockleShellControl : public OpeningDecorControl {
 public:
  enum State { IDLE_STATE = 0, OPEN_STATE = 1, KEEP_OPEN_STATE = 2, CLOSE_STATE = 3 };

  CockleShellControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  // The body frame of the state and its progress, then the bubbles.
  void Draw() override;

 protected:
  std::string GetBubblesEffectName() const override { return "CockleShellBubbles"; }
};
