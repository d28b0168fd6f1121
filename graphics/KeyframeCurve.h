// KeyframeCurve: a float curve through time-keyed keys joined by cubic Hermite segments.
#pragma once

#include <vector>

#include "core/ObjectSmartPointer.h"

class XmlElement;

class KeyframeCurve {
 public:
  struct Key {
    float value;
    float addedValue;  // the value as added; the curve's own operations never read it
    float time;        // in the user's unit (seconds, or a share 0..1 of a particle's life)
    float tangentIn;   // used when this key ends a segment
    float tangentOut;  // used when this key starts a segment
  };

  // Appends {value, value, time, 0, 0}; the tangents stay 0 until CalculateGradient.
  void AddKey(float time, float value);
  // Sorts the keys by time and computes every key's tangents.
  void CalculateGradient();

  // The value at time t: the first segment whose keys hold t (above its start, up to its end), or
  // segment 0 extrapolated when none does (also after the last key), at most 10,000 of its lengths out.
  float GetValue(float t) const;
  // The derivative at time t with respect to the chosen segment's own parameter, not to time.
  float GetGradient(float t) const;
  // The derivative of segment i (keys i and i + 1) at its parameter c.
  float GetSegmentGradient(int i, float c) const;

  // Replaces the keys by the "value" and "time" of the first "key" child and every sibling after it.
  void LoadFromXml(WeakObjectSmartPointer<XmlElement> element);

  std::vector<Key> keys;

 private:
  // The segment that holds t and its parameter there, held to -10,000..10,000 for an extrapolated one. A
  // curve of fewer than two keys has no segment (-1); a segment of zero length gives the parameter 0, so
  // it yields its first key's value.
  int FindSegment(float t, float& c) const;
  // Segment 0's parameter at t outside every segment. Apart, so that the search within the keys, the
  // common case, stays small enough to be inlined into its callers.
  [[gnu::noinline]] float ExtrapolatedParameter(float t) const;
  float SegmentValue(int i, float c) const;
};
