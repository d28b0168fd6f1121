// RegisterGameControls: the game's element names and the classes they build.
#include "game/GameControlRegistration.h"

#include "game/aquarium/AquaFilterControl.h"
#include "game/aquarium/AquariumDispatcherControl.h"
#include "game/aquarium/BackGroundDefinition.h"
#include "game/aquarium/BasketControl.h"
#include "game/aquarium/BubblesBackGround.h"
#include "game/aquarium/BuyHintServerDefinition.h"
#include "game/aquarium/CausticControl.h"
#include "game/aquarium/ChestControl.h"
#include "game/aquarium/CockleShellControl.h"
#include "game/aquarium/CompressorControl.h"
#include "game/aquarium/CrabControl.h"
#include "game/aquarium/CupAnimationControl.h"
#include "game/aquarium/CupRenderControl.h"
#include "game/aquarium/DiverControl.h"
#include "game/aquarium/ExtendedWaterPlantControl.h"
#include "game/aquarium/FeedControl.h"
#include "game/aquarium/FishControl.h"
#include "game/aquarium/FishIconDispatcherDefinition.h"
#include "game/aquarium/FiveStarsControl.h"
#include "game/aquarium/HelmetControl.h"
#include "game/aquarium/IfMoneyControl.h"
#include "game/aquarium/ItemIconDispatcherControl.h"
#include "game/aquarium/MillControl.h"
#include "game/aquarium/MoneyControl.h"
#include "game/aquarium/MoneyEffectControl.h"
#include "game/aquarium/SamenessInfoDefinition.h"
#include "game/aquarium/ShopContentDefinition.h"
#include "game/aquarium/SunlightControl.h"
#include "game/aquarium/ThermoregulatorControl.h"
#include "game/aquarium/UtilityDispatcherDefinition.h"
#include "game/aquarium/ZOrderControl.h"
#include "game/match3/GamePanelControl.h"
#include "game/match3/GameTimeCounter.h"
#include "game/match3/RifGameFieldControl.h"
#include "game/match3/RifGameFieldStatistic.h"
#include "game/shell/GameLogoControl.h"
#include "game/shell/MouseHelpControl.h"
#include "game/shell/OptionsDispatcherControl.h"
#include "game/shell/PlayerTimeLogger.h"
#include "game/shell/PlayersDispatcherControl.h"
#include "game/shell/ShowTipsControl.h"
#include "game/shell/SimpleTimeCounter.h"
#include "game/shell/SkipTutorialGuard.h"
#include "game/shell/TimerControl.h"
#include "gui/ControlFactory.h"

