// The checked reads of the money and the counts, and the sum that stops at the largest int.
#include "game/aquarium/MoneyRules.h"

#include <algorithm>
#include <climits>

#include "storage/PermanentStorage.h"
#include "storage/PermanentVariable.h"

namespace money {

ObjectSmartPointer<Variable<int>> NewMoneyView() {
  return ObjectSmartPointer<Variable<int>>(new RuledPermanentVariable<Local, int>(MONEY, NOT_NEGATIVE));
}

int ReadMoney() { return PermanentStorage::Get<Local>(MONEY, NOT_NEGATIVE); }

int ReadCount(const std::string& name) { return PermanentStorage::GetOrDef<Local>(name, 0, NOT_NEGATIVE); }

int CappedSum(int a, int b) {
  return static_cast<int>(std::min<long long>(static_cast<long long>(a) + b, INT_MAX));
}

}  // namespace money
