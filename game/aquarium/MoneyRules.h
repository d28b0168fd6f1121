// The player's money and the counts of what he owns, read from the save with their rule, and their sums.
#pragma once

#include <string>

#include "core/DataRule.h"
#include "core/ObjectSmartPointer.h"
#include "storage/Variable.h"

namespace money {

// The active player's money, which a shop or a device spends.
constexpr const char* MONEY = "Money";
// Money and the counts of things owned are never negative; a stored value below 0 is told in words.
constexpr DataRule<int> NOT_NEGATIVE = AtLeast(0);

// A view of the active player's "Money", each read of it checked.
ObjectSmartPointer<Variable<int>> NewMoneyView();
// The active player's "Money", checked.
int ReadMoney();
// The active player's count stored under name, checked; 0 (stored) when there is none.
int ReadCount(const std::string& name);
// a + b for a and b not negative, or the largest int where the sum would pass it: what a player earns or
// owns grows by it and stays a value the save can read back.
int CappedSum(int a, int b);

}  // namespace money
