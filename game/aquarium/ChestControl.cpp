// ChestControl: the chest's states, the frame each one shows and the flash.
#include "game/aquarium/ChestControl.h"

#include "core/AssertionFailed.h"

ChestControl::ChestControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : OpeningDecorControl(parent, xe, "openAnimationId"),
      _flareAnimation(FindAnimation(xe->GetFirstChildElement("animation")->GetStringAttribute("flareAnimationId"))) {
  _flarePos = xe->GetFirstChildElement("flarePos")->GetPoint();
  _bubblesPos = xe->GetFirstChildElement("bubblesPos")->GetPoint();
  ReadFrames(xe, {"idle", "open", "keep_open", "flare", "close"});
}

void ChestControl::Draw() {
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
    case FLARE_STATE: {
      DrawBodyFrame(LastFrame());
      int flareFrames = static_cast<int>(_flareAnimation->_frames.size());
      DrawFrame(*_flareAnimation, static_cast<int>(p * static_cast<float>(flareFrames - 1)), _flarePos);
      break;
    }
    case CLOSE_STATE:
      DrawBodyFrame(ClosingFrame(p));
      break;
    default:
      Assert(false);
  }
  _effects.DrawAll();
}
