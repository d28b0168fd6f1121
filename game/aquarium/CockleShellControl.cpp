// CockleShellControl: the shell's states and the frame each one shows.
#include "game/aquarium/CockleShellControl.h"

#include "core/AssertionFailed.h"

CockleShellControl::CockleShellControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : OpeningDecorControl(parent, xe, "animationId") {
  _bubblesPos = xe->GetFirstChildElement("bubblesPos")->GetPoint();
  ReadFrames(xe, {"idle", "open", "keep_open", "close"});
}

void CockleShellControl::Draw() {
  float p = _stateCycle.GetProgress();
  switch (_stateCycle.GetState()) {
    case IDLE_STATE:
      DrawBodyFrame(0);
      break;
    case OPEN_STATE:
      DrawBodyFrame(OpeningFrame(p));
      break;
    case KEEP_OPEN_STATE:
      DrawBodyFrame(LastFrame());
      break;
    case CLOSE_STATE:
      DrawBodyFrame(ClosingFrame(p));
      break;
    default:
      Assert(false);
  }
  _effects.DrawAll();
}
