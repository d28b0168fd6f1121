// CupAnimationControl: reading the frames, stepping through them at the active position and resetting away from it.
#include "game/aquarium/CupAnimationControl.h"

#include "core/AssertionFailed.h"
#include "core/DataChecks.h"
#include "game/aquarium/DecorRules.h"
#include "graphics/ResourceManager.h"

// Lights a row of pictures step by step while the control is at one screen position, and holds
// them at normal elsewhere. Update first moves the timer and the state, which choose the texture
// each changer heads for, then advances the changers; Draw only shows what they have reached. The
// state is both the index of the next frame and, at the frame count, the signal to reset the row.
CupAnimationControl::CupAnimationControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : MouseTransparentControl(parent, xe), _timer(0.0f), _state(0) {
  // The update steps through the frames once per step time, and the changer divides by its time.
  _stateChangeTime = ReadAttribute(xe, "stateChangeTime", decor::STEP_TIME);
  _activeScreenPos = xe->GetRequiredChild("activeScreenPos")->GetPoint();
  for (WeakObjectSmartPointer<XmlElement> element = xe->GetFirstChildElement("frame"); element != NULL;
       element = element->GetNextElement("frame")) {
    CupAnimationFrame frame;
    const Point offset = element->GetPoint();
    frame.x = offset.x;
    frame.y = offset.y;
    frame.normalTexture = Core::resourceManager.GetTexture(element->GetStringAttribute("normalTextureId")).GetPointer();
    frame.activeTexture = Core::resourceManager.GetTexture(element->GetStringAttribute("activeTextureId")).GetPointer();
    frame.changer = ObjectSmartPointer<SmoothTextureChanger>(new SmoothTextureChanger(
        frame.normalTexture.GetPointer(), ReadAttribute(element, "textureChangeTime", decor::STEP_TIME)));
    _frames.push_back(frame);
  }
  if (_frames.empty()) {
    ReportHoldsNone(xe, "<frame>");
  }
}

void CupAnimationControl::ShowAllNormal() {
  for (CupAnimationFrame& frame : _frames) {
    frame.changer->ChangeTexture(frame.normalTexture.GetPointer());
  }
}

void CupAnimationControl::Update(float dt) {
  _timer += dt;
  if (!(GetAbsolutePosition() == _activeScreenPos)) {
    _timer = 0.0f;
    _state = 0;
    ShowAllNormal();
  } else {
    // A long update takes several steps: with a step time of 0.5 and a timer of 1.2, two steps run
    // and about 0.2 carries over.
    while (_timer > _stateChangeTime) {
      _timer -= _stateChangeTime;
      // With three frames, states 0, 1 and 2 light one picture each; state 3 turns the row normal
      // and returns to 0.
      if (_state == static_cast<int>(_frames.size())) {
        ShowAllNormal();
        _state = 0;
      } else {
        Assert(_state < static_cast<int>(_frames.size()));
        CupAnimationFrame& frame = _frames[static_cast<size_t>(_state)];
        frame.changer->ChangeTexture(frame.activeTexture.GetPointer());
        ++_state;
      }
    }
  }
  // Runs in both cases, so that fades back to normal also proceed away from the active position.
  for (CupAnimationFrame& frame : _frames) {
    frame.changer->Update(dt);
  }
}

void CupAnimationControl::Draw() {
  const Point at = GetAbsolutePosition();
  for (CupAnimationFrame& frame : _frames) {
    frame.changer->Draw(at.x + frame.x, at.y + frame.y);
  }
}
