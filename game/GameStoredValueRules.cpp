// RegisterGameStoredValueRules: the game's stored variables, each with the rule of the read that needs it.
#include "game/GameStoredValueRules.h"

#include "core/DataBounds.h"
#include "game/GameBounds.h"
#include "game/aquarium/BackGroundDefinition.h"
#include "game/aquarium/BaseComfortControl.h"
#include "game/aquarium/MoneyRules.h"
#include "game/aquarium/Tanks.h"
#include "game/aquarium/UtilityDispatcherDefinition.h"
#include "game/match3/RifGameFieldControl.h"
#include "game/match3/TimeMultiplier.h"
#include "storage/StoredValueRules.h"

namespace {

// One variable, or a family of them by a pattern of StoredValueRules::Enter, and its rule.
struct StoredValueRow {
  StoredScope scope;
  const char* pattern;
  StoredValueRule rule;
};

StoredValueRule OfKind(PermanentValue::Type kind) { return StoredValueRule::OfKind(kind); }

}  // namespace

void RegisterGameStoredValueRules() {
  const StoredValueRule anInt = OfKind(PermanentValue::INT_TYPE);
  const StoredValueRule aBool = OfKind(PermanentValue::BOOL_TYPE);
  const StoredValueRule aFloat = OfKind(PermanentValue::FLOAT_TYPE);
  const StoredValueRule aString = OfKind(PermanentValue::STRING_TYPE);
  const StoredValueRule anElement = OfKind(PermanentValue::XML_TYPE);
  const StoredValueRule count = StoredValueRule::Int(money::NOT_NEGATIVE);
  const StoredValueRule deviceState = StoredValueRule::Words(BaseComfortControl::STATE_WORDS);
  const StoredValueRule playTime = StoredValueRule::Float(gamebounds::PLAY_SECONDS);
  constexpr StoredScope LOCAL = StoredScope::LOCAL;
  const StoredValueRow ROWS[] = {
      // The money, and the counts of what a player owns in a tank ("1 goldfish amount", "crystal amount"),
      // of his purchases of one kind in a row, and of the money the sample screens showed last.
      {LOCAL, money::MONEY, count},
      {LOCAL, "* amount", count},
      {LOCAL, "<n> SameBuying", count},
      {LOCAL, "<n> LastBuying", aString},
      {LOCAL, "Money shown", count},
      {LOCAL, "Aquarium money shown", count},
      // The tanks: the one on show, the layouts kept, the devices bought, the levels and cups won, and
      // what the indicators of the levels show.
      {LOCAL, tanks::CURRENT_TANK, StoredValueRule::Words(tanks::TANK_WORDS)},
      {LOCAL, "<n> Aquarium bottom", anElement},
      {LOCAL, "Menu Aquarium bottom", anElement},
      {LOCAL, "Menu scene", BackGroundDefinition::SceneNumberRule(BackGroundDefinition::MAX_SCENES)},
      {LOCAL, "<n> Compressor", deviceState},
      {LOCAL, "<n> Filter", deviceState},
      {LOCAL, "<n> Thermoregulator", deviceState},
      {LOCAL, "<n> Sunlight", deviceState},
      {LOCAL, "<n> Feeder", deviceState},
      {LOCAL, "<n> Fish level", StoredValueRule::Int(UtilityDispatcherDefinition::LEVEL)},
      {LOCAL, "<n> Beauty level", StoredValueRule::Int(UtilityDispatcherDefinition::LEVEL)},
      {LOCAL, "<n> Comfort level", StoredValueRule::Int(UtilityDispatcherDefinition::LEVEL)},
      {LOCAL, "<n> Cup", StoredValueRule::Words(UtilityDispatcherDefinition::CUP_WORDS)},
      {LOCAL, "<n> * cup hidden", aBool},
      {LOCAL, "<n> * indicator value", aFloat},
      {LOCAL, "<n> * percent", anInt},
      {LOCAL, "<n> * percent color", aString},
      {LOCAL, "Has 100 percents reached", aBool},
      {LOCAL, "Fish feeder bought", aBool},
      {LOCAL, "FirstFishWish", aBool},
      {LOCAL, "FishWishVisible", aBool},
      {LOCAL, "inLove", aBool},
      // The match-three field: the level in progress and its chip sets, the player's progress through the
      // levels, and what the last level earned.
      {LOCAL, "Game field", anElement},
      {LOCAL, "ChipSets", anElement},
      {LOCAL, "LevelNumber", StoredValueRule::Int(RifGameFieldControl::LEVEL_NUMBERS)},
      {LOCAL, "Lap Number", StoredValueRule::Int(RifGameFieldControl::LAPS)},
      {LOCAL, "Levels lost", StoredValueRule::Int(RifGameFieldControl::LOSSES)},
      {LOCAL, "LevelFileOrder", StoredValueRule::Int(RifGameFieldControl::LEVEL_FILE_ORDERS)},
      {LOCAL, "silverCountInt", StoredValueRule::Int(RifGameFieldControl::PAINTED_CELLS)},
      {LOCAL, "goldenCountInt", StoredValueRule::Int(RifGameFieldControl::PAINTED_CELLS)},
      {LOCAL, "levelScore", StoredValueRule::Int(gamebounds::AMOUNT)},
      {LOCAL, "levelMoney", StoredValueRule::Int(gamebounds::AMOUNT)},
      {LOCAL, TimeMultiplier::NAME, StoredValueRule::Float(TimeMultiplier::RANGE)},
      {LOCAL, "Restart level", aBool},
      {LOCAL, "Level money", anInt},
      {LOCAL, "LevelScoreBonusInt", anInt},
      {LOCAL, "CupBonusInt", anInt},
      {LOCAL, "TimeCountInt", anInt},
      {LOCAL, "LevelScoreBonusMul", aFloat},
      {LOCAL, "CupBonusMul", aFloat},
      {LOCAL, "TimeCountMul", aFloat},
      {LOCAL, "goldenCountMul", aFloat},
      {LOCAL, "silverCountMul", aFloat},
      {LOCAL, "TilesLevelMoney", aString},
      {LOCAL, "BombCounter", anInt},
      {LOCAL, "MultipleBomb", anInt},
      {LOCAL, "haveCrakerLastLevelFallIn", anInt},
      {LOCAL, "haveBlackBombLastLevelDone", anInt},
      {LOCAL, "firstLigthning", anInt},
      // The shell: the times of play, the tips and the tutorial, and the options.
      {LOCAL, "Player in game time", playTime},
      {LOCAL, "Total time", playTime},
      {LOCAL, "Shop time", playTime},
      {LOCAL, "Game field time", playTime},
      {LOCAL, "Cup time", playTime},
      {LOCAL, "Spam Time", anInt},
      {LOCAL, "Current Tip", aString},
      {LOCAL, "Want tutorial", aBool},
      {LOCAL, "Show game field hints", aBool},
      {LOCAL, "Show shop tips", aBool},
      {StoredScope::BOTH, "Sound Volume", StoredValueRule::Float(bounds::VOLUME)},
      {StoredScope::BOTH, "Music Volume", StoredValueRule::Float(bounds::VOLUME)},
      {StoredScope::BOTH, "isFullScreen", aBool},
      {StoredScope::BOTH, "isCursorCustom", aBool},
      {StoredScope::GLOBAL, "dev", aBool},
      {StoredScope::GLOBAL, "betaLog", aBool},
  };
  for (const StoredValueRow& row : ROWS) {
    StoredValueRules::Enter(row.scope, row.pattern, row.rule);
  }
}
