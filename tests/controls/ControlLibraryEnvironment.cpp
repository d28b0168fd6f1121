// Every test of the control library builds its trees with the library's classes entered in the factory.
#include <gtest/gtest.h>

#include "controls/ControlLibraryRegistration.h"

namespace {

class ControlLibraryEnvironment : public testing::Environment {
 public:
  void SetUp() override { RegisterControlLibrary(); }
};

// Added before the program's main runs the tests; GoogleTest owns the environment.
[[maybe_unused]] testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new ControlLibraryEnvironment);

}  // namespace
