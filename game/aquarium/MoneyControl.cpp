// MoneyControl: starting, stepping and finishing a count, and drawing the text with its glow.
#include "game/aquarium/MoneyControl.h"

#include <algorithm>
#include <cmath>

#include "app/RenderDevice.h"
#include "core/AssertionFailed.h"
#include "core/DataChecks.h"
#include "core/FPoint.h"
#include "core/Int.h"
#include "core/Math.h"
#include "game/aquarium/MoneyRules.h"
#include "graphics/ResourceManager.h"
#include "storage/PermanentStorage.h"
#include "storage/PermanentVariable.h"

namespace {

const int ALIGN_CENTRE = 2;

// The one text resource the number may be prefixed with; "prefixResourceName" may only confirm it.
constexpr DataWord<const char*> PREFIX_WORDS[] = {{"MoneyPrefix", "MoneyPrefix"}};

// The value a count from from to to (both 0 or more) shows at the share s, rounded as the count always
// has; a difference beyond the exact floats, where the rounding would overflow the ints, is cut instead.
int CountedValue(int from, int to, float s) {
  const float step = static_cast<float>(to - from) * s;
  if (std::fabs(step) < INT_FLOAT_RANGE) {
    return from + Math::round(step);
  }
  return static_cast<int>(std::clamp(from + static_cast<double>(step), static_cast<double>(std::min(from, to)),
                                     static_cast<double>(std::max(from, to))));
}

}  // namespace

MoneyControl::MoneyControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : MouseTransparentControl(parent, xe), _shownValue(0), _oldValue(0) {
  WeakObjectSmartPointer<XmlElement> optionsXml = xe->GetRequiredChild("options");
  std::string variableName = optionsXml->GetStringAttribute("variableName");
  _oldValueName = optionsXml->GetStringAttribute("oldValueStoreTo");
  _fontName = optionsXml->GetStringAttribute("font");
  ReadChoiceOrFirst(optionsXml, "prefixResourceName", PREFIX_WORDS);
  // Money, and the value last shown of it, are never below 0: the count between them stays within the ints.
  _variable = ObjectSmartPointer<Variable<int>>(new RuledPermanentVariable<Local, int>(variableName, money::NOT_NEGATIVE));

  const int current = _variable->GetValue();
  const bool shownBefore = PermanentStorage::IsLocalNameDefined(_oldValueName);
  const int shown = shownBefore ? PermanentStorage::Get<Local>(_oldValueName, money::NOT_NEGATIVE) : current;
  if (current > shown) {
    WeakObjectSmartPointer<XmlElement> flareXml = xe->GetRequiredChild("CountingFlare");
    _countingFlare = ObjectSmartPointer<FlarePosition>(new FlarePosition(flareXml));
    _countingFlare->SetSampleName("counter");
    _oldValue = shown;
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
    _shownValue = CountedValue(_oldValue, current, s);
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
