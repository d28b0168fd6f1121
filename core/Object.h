// Object: the base of every engine object; all live objects sit in one list that the exit checks.
#pragma once

#include <cstdint>

#include "core/AssertionFailed.h"
#include "core/Poolable.h"

// The link counts of one object, shared by its hard and weak pointers.
struct LinkInfo : public Poolable {
  int32_t _hardLinkCount;  // hard pointers; -1 once the object died with weak pointers left
  int32_t _weakLinkCount;  // weak pointers; the record lives while this is above 0
};

class Object : public Poolable {
 public:
  static constexpr uint32_t OK_STATE = 0x0132413C;

  Object();
  // Checks may throw inside a catch scope, so destruction may throw.
  virtual ~Object() noexcept(false);
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Asserts that the object is alive. Every pointer access makes this check, so the comparison is
  // inline and only the report is out of line.
  void CheckState() const {
    if (__builtin_expect(_state != OK_STATE, 0)) {
      ReportBrokenState();
    }
  }

  // The list's sentinel; the list is circular through it and runs in order of construction.
  static Object& Root();

  Object* _prevObject;
  Object* _nextObject;
  uint32_t _state;
  LinkInfo* _linkInfo;

 private:
  [[gnu::cold, gnu::noinline]] void ReportBrokenState() const;

  struct SentinelTag {};
  explicit Object(SentinelTag);
};

// The base through which engine classes reach Object, so that several bases still make one Object.
// Every class names it as a virtual base too, so a class with several such bases holds one Interface.
class Interface : public virtual Object {
 public:
  Interface() = default;
  ~Interface() noexcept(false) override = default;
};

// The exit check: no object may be left in the list.
void CheckAllObjectsDestroyed();
