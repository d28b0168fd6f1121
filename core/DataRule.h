// The rule a number read from data must keep: one value that both checks the number and says the
// rule in words ("above 0", "1 or more", "between 0 and 255"), so that a check is never written
// twice, once as code and once as text.
#pragma once

#include <cstddef>
#include <string>

#include "core/DataNumberText.h"
#include "core/DataReports.h"

// The words a rule says for one of its bounds instead of the bound's number. From a plain text, the
// name of the attribute that gives the bound, which the rule quotes (Above(buyCost, "buyCost") says
// `above "buyCost"`); from InWords, any other words, said as they stand. The text is borrowed, not
// copied: it must outlive the rule, as a literal does.
class BoundWords {
 public:
  constexpr BoundWords() : _text(nullptr), _isName(false) {}
  // Implicit, so that an attribute's name is written bare where a rule takes it; from a literal only,
  // so that a text made at run time goes through InWords.
  template <std::size_t N>
  constexpr BoundWords(const char (&attributeName)[N]) : _text(attributeName), _isName(true) {}

  bool IsGiven() const { return _text != nullptr; }
  std::string Text() const { return _isName ? Quoted(_text) : std::string(_text); }

 private:
  friend constexpr BoundWords InWords(const char* words);
  constexpr BoundWords(const char* words, bool isName) : _text(words), _isName(isName) {}

  const char* _text;  // borrowed; null: the bound's number
  bool _isName;
};

// Words for a bound that no attribute names: InWords("the time before it").
constexpr BoundWords InWords(const char* words) { return BoundWords(words, false); }

template <typename T>
class DataRule {
 public:
  enum class Kind { ABOVE, AT_LEAST, AT_MOST, BETWEEN, INSIDE, OTHER_THAN };

  // low and high: the bounds the kind uses; lowWords and highWords, when given, say a bound in words
  // instead of its number.
  constexpr DataRule(Kind kind, T low, T high, BoundWords lowWords = BoundWords(),
                     BoundWords highWords = BoundWords())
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
  std::string Low() const { return _lowWords.IsGiven() ? _lowWords.Text() : DataNumberText(_low); }
  std::string High() const { return _highWords.IsGiven() ? _highWords.Text() : DataNumberText(_high); }

  Kind _kind;
  T _low;
  T _high;
  BoundWords _lowWords;
  BoundWords _highWords;
};

// The rules, each with the bounds it names, and each bound's words, when given, right after it. The
// type of the bound is the type of the value read: Above(0) reads an int, Above(0.0f) a float.
template <typename T>
constexpr DataRule<T> Above(T bound, BoundWords words = BoundWords()) {
  return DataRule<T>(DataRule<T>::Kind::ABOVE, bound, bound, words);
}
template <typename T>
constexpr DataRule<T> AtLeast(T bound, BoundWords words = BoundWords()) {
  return DataRule<T>(DataRule<T>::Kind::AT_LEAST, bound, bound, words);
}
template <typename T>
constexpr DataRule<T> AtMost(T bound, BoundWords words = BoundWords()) {
  return DataRule<T>(DataRule<T>::Kind::AT_MOST, bound, bound, BoundWords(), words);
}
// Between(min, "min", MAX): each bound's words follow the bound they say.
template <typename T>
constexpr DataRule<T> Between(T low, T high) {
  return DataRule<T>(DataRule<T>::Kind::BETWEEN, low, high);
}
template <typename T>
constexpr DataRule<T> Between(T low, BoundWords lowWords, T high) {
  return DataRule<T>(DataRule<T>::Kind::BETWEEN, low, high, lowWords);
}
template <typename T>
constexpr DataRule<T> Between(T low, T high, BoundWords highWords) {
  return DataRule<T>(DataRule<T>::Kind::BETWEEN, low, high, BoundWords(), highWords);
}
template <typename T>
constexpr DataRule<T> Between(T low, BoundWords lowWords, T high, BoundWords highWords) {
  return DataRule<T>(DataRule<T>::Kind::BETWEEN, low, high, lowWords, highWords);
}
// Between, both bounds left out: "above 0 and below 1".
template <typename T>
constexpr DataRule<T> Inside(T low, T high) {
  return DataRule<T>(DataRule<T>::Kind::INSIDE, low, high);
}
template <typename T>
constexpr DataRule<T> Inside(T low, BoundWords lowWords, T high) {
  return DataRule<T>(DataRule<T>::Kind::INSIDE, low, high, lowWords);
}
template <typename T>
constexpr DataRule<T> OtherThan(T bound, BoundWords words = BoundWords()) {
  return DataRule<T>(DataRule<T>::Kind::OTHER_THAN, bound, bound, words);
}
