// CockleShellControl: the shell's states and the frame each one shows.
#include "game/aquarium/CockleShellControl.h"

CockleShellControl::CockleShellControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : OpeningDecorControl(parent, xe, "animationId") {
  _bubblesPos = xe->GetRequiredChild("bubblesPos")->GetPoint();
  ReadFrames(xe, STATE_WORDS);
}

void CockleShellControl::Draw() {
  DrawBodyFrame(BodyFrame(_stateCycle.GetState(), CLOSE_STATE, _stateCycle.GetProgress()));
  _effects.DrawAll();
}
