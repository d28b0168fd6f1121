// FlarePosition: the flare and pause cycle and the sample at each flare's start.
#include "graphics/FlarePosition.h"

#include <algorithm>

#include "app/SoundSystem.h"
#include "core/AssertionFailed.h"
#include "core/Random.h"
#include "core/ReadingContext.h"
#include "core/XmlElement.h"

FlarePosition::FlarePosition(float flareLife, bool flareOnce, float minFlarePause, float maxFlarePause,
                             float beforeFirstFlare)
    : _minFlarePause(minFlarePause),
      _maxFlarePause(std::max(minFlarePause, maxFlarePause)),
      _flareLife(flareLife),
      _flareCounter(beforeFirstFlare + flareLife),
      _flareOnce(flareOnce),
      _flareEnded(false),
      _lastFlareEnd(0.0f) {
  Assert(flareLife >= 0 && minFlarePause >=0 && maxFlarePause >=0);
}

FlarePosition::FlarePosition(WeakObjectSmartPointer<XmlElement> element)
    : _minFlarePause(element->GetFloatAttribute("minFlarePause")),
      _maxFlarePause(std::max(_minFlarePause, element->GetFloatAttribute("maxFlarePause"))),
      _flareLife(element->GetFloatAttribute("flareLife")),
      _flareCounter(element->GetFloatAttribute("beforeFirstFlare") + _flareLife),
      _flareOnce(element->GetBoolAttribute("flareOnce")),
      _flareEnded(false),
      _lastFlareEnd(0.0f) {
  // A flare of no length would never end: the first update refuses it.
  if (!(_flareLife > 0 && _minFlarePause >= 0 && _maxFlarePause >= 0)) {
    ReadingContext context(element);
    ReportError("flareLife must be above 0 and the flare pauses not below 0");
  }
}

void FlarePosition::Update(float dt) {
  if (_flareOnce && _flareEnded && _flareCounter <= 0) {
    return;
  }
  Assert(_flareLife > 0);
  float before = _flareCounter;
  _flareCounter -= dt;
  if (before >= _flareLife && _flareCounter < _flareLife && _sampleName != "") {
    // Played with the pan its sample record gives.
    Sound::soundSystem.PlaySampleEx(_sampleName, Sound::SoundSystemImpl::DEFAULT_PAN, false);
  }
  if (_flareCounter <= 0) {
    _lastFlareEnd = _flareCounter;
    _flareEnded = true;
    if (!_flareOnce) {
      float r = static_cast<float>(math::RandomNumber()) * (1.0f / 32767.0f);
      float pause = _minFlarePause + r * ((_maxFlarePause - _minFlarePause) - 0.001f);
      _flareCounter += _flareLife + pause;
    }
  } else {
    _lastFlareEnd = 0.0f;
  }
}

void FlarePosition::WriteAttributes(WeakObjectSmartPointer<XmlElement> element) const {
  element->SetFloatAttribute("flareLife", _flareLife);
  element->SetBoolAttribute("flareOnce", _flareOnce);
  element->SetFloatAttribute("minFlarePause", _minFlarePause);
  element->SetFloatAttribute("maxFlarePause", _maxFlarePause);
  element->SetFloatAttribute("beforeFirstFlare", _flareCounter - _flareLife);
}

float FlarePosition::GetFlareProgress() const {
  if (IsFlaring() && _flareLife > 0) {
    return 1.0f - _flareCounter / _flareLife;
  }
  return 1.0f;
}
