// FlarePosition: a repeating timer of flares of fixed length between random pauses, optionally once only.
#pragma once

#include <string>

#include "core/Object.h"
#include "core/ObjectSmartPointer.h"

class XmlElement;

class FlarePosition : public virtual Interface {
 public:
  // Times in seconds; the first flare starts after beforeFirstFlare. The life and the pauses lie from 0
  // to a day and beforeFirstFlare within a day either way; another value is reported as a bad value.
  FlarePosition(float flareLife, bool flareOnce, float minFlarePause, float maxFlarePause, float beforeFirstFlare);
  // From the required attributes "flareLife" (a millisecond to a day), "flareOnce", "minFlarePause",
  // "maxFlarePause" (0 to a day) and "beforeFirstFlare" (within a day either way).
  explicit FlarePosition(WeakObjectSmartPointer<XmlElement> element);
  ~FlarePosition() noexcept(false) override = default;

  // Played when a flare starts; "" for none.
  void SetSampleName(const std::string& name) { _sampleName = name; }
  void Update(float dt);
  // The attributes the element constructor reads; "beforeFirstFlare" is the time left until the
  // current or next flare starts (negative while one flares), so a timer read back runs on unchanged.
  void WriteAttributes(WeakObjectSmartPointer<XmlElement> element) const;
  bool IsFlaring() const { return 0 <= _flareCounter && _flareCounter <= _flareLife; }
  // 0 as a flare starts to 1 as it ends; 1 outside flares.
  float GetFlareProgress() const;

  float _minFlarePause;
  float _maxFlarePause;  // never below the minimum
  float _flareLife;
  float _flareCounter;  // seconds until the current or next flare ends
  bool _flareOnce;
  bool _flareEnded;
  std::string _sampleName;
  float _lastFlareEnd;  // the counter (<= 0) in the update that ended a flare, 0 otherwise
};
