// Every test of the game builds its trees with the control library's and the game's classes entered
// in the factory, in the order the program enters them, and stores under the rules the game enters.
#include <gtest/gtest.h>

#include "controls/ControlLibraryRegistration.h"
#include "game/GameControlRegistration.h"
#include "game/GameStoredValueRules.h"

namespace {

class GameControlsEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    RegisterControlLibrary();
    RegisterGameControls();
    RegisterGameStoredValueRules();
  }
};

// Added before the program's main runs the tests; GoogleTest owns the environment.
[[maybe_unused]] testing::Environment* const environment = testing::AddGlobalTestEnvironment(new GameControlsEnvironment);

}  // namespace
