// FlarePosition: the flare and pause cycle and the sample at each flare's start.
#include "graphics/FlarePosition.h"

#include <algorithm>

#include "app/SoundSystem.h"
#include "core/AssertionFailed.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "core/Random.h"
#include "core/XmlElement.h"

namespace {

// The time before the first flare: negative while a flare runs, as a timer written back has it.
constexpr DataRule<float> BEFORE_FIRST_FLARE = Between(-bounds::MAX_SECONDS, bounds::MAX_SECONDS);

}  // namespace

// The times often come from data through the owner: each is held to a day in words, so that no
// infinity or overflowing sum reaches the counter and the progress's division.
FlarePosition::FlarePosition(float flareLife, bool flareOnce, float minFlarePause, float maxFlarePause,
                             float beforeFirstFlare)
    : _minFlarePause(CheckValue("minFlarePause", minFlarePause, bounds::DURATION)),
      _maxFlarePause(std::max(_minFlarePause, CheckValue("maxFlarePause", maxFlarePause, bounds::DURATION))),
      _flareLife(CheckValue("flareLife", flareLife, bounds::DURATION)),
      _flareCounter(CheckValue("beforeFirstFlare", beforeFirstFlare, BEFORE_FIRST_FLARE) + _flareLife),
      _flareOnce(flareOnce),
      _flareEnded(false),
      _lastFlareEnd(0.0f) {}

// A flare of no length would never end, and a flare shorter than a millisecond would overflow the
// progress's division: the life is a period.
FlarePosition::FlarePosition(WeakObjectSmartPointer<XmlElement> element)
    : _minFlarePause(ReadAttribute(element, "minFlarePause", bounds::DURATION)),
      _maxFlarePause(std::max(_minFlarePause, ReadAttribute(element, "maxFlarePause", bounds::DURATION))),
      _flareLife(ReadAttribute(element, "flareLife", bounds::PERIOD)),
      _flareCounter(ReadAttribute(element, "beforeFirstFlare", BEFORE_FIRST_FLARE) + _flareLife),
      _flareOnce(element->GetBoolAttribute("flareOnce")),
      _flareEnded(false),
      _lastFlareEnd(0.0f) {}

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