namespace {

// Connects element names with the classes to build for them. Two tables pair a name with the
// address of a ControlFactory template instance, one for controls and one for definitions, and
// RegisterGameControls passes their rows to the factory, controls first. Nothing is built here;
// the rows only carry the functions that can build. Registration therefore has to run before the
// factory is asked for one of these names. A new class needs its header included above and one row
// in the table of its kind.
struct ControlRow {
  // Points to a string literal, which lives as long as the program. The compiler does not compare
  // it with the class in the same row, so renaming a class leaves the registered name as it was.
  const char* name;
  // Holds the address of Construct for one class without calling it. The field has one type for
  // all rows, so unrelated control classes can share a table.
  ControlFactory::ControlConstructor constructor;
};

// The same pairing for definitions, which have their own constructor type and their own
// registration call. The ending of a class name does not tell which table it belongs to:
// PlayerTimeLogger is built as a definition, GameTimeCounter as a control.
struct DefinitionRow {
  const char* name;
  ControlFactory::DefinitionConstructor constructor;
};

// The aquarium's, the match-three screen's and the shell's controls.
const ControlRow CONTROLS[] = {
    {"GamePanelControl", &ControlFactory::Construct<GamePanelControl>},
    {"CrabControl", &ControlFactory::Construct<CrabControl>},
    {"MillControl", &ControlFactory::Construct<MillControl>},
    {"CausticControl", &ControlFactory::Construct<CausticControl>},
    {"BubblesBackGround", &ControlFactory::Construct<BubblesBackGround>},
    {"CockleShellControl", &ControlFactory::Construct<CockleShellControl>},
    {"ChestControl", &ControlFactory::Construct<ChestControl>},
    {"HelmetControl", &ControlFactory::Construct<HelmetControl>},
    {"DiverControl", &ControlFactory::Construct<DiverControl>},
    {"GameTimeCounter", &ControlFactory::Construct<GameTimeCounter>},
    {"MoneyControl", &ControlFactory::Construct<MoneyControl>},
    {"IfMoneyControl", &ControlFactory::Construct<IfMoneyControl>},
    {"MoneyEffectControl", &ControlFactory::Construct<MoneyEffectControl>},
    {"ZOrderControl", &ControlFactory::Construct<ZOrderControl>},
    {"FishControl", &ControlFactory::Construct<FishControl>},
    {"PlayersDispatcherControl", &ControlFactory::Construct<PlayersDispatcherControl>},
    {"OptionsDispatcherControl", &ControlFactory::Construct<OptionsDispatcherControl>},
    {"SimpleTimeCounter", &ControlFactory::Construct<SimpleTimeCounter>},
    {"TimerControl", &ControlFactory::Construct<TimerControl>},
    {"GameLogoControl", &ControlFactory::Construct<GameLogoControl>},
    {"RifGameFieldControl", &ControlFactory::Construct<RifGameFieldControl>},
    {"BasketControl", &ControlFactory::Construct<BasketControl>},
    {"ShowTipsControl", &ControlFactory::Construct<ShowTipsControl>},
    {"RifGameFieldStatistic", &ControlFactory::Construct<RifGameFieldStatistic>},
    {"ExtendedWaterPlantControl", &ControlFactory::Construct<ExtendedWaterPlantControl>},
    {"ItemIconDispatcherControl", &ControlFactory::Construct<ItemIconDispatcherControl>},
    {"AquariumDispatcherControl", &ControlFactory::Construct<AquariumDispatcherControl>},
    {"MouseHelpControl", &ControlFactory::Construct<MouseHelpControl>},
    {"CompressorControl", &ControlFactory::Construct<CompressorControl>},
    {"AquaFilterControl", &ControlFactory::Construct<AquaFilterControl>},
    {"ThermoregulatorControl", &ControlFactory::Construct<ThermoregulatorControl>},
    {"SunlightControl", &ControlFactory::Construct<SunlightControl>},
    {"FeedControl", &ControlFactory::Construct<FeedControl>},
    {"CupRenderControl", &ControlFactory::Construct<CupRenderControl>},
    {"CupAnimationControl", &ControlFactory::Construct<CupAnimationControl>},
    {"FiveStarsControl", &ControlFactory::Construct<FiveStarsControl>},
};

// The tank's shop, hint and level tables and the shell's play-time and tutorial keepers.
const DefinitionRow DEFINITIONS[] = {
    {"SamenessInfoDefinition", &ControlFactory::ConstructDefinition<SamenessInfoDefinition>},
    {"BuyHintServerDefinition", &ControlFactory::ConstructDefinition<BuyHintServerDefinition>},
    {"ShopContentDefinition", &ControlFactory::ConstructDefinition<ShopContentDefinition>},
    {"FishIconDispatcherDefinition", &ControlFactory::ConstructDefinition<FishIconDispatcherDefinition>},
    {"PlayerTimeLogger", &ControlFactory::ConstructDefinition<PlayerTimeLogger>},
    {"SkipTutorialGuard", &ControlFactory::ConstructDefinition<SkipTutorialGuard>},
    {"UtilityDispatcherDefinition", &ControlFactory::ConstructDefinition<UtilityDispatcherDefinition>},
    {"BackGroundDefinition", &ControlFactory::ConstructDefinition<BackGroundDefinition>},
};

}  // namespace

// Keeps no record of having run, so each call hands every row of both tables to the factory again.
void RegisterGameControls() {
  // The loop takes its length from the table, so adding a row needs no count changed. The first
  // pass registers "GamePanelControl" with the function that constructs GamePanelControl, the last
  // one "FiveStarsControl".
  for (const ControlRow& row : CONTROLS) {
    ControlFactory::RegisterControl(row.name, row.constructor);
  }
  // Definitions need a loop of their own because their rows go to RegisterDefinition instead of
  // RegisterControl.
  for (const DefinitionRow& row : DEFINITIONS) {
    ControlFactory::RegisterDefinition(row.name, row.constructor);
  }
}
