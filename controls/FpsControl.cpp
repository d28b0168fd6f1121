// FpsControl: counting updates per second and printing the last count.
#include "controls/FpsControl.h"

#include "app/RenderDevice.h"
#include "core/AssertionFailed.h"
#include "core/Int.h"
#include "storage/PermanentVariable.h"

// Counts calls of Update, not of Draw, and turns the count into text whenever the summed time
// reaches a full second. Draw prints that stored text, so the number stays still between seconds.
// The stored switch governs only the printing; counting goes on while the number is hidden.
FpsControl::FpsControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : MouseTransparentControl(parent, xe), _frameCount(0), _thisSecondTime(0.0f) {
  WeakObjectSmartPointer<XmlElement> variableXml = xe->GetRequiredChild("variable");
  const std::string name = variableXml->GetStringAttribute("name");
  const bool defaultValue = variableXml->GetBoolAttribute("defaultValue");
  _visibility = ObjectSmartPointer<ReadVariable<bool>>(new PermanentVariableOrDef<Global, bool>(name, defaultValue));
  _fontName = xe->GetRequiredChild("font")->GetStringAttribute("name");
}

void FpsControl::Update(float dt) {
  Assert(0.0f <= _thisSecondTime && _thisSecondTime < 1.0f);
  Assert(dt > 0.0f);
  _thisSecondTime += dt;
  if (_thisSecondTime >= 1.0f) {
    _text = Int::ToString(_frameCount);
    _frameCount = 0;
    // One long update can span several seconds: 0.4 plus 2.3 makes 2.7 and leaves 0.7. The text is
    // still set only once, and the loop restores the range asserted at the top.
    while (_thisSecondTime >= 1.0f) {
      _thisSecondTime -= 1.0f;
    }
    Assert(0.0f <= _thisSecondTime && _thisSecondTime < 1.0f);
  }
  ++_frameCount;
}

void FpsControl::Draw() {
  // The switch is asked at every draw, so a change of its value shows without rebuilding the
  // control.
  if (!_visibility->GetValue()) {
    return;
  }
  Render::device.SetCurrentFont(_fontName);
  Render::device.PrintString(GetAbsolutePosition(), _text, 1.0f, 1, false);
}
