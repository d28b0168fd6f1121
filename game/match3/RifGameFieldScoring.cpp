// RifGameFieldControl: a won level's settlement into the player's money, and the cup bonus of the player's tanks.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/DataChecks.h"
#include "core/LoadXmlFile.h"
#include "core/Math.h"
#include "game/GameBounds.h"
#include "game/aquarium/Tanks.h"
#include "game/match3/FieldCell.h"
#include "game/match3/GameTimeCounter.h"
#include "game/match3/RifGameFieldControl.h"
#include "storage/PermanentStorage.h"

namespace {

constexpr int CUP_BONUS_FACTOR = 4;

// Bronze, silver and gold earn one, two and three entries of the bonus table; no cup none.
constexpr int CUP_LEVELS = 3;
int CupCount(const std::string& cup) {
  if (cup == "Bronze") {
    return 1;
  }
  if (cup == "Silver") {
    return 2;
  }
  if (cup == "Gold") {
    return 3;
  }
  return 0;
}

// The key of a tank's cup in the bonus table: the tank's number, then the cup's level.
std::string CupCode(int tank, int cup) { return std::to_string(tank) + std::to_string(cup); }

// The words of the table's keys, every tank's cups in order: "11", "12", ... or "33".
const std::string& CupCodeWords() {
  static const std::string words = [] {
    std::vector<std::string> codes;
    for (int tank = 1; tank <= tanks::COUNT; ++tank) {
      for (int cup = 1; cup <= CUP_LEVELS; ++cup) {
        codes.push_back(CupCode(tank, cup));
      }
    }
    std::vector<const char*> names;
    for (const std::string& code : codes) {
      names.push_back(code.c_str());
    }
    return ChoiceWords(names);
  }();
  return words;
}

bool IsCupCode(const std::string& code) {
  for (int tank = 1; tank <= tanks::COUNT; ++tank) {
    for (int cup = 1; cup <= CUP_LEVELS; ++cup) {
      if (code == CupCode(tank, cup)) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

std::map<std::string, int> RifGameFieldControl::ReadCupBonus(WeakObjectSmartPointer<XmlElement> table) {
  std::map<std::string, int> bonuses;
  for (WeakObjectSmartPointer<XmlElement> entry = table->GetFirstChildElement(); entry != NULL;
       entry = entry->GetNextElement()) {
    const std::string code = entry->GetStringAttribute("n");
    RequireAttribute(entry, "n", IsCupCode(code), CupCodeWords());
    bonuses[code] = ReadAttribute(entry, "s", gamebounds::AMOUNT);
  }
  return bonuses;
}

int RifGameFieldControl::GetCupBonus() {
  ObjectSmartPointer<XmlDocument> document = LoadXmlFile(SCORE_TABLE_FILE);
  WeakObjectSmartPointer<XmlElement> root = document->GetRoot();
  WeakObjectSmartPointer<XmlElement> table = root->GetFirstChildElement("CupBonus");
  if (table == NULL) {
    ReportHoldsNone(root, "<CupBonus>");
    return 0;
  }
  const std::map<std::string, int> bonuses = ReadCupBonus(table);
  int sum = 0;
  for (int tank = 1; tank <= tanks::COUNT; ++tank) {
    const int cups = CupCount(PermanentStorage::GetLocalString(std::to_string(tank) + " Cup"));
    for (int k = 1; k <= cups; ++k) {
      std::map<std::string, int>::const_iterator found = bonuses.find(CupCode(tank, k));
      sum = gamebounds::AddAmounts(sum, found == bonuses.end() ? 0 : found->second);
    }
  }
  return gamebounds::RoundedAmount(static_cast<float>(CUP_BONUS_FACTOR) * static_cast<float>(sum));
}

int RifGameFieldControl::LapNumber() { return PermanentStorage::Get<Local>("Lap Number", LAPS); }

int RifGameFieldControl::LapMoney() {
  return gamebounds::RoundedAmount(static_cast<float>(LapNumber()) * ScoreOf("krugMoneyAddon"));
}

int RifGameFieldControl::ReadLevelNumber() { return PermanentStorage::GetOrDef<Local>("LevelNumber", 1, LEVEL_NUMBERS); }

void RifGameFieldControl::AdvanceLevelNumber() { PermanentStorage::SetLocalInt("LevelNumber", ReadLevelNumber() + 1); }

void RifGameFieldControl::SettleWonLevel() {
  PermanentStorage::SetLocalBool("Show next shop tip", true);
  const float lapAddon = static_cast<float>(Math::round(ScoreOf("krugMoneyAddon"))) * static_cast<float>(LapNumber());
  const int silverCells = PermanentStorage::Get<Local>("silverCountInt", PAINTED_CELLS);
  const int goldenCells = PermanentStorage::Get<Local>("goldenCountInt", PAINTED_CELLS);
  const float silverMoney = static_cast<float>(gamebounds::CeiledAmount(silverCells * ScoreOf("silver")));
  const float goldenMoney = static_cast<float>(gamebounds::CeiledAmount(goldenCells * ScoreOf("golden")));
  // The lap addon is shared in proportion to the paint's money; a level without paint has nothing to share it by.
  float silverShare = silverMoney;
  float goldenShare = goldenMoney;
  if (silverMoney + goldenMoney != 0.0f) {
    silverShare = silverMoney + silverMoney * lapAddon / (silverMoney + goldenMoney);
    goldenShare = goldenMoney + goldenMoney * lapAddon / (silverMoney + goldenMoney);
  }
  PermanentStorage::SetLocalFloat("silverCountMul", silverCells > 0 ? silverShare / silverCells : 0.0f);
  PermanentStorage::SetLocalFloat("goldenCountMul", goldenCells > 0 ? goldenShare / goldenCells : 0.0f);
  PermanentStorage::SetLocalInt("LevelScoreBonusInt", _levelScore.GetRealScore());
  PermanentStorage::SetLocalInt("TimeCountInt", Math::round(_gameTimeCounter->GetProgress() * 100.0f));
  PermanentStorage::SetLocalFloat("LevelScoreBonusMul", ScoreOf("levelScoreBonusMul"));
  PermanentStorage::SetLocalFloat("TimeCountMul", ScoreOf("timeBonus"));
  PermanentStorage::SetLocalInt("CupBonusInt", GetCupBonus());
  PermanentStorage::SetLocalFloat("CupBonusMul", 1.0f);
  PermanentStorage::SetLocalInt("Level time", _levelTime);
  // Each part is the product just stored; the sum is taken in 64 bits, so that no part or total leaves an int.
  int levelMoney = gamebounds::CeiledAmount(static_cast<float>(PermanentStorage::GetLocalInt("LevelScoreBonusInt")) *
                                            PermanentStorage::GetLocalFloat("LevelScoreBonusMul"));
  levelMoney = gamebounds::AddAmounts(levelMoney, _levelMoney.GetRealScore());
  levelMoney = gamebounds::AddAmounts(levelMoney, gamebounds::CeiledAmount(
                                                      static_cast<float>(PermanentStorage::GetLocalInt("CupBonusInt")) *
                                                      PermanentStorage::GetLocalFloat("CupBonusMul")));
  levelMoney = gamebounds::AddAmounts(levelMoney, gamebounds::CeiledAmount(
                                                      static_cast<float>(PermanentStorage::GetLocalInt("TimeCountInt")) *
                                                      PermanentStorage::GetLocalFloat("TimeCountMul")));
  PermanentStorage::SetLocalInt("Level money", levelMoney);
  // The level-complete screen shows the paint's money as a ready money text.
  PermanentStorage::SetLocalString("TilesLevelMoney",
                                   _moneyPrefix + std::to_string(_levelMoney.GetRealScore()) + _moneySuffix);
  // The player's money grows by the level's, and a total beyond what the save keeps stops there.
  const int money = PermanentStorage::Get<Local>("Money", AtLeast(0));
  PermanentStorage::SetLocalInt("Money", std::max(money, gamebounds::AddAmounts(money, levelMoney)));
  WritePlayLogRow();
  PermanentStorage::SetLocalInt("Levels lost", 0);
}
