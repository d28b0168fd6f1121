// TimeScaleControl: reading the factors, stepping them by key and printing the one chosen.
#include "controls/TimeScaleControl.h"

#include "app/RenderDevice.h"
#include "core/AssertionFailed.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "core/Float.h"
#include "core/ReadingContext.h"
#include "core/XmlAttribute.h"
#include "storage/PermanentStorage.h"
#include "storage/PermanentVariable.h"

TimeScaleControl::TimeScaleControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : Control(parent, xe),
      _timeScale(new PermanentVariableOrDef<Global, float>("temp:Time scale", 1.0f)),
      _index(0) {
  _fontName = xe->GetRequiredChild("font")->GetStringAttribute("name");
  WeakObjectSmartPointer<XmlElement> scalesXml = xe->GetRequiredChild("scales");
  // Each value is checked here once, then kept as text so that Draw can print it as written;
  // StepTo parses it again when needed.
  for (WeakObjectSmartPointer<XmlAttribute> a = scalesXml->GetFirstAttribute(); a != NULL; a = a->GetNextAttribute()) {
    // The scale multiplies every frame's step: a step that vanishes or grows past any loop's count.
    CheckAttribute(scalesXml, a->GetName(), Float::Parse(a->GetValue()), bounds::SCALE);
    _scales.push_back(a->GetValue());
  }
  // The control starts at the first scale, the time as it runs.
  WeakObjectSmartPointer<XmlAttribute> first = scalesXml->GetFirstAttribute();
  // StepTo takes the index modulo the number of scales, so an empty list has to be reported here.
  if (first == NULL) {
    ReadingContext context(scalesXml);
    ReportHasNo("<scales>", "scale", "the first is 1, the time as it runs");
  } else {
    // A first scale of exactly 1 passes both key tests, which guarantees that the loop in StepTo
    // ends.
    RequireAttribute(scalesXml, first->GetName(), Float::Parse(first->GetValue()) == 1.0f, "1 as the first scale");
  }
}

template <class Accept>
void TimeScaleControl::StepTo(Accept accept) {
  const int count = static_cast<int>(_scales.size());
  // The index moves before the test, so a press leaves the current factor whenever another one
  // qualifies. With 1, 0.5, 2, 4, Pause goes from 1 to 0.5; the next Pause skips 2 and 4 and wraps
  // to 1.
  do {
    _index = (_index + 1) % count;
  } while (!accept(Float::Parse(_scales[_index])));
  _timeScale->SetValue(Float::Parse(_scales[_index]));
}

void TimeScaleControl::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  if (!event.InstanceOf<KeyDownEvent>()) {
    return;
  }
  WeakObjectSmartPointer<KeyDownEvent> keyDown = event.DynamicCast<KeyDownEvent>();
  if (keyDown->IsHandled()) {
    return;
  }
  const int key = keyDown->GetKey();
  if (key != PAUSE_KEY && key != SCROLL_LOCK_KEY) {
    return;
  }
  // Read at each press, so a change of "dev" takes effect at once; while it is false the key stays
  // unhandled.
  if (!PermanentStorage::GetOrDef<Global, bool>("dev", true)) {
    return;
  }
  if (key == PAUSE_KEY) {
    StepTo([](float scale) { return scale <= 1.0f; });
  } else {
    StepTo([](float scale) { return scale >= 1.0f; });
  }
  keyDown->SetHandled();
}

void TimeScaleControl::Draw() {
  // The test is on the index, not the value: a later factor that also equals 1 is still printed.
  if (_index == 0) {
    return;
  }
  Render::device.SetCurrentFont(_fontName);
  Render::device.PrintString(GetAbsolutePosition(), "time scale " + _scales[_index], 1.0f, 1, false);
}
