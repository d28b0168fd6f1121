// Test helper: the one application a test program may make, since its timer may be built only once in a run.
#pragma once

#include <gtest/gtest.h>

#include "app/Application.h"

namespace testsupport {

// Made at the first call, with its timer on the counter source installed then (the "useSingleCore"
// setting false), and deleted when the program's tests end, before the exit check that wants no
// engine object left. The caller sets and clears Core::appInstance.
inline Application*& SharedApplicationPointer() {
  static Application* application = nullptr;
  return application;
}

inline Application& SharedApplication() {
  class OffSetting : public Variable<bool> {
   public:
    bool GetValue() override { return false; }
    bool HasChanged() override { return false; }
    void SetValue(bool) override {}
  };
  if (SharedApplicationPointer() == nullptr) {
    SharedApplicationPointer() = new Application(ObjectSmartPointer<Variable<bool>>(new OffSetting));
  }
  return *SharedApplicationPointer();
}

class SharedApplicationEnvironment : public ::testing::Environment {
 public:
  void TearDown() override {
    delete SharedApplicationPointer();
    SharedApplicationPointer() = nullptr;
  }
};

inline ::testing::Environment* const sharedApplicationEnvironment =
    ::testing::AddGlobalTestEnvironment(new SharedApplicationEnvironment);

}  // namespace testsupport
