// ChestControl: the chest's states, the frame each one shows and the flash.
#include "game/aquarium/ChestControl.h"

#include "game/aquarium/FrameAnimationAttribute.h"

ChestControl::ChestControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : OpeningDecorControl(parent, xe, "openAnimationId"),
      _flareAnimation(ReadFrameAnimation(xe->GetRequiredChild("animation"), "flareAnimationId")) {
  _flarePos = xe->GetRequiredChild("flarePos")->GetPoint();
  _bubblesPos = xe->GetRequiredChild("bubblesPos")->GetPoint();
  ReadFrames(xe, STATE_WORDS);
}

void ChestControl::Draw() {
  float p = _stateCycle.GetProgress();
  int state = _stateCycle.GetState();
  DrawBodyFrame(BodyFrame(state, CLOSE_STATE, p));
  if (state == FLARE_STATE) {
    // Scaling by the count less one keeps the index in range at full progress: with 9 frames, a
    // progress of 0.5 shows frame 4 and a progress of 1 shows frame 8, the last.
    int flareFrames = static_cast<int>(_flareAnimation->_frames.size());
    DrawFrame(*_flareAnimation, static_cast<int>(p * static_cast<float>(flareFrames - 1)), _flarePos);
  }
  // Drawn in every state, so bubbles already released keep showing after the opening ends.
  _effects.DrawAll();
}
