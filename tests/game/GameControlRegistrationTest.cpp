// The control factory's names once the control library and the game have entered their classes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/GameControlRegistration.h"
#include "gui/ControlFactory.h"

namespace {

// Every element name of the game's controls and definitions.
const std::vector<std::string> GAME_NAMES = {
    "AquaFilterControl", "AquariumDispatcherControl", "BackGroundDefinition", "BasketControl",
    "BubblesBackGround", "BuyHintServerDefinition", "CausticControl", "ChestControl", "CockleShellControl",
    "CompressorControl", "CrabControl", "CupAnimationControl", "CupRenderControl", "DiverControl",
    "ExtendedWaterPlantControl", "FeedControl", "FishControl", "FishIconDispatcherDefinition",
    "FiveStarsControl", "GameLogoControl", "GamePanelControl", "GameTimeCounter", "HelmetControl",
    "IfMoneyControl", "ItemIconDispatcherControl", "MillControl", "MoneyControl", "MoneyEffectControl",
    "MouseHelpControl", "OptionsDispatcherControl", "PlayerTimeLogger", "PlayersDispatcherControl",
    "RifGameFieldControl", "RifGameFieldStatistic", "SamenessInfoDefinition", "ShopContentDefinition",
    "ShowTipsControl", "SimpleTimeCounter", "SkipTutorialGuard", "SunlightControl", "ThermoregulatorControl",
    "TimerControl", "UtilityDispatcherDefinition", "ZOrderControl"};

// The framework's own thirteen names and the control library's seventy-one.
constexpr size_t LOWER_NAME_COUNT = 13 + 71;

// The names come from the registrations that GameControlsEnvironment makes before the first test,
// so this test registers nothing itself.
TEST(GameControlRegistrationTest, EveryNameOfTheGameIsEnteredOnceBesideTheLowerLayersNames) {
  std::vector<std::string> names = ControlFactory::AllNames();
  // A count of 0 means that a name was not entered and 2 that it was entered twice; the streamed
  // name tells which one failed.
  for (const std::string& name : GAME_NAMES) {
    EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
  }
  // The loop cannot notice a name missing from the table above, but the total can: 13 + 71 + 44 =
  // 128. A new control therefore needs its name in the table, or a new lower count.
  EXPECT_EQ(names.size(), LOWER_NAME_COUNT + GAME_NAMES.size());
}

TEST(GameControlRegistrationTest, RegisteringTheGameASecondTimeChangesNothing) {
  // This is a copy taken after the environment's registration, so the call below is the second
  // one. Comparing vectors also compares order, so a reshuffled list would fail too.
  const std::vector<std::string> before = ControlFactory::AllNames();
  RegisterGameControls();
  EXPECT_EQ(ControlFactory::AllNames(), before);
}

}  // namespace
