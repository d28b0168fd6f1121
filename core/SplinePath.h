// SplinePath: keys joined by cubic Hermite segments of equal share of [0, 1]; the Hermite basis and ease.
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

// Value of the cubic Hermite segment from p0 (gradient m0) to p1 (gradient m1) at local t in [0, 1].
// Scalars multiply from the left, so T needs only +, - and float * T.
template <typename T>
T HermiteFrame(const T& p0, const T& m0, const T& p1, const T& m1, float t) {
  float t2 = t * t;
  float t3 = t2 * t;
  return (2.0f * t3 - 3.0f * t2 + 1.0f) * p0 + (t3 - 2.0f * t2 + t) * m0 + (3.0f * t2 - 2.0f * t3) * p1 +
         (t3 - t2) * m1;
}

// Derivative of the same segment with respect to its local t.
template <typename T>
T HermiteGradient(const T& p0, const T& m0, const T& p1, const T& m1, float t) {
  float t2 = t * t;
  return 6.0f * (t - t2) * p1 + 6.0f * (t2 - t) * p0 + (3.0f * t2 - 4.0f * t + 1.0f) * m0 +
         (3.0f * t2 - 2.0f * t) * m1;
}

// The speed profile: accelerates over [0, a], runs at constant speed, decelerates over [1 - b, 1].
// Requires t, a and b in [0, 1] and a + b <= 1; ease(0) = 0 and ease(1) = 1.
float ease(float t, float a, float b);

template <typename T>
class SplinePath {
 public:
  struct Key {
    T value;
    T gradient;  // per segment of local length 1; valid after CalculateGradient
  };

  // Appends {value, value}; the gradient is a placeholder until CalculateGradient.
  void addKey(const T& value) { keys.push_back(Key{value, value}); }

  // Computes every gradient; cyclic first appends a copy of the first key, closing the curve.
  void CalculateGradient(bool cyclic);

  int getSectors() const { return static_cast<int>(keys.size()) - 1; }

  // Value of segment i at local t. An index outside the segments gives the nearest end key.
  T getFrame(int i, float t) const;
  // Derivative of segment i at local t. An index outside the segments gives a zero gradient.
  T getGradient(int i, float t) const;

  // Value at global t in [0, 1]; at or beyond 1 the last key. Below 0 (or NaN) gives the first
  // key, and a curve of one key gives that key, so no zero-length segment is ever divided by.
  T getGlobalFrame(float t) const;

  // Removes all keys, keeping the storage.
  void Clear() { keys.clear(); }

  std::vector<Key> keys;
};

template <typename T>
void SplinePath<T>::CalculateGradient(bool cyclic) {
  std::size_t n = keys.size();
  if (cyclic) {
    if (n == 0) {
      return;
    }
    keys.push_back(keys[0]);
    n = keys.size();
    T d = keys[0].value - keys[n - 2].value;
    keys[0].gradient = d + 0.5f * ((keys[1].value - keys[0].value) - d);
    keys[n - 1].gradient = keys[0].gradient;
  } else if (n >= 2) {
    keys[0].gradient = keys[1].value - keys[0].value;
    keys[n - 1].gradient = keys[n - 1].value - keys[n - 2].value;
  }
  for (std::size_t i = 1; i + 1 < n; ++i) {
    T d = keys[i].value - keys[i - 1].value;
    keys[i].gradient = d + 0.5f * ((keys[i + 1].value - keys[i].value) - d);
  }
}

template <typename T>
T SplinePath<T>::getFrame(int i, float t) const {
  // Compared with the segments' count, not i + 1 with the keys', which overflows for the largest int.
  if (i < 0 || i >= getSectors()) {
    if (keys.empty()) {
      return T();
    }
    return i < 0 ? keys.front().value : keys.back().value;
  }
  const Key& from = keys[i];
  const Key& to = keys[i + 1];
  return HermiteFrame(from.value, from.gradient, to.value, to.gradient, t);
}

template <typename T>
T SplinePath<T>::getGradient(int i, float t) const {
  if (i < 0 || i >= getSectors()) {
    return T();
  }
  const Key& from = keys[i];
  const Key& to = keys[i + 1];
  return HermiteGradient(from.value, from.gradient, to.value, to.gradient, t);
}

template <typename T>
T SplinePath<T>::getGlobalFrame(float t) const {
  int n = getSectors();
  if (n < 1) {
    return keys.empty() ? T() : keys.front().value;
  }
  // isnan first: an ordered comparison with NaN would raise the invalid-operation trap.
  if (std::isnan(t) || t < 0.0f) {
    return keys.front().value;
  }
  float s = 1.0f / n;
  float scaled = t / s;
  // Compared as a float first: a huge t must not overflow the conversion to int.
  if (scaled >= static_cast<float>(n)) {
    return keys.back().value;
  }
  int i = static_cast<int>(scaled);
  if (i >= n) {
    return keys.back().value;
  }
  return getFrame(i, (t - i * s) / s);
}

extern template class SplinePath<float>;
