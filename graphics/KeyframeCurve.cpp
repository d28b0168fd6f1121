// KeyframeCurve: segment search, Hermite evaluation and the tangent rule.
#include "graphics/KeyframeCurve.h"

#include <algorithm>
#include <cmath>

#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "core/XmlElement.h"

namespace {

// The furthest a segment is extrapolated, in its own lengths. Its cubic then stays finite for any keys
// the files give, however far out it is asked (a particle's share of a negative life grows without end)
// and however short the segment; a value this far out lies far off the screen anyway.
constexpr float MAX_EXTRAPOLATION = 1e4f;

}  // namespace

void KeyframeCurve::AddKey(float time, float value) { keys.push_back(Key{value, value, time, 0.0f, 0.0f}); }

void KeyframeCurve::CalculateGradient() {
  std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
  std::size_t n = keys.size();
  if (n < 2) {
    return;
  }
  keys[0].tangentOut = (keys[1].value - keys[0].value) * 0.5f * (keys[1].time - keys[0].time);
  keys[n - 1].tangentIn = (keys[n - 1].value - keys[n - 2].value) * 0.5f * (keys[n - 1].time - keys[n - 2].time);
  for (std::size_t j = 1; j + 1 < n; ++j) {
    float m = ((keys[j].value - keys[j - 1].value) + (keys[j + 1].value - keys[j].value)) * 0.5f;
    float dPrev = keys[j].time - keys[j - 1].time;
    float dNext = keys[j + 1].time - keys[j].time;
    float span = dPrev + dNext;
    // Keys sharing one time have no span to share the tangent by; a flat key is the sound choice.
    keys[j].tangentIn = span > 0.0f ? m * 2.0f * dPrev / span : 0.0f;
    keys[j].tangentOut = span > 0.0f ? m * 2.0f * dNext / span : 0.0f;
  }
}

int KeyframeCurve::FindSegment(float t, float& c) const {
  c = 0.0f;
  int n = static_cast<int>(keys.size());
  if (n < 2) {
    return -1;
  }
  for (int i = 0; i + 1 < n; ++i) {
    if (keys[i].time < t && t <= keys[i + 1].time) {
      // Within its keys the segment is longer than 0 and the parameter lies in (0, 1]: no bound is needed.
      c = (t - keys[i].time) / (keys[i + 1].time - keys[i].time);
      return i;
    }
  }
  c = ExtrapolatedParameter(t);
  return 0;
}

float KeyframeCurve::ExtrapolatedParameter(float t) const {
  float length = keys[1].time - keys[0].time;
  float offset = t - keys[0].time;
  if (length == 0.0f) {
    return 0.0f;
  }
  // Compared before the division, which could overflow by itself.
  if (std::fabs(offset) / MAX_EXTRAPOLATION < std::fabs(length)) {
    return offset / length;
  }
  return (offset < 0.0f) == (length < 0.0f) ? MAX_EXTRAPOLATION : -MAX_EXTRAPOLATION;
}

float KeyframeCurve::SegmentValue(int i, float c) const {
  const Key& k0 = keys[i];
  const Key& k1 = keys[i + 1];
  float c2 = c * c;
  float c3 = c2 * c;
  return (2.0f * c3 - 3.0f * c2 + 1.0f) * k0.value + (c3 - 2.0f * c2 + c) * k0.tangentOut +
         (3.0f * c2 - 2.0f * c3) * k1.value + (c3 - c2) * k1.tangentIn;
}

float KeyframeCurve::GetValue(float t) const {
  float c;
  int segment = FindSegment(t, c);
  if (segment < 0) {
    return keys.empty() ? 0.0f : keys[0].value;
  }
  return SegmentValue(segment, c);
}

float KeyframeCurve::GetGradient(float t) const {
  float c;
  int segment = FindSegment(t, c);
  return segment < 0 ? 0.0f : GetSegmentGradient(segment, c);
}

float KeyframeCurve::GetSegmentGradient(int i, float c) const {
  if (i < 0 || i + 1 >= static_cast<int>(keys.size())) {
    return 0.0f;
  }
  const Key& k0 = keys[i];
  const Key& k1 = keys[i + 1];
  float c2 = c * c;
  return 6.0f * (c - c2) * (k1.value - k0.value) + (3.0f * c2 - 4.0f * c + 1.0f) * k0.tangentOut +
         (3.0f * c2 - 2.0f * c) * k1.tangentIn;
}

void KeyframeCurve::LoadFromXml(WeakObjectSmartPointer<XmlElement> element) {
  keys.clear();
  for (WeakObjectSmartPointer<XmlElement> key = element->GetFirstChildElement("key"); key != NULL;
       key = key->GetNextElement()) {
    // A tangent is a difference of values times a difference of times, and a value is a cubic of a
    // parameter held to 10,000: values within the coordinates and times within a day keep both finite.
    float value = ReadAttribute(key, "value", bounds::FLOAT_COORDINATE);
    float time = ReadAttribute(key, "time", bounds::DURATION);
    AddKey(time, value);
  }
  CalculateGradient();
}
