// MoneyControl: starting, stepping and finishing a count, and drawing the text with its glow.
#include "game/aquarium/MoneyControl.h"

#include <algorithm>

#include "app/RenderDevice.h"
#include "core/AssertionFailed.h"
#include "core/DataChecks.h"
#include "core/Int.h"
#include "core/Math.h"
#include "graphics/ResourceManager.h"
#include "storage/PermanentStorage.h"
#include "storage/PermanentVariable.h"

namespace {

const int ALIGN_CENTRE = 2;

// The one text resource the number may be prefixed with; "prefixResourceName" may only confirm it.
constexpr DataWord<const char*> PREFIX_WORDS[] = {{"MoneyPrefix", "MoneyPrefix"}};

}  // namespace

MoneyControl::MoneyControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : MouseTransparentControl(parent, xe), _shownValue(0), _oldValue(0) {
  WeakObjectSmartPointer<XmlElement> optionsXml = xe->GetRequiredChild("options");
  std::string variableName = optionsXml->GetStringAttribute("variableName");
  _oldValueName = optionsXml->GetStringAttribute("oldValueStoreTo");
  _fontName = optionsXml->GetStringAttribute("font");
  ReadChoiceOrDef(optionsXml, "prefixResourceName", PREFIX_WORDS[0].value, PREFIX_WORDS);
  _variable = ObjectSmartPointer<Variable<int>>(new PermanentVariable<Local, int>(variableName));

  const int current = _variable->GetValue();
  if (PermanentStorage::IsLocalNameDefined(_oldValueName) && current > PermanentStorage::GetLocalInt(_oldValueName)) {
    WeakObjectSmartPointer<XmlElement> flareXml = xe->GetRequiredChild("CountingFlare");
    _countingFlare = ObjectSmartPointer<FlarePosition>(new FlarePosition(flareXml));
    _countingFlare->SetSampleName("counter");
    _oldValue = PermanentStorage::GetLocalInt(_oldValueName);
    _shownValue = _oldValue;
  } else {
    _oldValue = current;
    _shownValue = current;
    PermanentStorage::SetLocalInt(_oldValueName, current);
    // The flare of a count that does not start is never read.
    xe->MarkAllVisited();
  }
}

MoneyControl::~MoneyControl() noexcept(false) { PermanentStorage::SetLocalInt(_oldValueName, _variable->GetValue()); }

void MoneyControl::Update(float dt) {
  const int current = _variable->GetValue();
  if (_countingFlare == NULL) {
    if (current != _oldValue) {
      _countingFlare = ObjectSmartPointer<FlarePosition>(new FlarePosition(RECOUNT_TIME, true, 0.0f, 0.0f, 0.0f));
      _shownValue = _oldValue;
    }
    return;
  }
  _countingFlare->Update(dt);
  // An ended flare finishes the count even when it ended exactly on zero, where it still reports
  // flaring and a once-only flare would never advance again.
  if (_countingFlare->_flareEnded) {
    _oldValue = current;
    PermanentStorage::SetLocalInt(_oldValueName, current);
    _countingFlare = ObjectSmartPointer<FlarePosition>();
  } else if (_countingFlare->IsFlaring()) {
    const float s = _countingFlare->GetFlareProgress();
    _shownValue = _oldValue + Math::round(static_cast<float>(current - _oldValue) * s);
  }
}

int MoneyControl::GetDisplayedNumber() {
  return _countingFlare != NULL && !_countingFlare->_flareEnded ? _shownValue : _variable->GetValue();
}

std::string MoneyControl::MoneyText(int number) {
  return Core::resourceManager.GetString(PREFIX_WORDS[0].value) + Int::ToString(number) +
         Core::resourceManager.GetString("MoneySuffix");
}

void MoneyControl::Draw() {
  const std::string text = MoneyText(GetDisplayedNumber());
  const Point at = GetAbsolutePosition();
  RenderDevice& device = Render::device;
  device.SetCurrentFont(_fontName);
  device.PrintString(at, text, 1.0f, ALIGN_CENTRE, false);
  if (_countingFlare == NULL || !_countingFlare->IsFlaring()) {
    return;
  }
  const float s = _countingFlare->GetFlareProgress();
  device.SetBlendMode(RenderDevice::BLEND_ADDITIVE);
  device.PushAlpha(std::min(1.0f, 4.0f * s * (1.0f - s)));
  device.PrintString(at, text, 1.0f, ALIGN_CENTRE, false);
  device.PopAlpha();
  device.SetBlendMode(RenderDevice::BLEND_NORMAL);
}
