// The rule a number read from data must keep: one value that both checks the number and says the
// rule in words ("above 0", "1 or more", "between 0 and 255"), so that a check is never written
// twice, once as code and once as text.
#pragma once

#include <string>

#include "core/DataNumberText.h"

template <typename T>
class DataRule {
 public:
  enum class Kind { ABOVE, AT_LEAST, AT_MOST, BETWEEN, INSIDE, OTHER_THAN };

  // low and high: the bounds the kind uses; lowWords and highWords, when not null, name a bound in
  // the words instead of its number (Above(buyCost, "\"buyCost\"") says "above "buyCost"").
  constexpr DataRule(Kind kind, T low, T high, const char* lowWords = nullptr, const char* highWords = nullptr)
      : _kind(kind), _low(low), _high(high), _lowWords(lowWords), _highWords(highWords) {}

  bool Holds(T value) const {
    switch (_kind) {
      case Kind::ABOVE: return value > _low;
      case Kind::AT_LEAST: return value >= _low;
      case Kind::AT_MOST: return value <= _high;
      case Kind::BETWEEN: return _low <= value && value <= _high;
      case Kind::INSIDE: return _low < value && value < _high;
      case Kind::OTHER_THAN: return value != _low;
    }
    return false;
  }

  // What the value must be, after "it must be ".
  std::string Words() const {
    switch (_kind) {
      case Kind::ABOVE: return "above " + Low();
      case Kind::AT_LEAST: return Low() + " or more";
      case Kind::AT_MOST: return High() + " or less";
      case Kind::BETWEEN: return "between " + Low() + " and " + High();
      case Kind::INSIDE: return "above " + Low() + " and below " + High();
      case Kind::OTHER_THAN: return "other than " + Low();
    }
    return std::string();
  }

  // A value that keeps the rule, given back by a reader whose report returned (while unwinding), so
  // that nothing computes with a value the rule refuses.
  T SafeValue() const {
    switch (_kind) {
      case Kind::ABOVE: return _low + 1;
      case Kind::AT_MOST: return _high;
      case Kind::INSIDE: return _low + (_high - _low) / 2;
      case Kind::OTHER_THAN: return _low + 1;
      default: return _low;
    }
  }

 private:
  std::string Low() const { return _lowWords != nullptr ? std::string(_lowWords) : DataNumberText(_low); }
  std::string High() const { return _highWords != nullptr ? std::string(_highWords) : DataNumberText(_high); }

  Kind _kind;
  T _low;
  T _high;
  const char* _lowWords;
  const char* _highWords;
};

// The rules, each with the bounds it names. The type of the bound is the type of the value read:
// Above(0) reads an int, Above(0.0f) a float.
template <typename T>
constexpr DataRule<T> Above(T bound, const char* boundWords = nullptr) {
  return DataRule<T>(DataRule<T>::Kind::ABOVE, bound, bound, boundWords);
}
template <typename T>
constexpr DataRule<T> AtLeast(T bound, const char* boundWords = nullptr) {
  return DataRule<T>(DataRule<T>::Kind::AT_LEAST, bound, bound, boundWords);
}
template <typename T>
constexpr DataRule<T> AtMost(T bound, const char* boundWords = nullptr) {
  return DataRule<T>(DataRule<T>::Kind::AT_MOST, bound, bound, nullptr, boundWords);
}
template <typename T>
constexpr DataRule<T> Between(T low, T high, const char* lowWords = nullptr, const char* highWords = nullptr) {
  return DataRule<T>(DataRule<T>::Kind::BETWEEN, low, high, lowWords, highWords);
}
// Between, both bounds left out: "above 0 and below 1".
template <typename T>
constexpr DataRule<T> Inside(T low, T high, const char* lowWords = nullptr, const char* highWords = nullptr) {
  return DataRule<T>(DataRule<T>::Kind::INSIDE, low, high, lowWords, highWords);
}
template <typename T>
constexpr DataRule<T> OtherThan(T bound, const char* boundWords = nullptr) {
  return DataRule<T>(DataRule<T>::Kind::OTHER_THAN, bound, bound, boundWords);
}
