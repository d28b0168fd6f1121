// RifGameFieldControl: a won level's settlement into the player's money, and the cup bonus of the player's tanks.
#include <cmath>
#include <map>
#include <string>

#include "core/LoadXmlFile.h"
#include "core/Math.h"
#include "game/match3/GameTimeCounter.h"
#include "game/match3/RifGameFieldControl.h"
#include "storage/PermanentStorage.h"

namespace {

constexpr int TANKS = 3;
constexpr int CUP_BONUS_FACTOR = 4;

// Bronze, silver and gold earn one, two and three entries of the bonus table; no cup none.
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

}  // namespace

int RifGameFieldControl::GetCupBonus() {
  ObjectSmartPointer<XmlDocument> document = LoadXmlFile("GameplayCost.xml");
  WeakObjectSmartPointer<XmlElement> table = document->GetRoot()->GetFirstChildElement("CupBonus");
  if (table == NULL) {
    ReportError("GameplayCost.xml has no element 'CupBonus'");
    return 0;
  }
  std::map<std::string, int> bonuses;
  for (WeakObjectSmartPointer<XmlElement> entry = table->GetFirstChildElement(); entry != NULL;
       entry = entry->GetNextElement()) {
    const std::string key = entry->GetStringAttribute("n");
    bonuses[key] = entry->GetIntAttribute("s");
  }
  int sum = 0;
  for (int tank = 1; tank <= TANKS; ++tank) {
    const int cups = CupCount(PermanentStorage::GetLocalString(std::to_string(tank) + " Cup"));
    for (int k = 1; k <= cups; ++k) {
      std::map<std::string, int>::const_iterator found = bonuses.find(std::to_string(tank) + std::to_string(k));
      sum += found == bonuses.end() ? 0 : found->second;
    }
  }
  return CUP_BONUS_FACTOR * sum;
}

void RifGameFieldControl::SettleWonLevel() {
  PermanentStorage::SetLocalBool("Show next shop tip", true);
  const float lapAddon =
      static_cast<float>(Math::round(ScoreOf("krugMoneyAddon")) * PermanentStorage::GetLocalInt("Lap Number"));
  const int silverCells = PermanentStorage::GetLocalInt("silverCountInt");
  const int goldenCells = PermanentStorage::GetLocalInt("goldenCountInt");
  const float silverMoney = static_cast<float>(Math::ceil(silverCells * ScoreOf("silver")));
  const float goldenMoney = static_cast<float>(Math::ceil(goldenCells * ScoreOf("golden")));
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
  const float levelMoney =
      static_cast<float>(Math::ceil(PermanentStorage::GetLocalInt("LevelScoreBonusInt") *
                              PermanentStorage::GetLocalFloat("LevelScoreBonusMul")) +
                         _levelMoney.GetRealScore() +
                         Math::ceil(PermanentStorage::GetLocalInt("CupBonusInt") * PermanentStorage::GetLocalFloat("CupBonusMul")) +
                         Math::ceil(PermanentStorage::GetLocalInt("TimeCountInt") * PermanentStorage::GetLocalFloat("TimeCountMul")));
  PermanentStorage::SetLocalInt("Level money", Math::round(levelMoney));
  // The level-complete screen shows the paint's money as a ready money text.
  PermanentStorage::SetLocalString("TilesLevelMoney",
                                   _moneyPrefix + std::to_string(_levelMoney.GetRealScore()) + _moneySuffix);
  PermanentStorage::SetLocalInt("Money", PermanentStorage::GetLocalInt("Money") + PermanentStorage::GetLocalInt("Level money"));
  WritePlayLogRow();
  PermanentStorage::SetLocalInt("Levels lost", 0);
}
