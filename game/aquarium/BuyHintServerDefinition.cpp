// BuyHintServerDefinition: the offers' registry and the random pick among the best candidates.
#include "game/aquarium/BuyHintServerDefinition.h"

#include <algorithm>
#include <vector>

#include "core/AssertionFailed.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "core/Float.h"
#include "core/Int.h"
#include "core/Math.h"
#include "core/String.h"
#include "game/aquarium/MoneyRules.h"
#include "gui/MessageServer.h"
#include "storage/PermanentStorage.h"
#include "storage/PermanentVariable.h"

namespace {

// Candidates within this share of the best utility stay in the pick (single precision).
const float NEAR_BEST_SHARE = 0.8f;

// Indexed by Kind, so the order must stay fish, beauty, comfort; the word becomes the first part
// of the "get hint icon" answer.
const char* const HINT_KIND_NAMES[] = {"fish", "beauty", "comfort"};

ObjectSmartPointer<Variable<float>> LocalFloat(const std::string& name) {
  return ObjectSmartPointer<Variable<float>>(new PermanentVariable<Local, float>(name));
}

}  // namespace

const char* const BuyHintServerDefinition::TUTORIAL_PLANT = "1 Waterplant11 dispatcher";

BuyHintServerDefinition::BuyHintServerDefinition(WeakObjectSmartPointer<XmlElement> xe)
    : Definition(xe), MessageReceiver(xe), _threshold(0.0f) {
  WeakObjectSmartPointer<XmlElement> variables = xe->GetRequiredChild("variables");
  _fishVariable = LocalFloat(variables->GetStringAttribute("fish"));
  _beautyVariable = LocalFloat(variables->GetStringAttribute("beauty"));
  _comfortVariable = LocalFloat(variables->GetStringAttribute("comfort"));
  _money = money::NewMoneyView();
  // A share of an indicator, as the offers' utilities are.
  _threshold = ReadAttribute(xe->GetRequiredChild("threshold"), "value", bounds::SHARE);
}

BuyHintServerDefinition::~BuyHintServerDefinition() noexcept(false) { Assert(_purchases.size() == 0); }

void BuyHintServerDefinition::AcceptMessage(const std::string& message) {
  std::string name = message;
  // A matching head is cut off name, which leaves the offer's receiver name for Register or the
  // erase; message itself stays whole for the later comparisons.
  if (String::IsHeadCut(name, "register fish ")) {
    Register(name, FISH);
  } else if (String::IsHeadCut(name, "register beauty ")) {
    Register(name, BEAUTY);
  } else if (String::IsHeadCut(name, "register comfort ")) {
    Register(name, COMFORT);
  } else if (String::IsHeadCut(name, "unregister ")) {
    // erase returns the number of entries removed, so unregistering a name that is not in the map
    // fails the check.
    Assert(_purchases.erase(name) == 1);
  } else if (message == "update") {
    for (auto& purchase : _purchases) {
      ReadOffer(purchase.first, purchase.second);
    }
  } else {
    MessageReceiver::AcceptMessage(message);
  }
}

std::string BuyHintServerDefinition::AcceptMessageWithReply(const std::string& message) {
  if (message == "get hint icon") {
    return GetHintIcon();
  }
  return MessageReceiver::AcceptMessageWithReply(message);
}

// Queries the offer at once, so an offer must already answer "get cost" and "get utility" when it
// registers. A second registration under the same name fails the check.
void BuyHintServerDefinition::Register(const std::string& name, int kind) {
  auto i = _purchases.find(name);
  Assert(i == _purchases.end());
  PurchaseInfo info{0, 0.0f, kind};
  ReadOffer(name, info);
  _purchases[name] = info;
}

// Both answers are checked before info is written. A cost of 0 is refused, while a utility of 0 is
// accepted, though GetHintIcon then never picks that offer.
void BuyHintServerDefinition::ReadOffer(const std::string& name, PurchaseInfo& info) {
  const int cost = Int::Parse(MessageServer::SendMessageReply(name, "get cost"));
  Assert(cost > 0);
  const float utility = Float::Parse(MessageServer::SendMessageReply(name, "get utility"));
  Assert(utility >= 0.0f);
  info.cost = cost;
  info.utility = utility;
}

std::string BuyHintServerDefinition::GetHintIcon() {
  // This branch comes before the price and threshold tests, so the plant is suggested even when it
  // costs more than the player has. IsReceiver is asked first so that no query goes to an
  // unregistered name.
  if (PermanentStorage::GetLocalBool("Want tutorial") && MessageServer::IsReceiver(TUTORIAL_PLANT) &&
      MessageServer::SendMessageReply(TUTORIAL_PLANT, "amount 0?") == "true") {
    return std::string("beauty ") + MessageServer::SendMessageReply(TUTORIAL_PLANT, "get icon");
  }

  const int money = _money->GetValue();
  std::vector<const std::pair<const std::string, PurchaseInfo>*> candidates;
  float best = 0.0f;
  for (const auto& purchase : _purchases) {
    // The price is compared first, so offers that cost too much are not sent a query.
    if (purchase.second.cost <= money && MessageServer::SendMessageReply(purchase.first, "amount 0?") == "true") {
      candidates.push_back(&purchase);
      best = std::max(best, purchase.second.utility);
    }
  }
  // With a best utility of 0.5 the mark is 0.4: an offer of 0.45 stays and one of 0.3 drops out.
  // The comparison below is strict, so when every candidate has utility 0 none passes and the
  // answer is empty.
  const float mark = best * NEAR_BEST_SHARE;
  std::vector<const std::pair<const std::string, PurchaseInfo>*> nearBest;
  for (const auto* candidate : candidates) {
    if (candidate->second.utility > mark) {
      nearBest.push_back(candidate);
    }
  }
  if (nearBest.empty()) {
    return "";
  }

  // nearBest holds at least one entry here, so the random index has a range to draw from.
  const auto* pick = nearBest[static_cast<size_t>(math::random(static_cast<int>(nearBest.size())))];
  const int kind = pick->second.kind;
  if (kind < FISH || kind > COMFORT) {
    Assert(false);
  }
  // The threshold is held against the best utility, not the picked one: with a threshold of 0.5
  // and a best of 0.55, a pick of 0.45 is still suggested. A set "FirstFishWish" lifts the
  // threshold.
  if (best < _threshold && !PermanentStorage::GetLocalBoolOrDef("FirstFishWish", false)) {
    return "";
  }
  return std::string(HINT_KIND_NAMES[kind]) + " " + MessageServer::SendMessageReply(pick->first, "get icon");
}
