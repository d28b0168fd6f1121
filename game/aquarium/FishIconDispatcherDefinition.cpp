// FishIconDispatcherDefinition: buying and selling a fish kind, the fish-level preview and the queries of the buy hints.
#include "game/aquarium/FishIconDispatcherDefinition.h"

#include "app/SoundSystem.h"
#include "core/AssertionFailed.h"
#include "core/Bool.h"
#include "core/DataChecks.h"
#include "core/HtmlLog.h"
#include "core/Int.h"
#include "game/aquarium/MoneyControl.h"
#include "game/aquarium/MoneyRules.h"
#include "game/aquarium/ZOrderControl.h"
#include "gui/MessageServer.h"
#include "storage/PermanentStorage.h"
#include "storage/PermanentVariable.h"

// Turns text messages about one fish kind into changes of two stored numbers, the player's money
// and the amount owned, and into messages to the tank, the level receiver and the hint server. A
// plus buys at once, while a minus only opens a dialog whose ok message then makes the sale. Both
// ways work out the fish's level from the amount without that fish, so a sale asks with the same
// number as the purchase it undoes. Two sensor flags together decide whether the level hint is
// shown. Registration with the hint server lasts from constructor to destructor.
FishIconDispatcherDefinition::FishIconDispatcherDefinition(WeakObjectSmartPointer<XmlElement> xe)
    : Definition(xe),
      MessageReceiver(xe),
      _specialMessage(xe->GetRequiredChild("SpecialMessage")),
      _tankId(xe->GetRequiredChild("fish")->GetStringAttribute("tankId")),
      _tankFishId(xe->GetRequiredChild("fish")->GetStringAttribute("tankFishId")),
      _playerBuyCost(ReadAttribute(xe->GetRequiredChild("fish"), "playerBuyCost", Above(0))),
      _playerSellCost(ReadAttribute(xe->GetRequiredChild("fish"), "playerSellCost", Above(0))),
      _fishTemplateName(xe->GetRequiredChild("fish")->GetStringAttribute("fishTemplateName")),
      _okMessage(xe->GetRequiredChild("sellDialog")->GetStringAttribute("okMessage")),
      _cancelMessage(xe->GetRequiredChild("sellDialog")->GetStringAttribute("cancelMessage")),
      _utilityValue(ReadAttribute(xe->GetRequiredChild("utility"), "value", Above(0))),
      _utilityReceiver(xe->GetRequiredChild("utility")->GetStringAttribute("receiver")),
      _money(money::NewMoneyView()),
      _amount(new RuledPermanentVariableOrDef<Local, int>(_tankFishId + " amount", 0, money::NOT_NEGATIVE)),
      _buyHintServer(xe->GetRequiredChild("utility")->GetStringAttribute("buyHintServer")),
      _wishTextureId(xe->GetRequiredChild("fish")->GetStringAttribute("wishTextureId")),
      _isIndicatorHintSensor1Active(false),
      _isIndicatorHintSensor2Active(false),
      _tutorialPurchase(xe->GetRequiredChild("tutorialPurchase")) {
  // The name is checked before it goes to the hint server, because the destructor unregisters
  // under the same name.
  RequireAttribute(xe->GetRequiredChild("messageReceiver"), "name", _tankFishId + " dispatcher" == GetReceiverName(),
                   "the fish's \"tankFishId\" followed by \" dispatcher\" (" + Quoted(_tankFishId + " dispatcher") + ")");
  MessageServer::SendMessage(_buyHintServer, "register fish " + GetReceiverName());
}

// Leaving the shop with the pointer on the icon destroys it before the sensors report leaving; the
// hint goes as the decoration icon's does, so that the storage is still saved.
FishIconDispatcherDefinition::~FishIconDispatcherDefinition() noexcept(false) {
  // One hide is enough whether one sensor or both are active. Clearing the flags keeps
  // IsIndicatorHintVisible in step with the hint just withdrawn.
  if (IsIndicatorHintVisible()) {
    HideIndicatorHint();
    _isIndicatorHintSensor1Active = false;
    _isIndicatorHintSensor2Active = false;
  }
  MessageServer::SendMessage(_buyHintServer, "unregister " + GetReceiverName());
}

void FishIconDispatcherDefinition::AcceptMessage(const std::string& message) {
  // Whole strings are compared and the first match wins, so an "okMessage" equal to one of the
  // texts tested above it would never reach Sell.
  if (message == _tankFishId + " plus pressed") {
    Buy();
  } else if (message == _tankFishId + " minus pressed") {
    AskBeforeSale();
  } else if (message == _okMessage) {
    Sell();
  } else if (message == _cancelMessage) {
    MessageServer::SendMessage("Shop modal dialog", "hide");
  } else if (message == "sensor1 show indicator hint") {
    // Each sensor must alternate show and hide; two shows in a row stop here. The flag goes by
    // reference, so that SensorShow can look at the old visibility before setting it.
    Assert(!_isIndicatorHintSensor1Active);
    SensorShow(_isIndicatorHintSensor1Active);
  } else if (message == "sensor2 show indicator hint") {
    Assert(!_isIndicatorHintSensor2Active);
    SensorShow(_isIndicatorHintSensor2Active);
  } else if (message == "sensor1 hide indicator hint") {
    Assert(_isIndicatorHintSensor1Active);
    SensorHide(_isIndicatorHintSensor1Active);
  } else if (message == "sensor2 hide indicator hint") {
    Assert(_isIndicatorHintSensor2Active);
    SensorHide(_isIndicatorHintSensor2Active);
  } else {
    MessageReceiver::AcceptMessage(message);
  }
}

std::string FishIconDispatcherDefinition::AcceptMessageWithReply(const std::string& message) {
  if (message == "get cost") {
    return Int::ToString(_playerBuyCost);
  }
  if (message == "get utility") {
    // Asks with the amount owned now, the same number Buy would use, so the reply previews the
    // next purchase.
    return MessageServer::SendMessageReply(_utilityReceiver, "get new fish level " + GetUtilityValue(_amount->GetValue()));
  }
  if (message == "get icon") {
    return _wishTextureId;
  }
  if (message == "amount 0?") {
    return Bool::ToString(_amount->GetValue() == 0);
  }
  return MessageReceiver::AcceptMessageWithReply(message);
}

// Gets the percent for n owned fish from the sameness receiver, then scales and truncates: a value
// of 15 at 50 percent gives 750 / 100 = 7, and a value of 1 gives 0. As the percent is at most
// 100, the result never exceeds _utilityValue and fits an int again.
std::string FishIconDispatcherDefinition::GetUtilityValue(int n) {
  Assert(n >= 0);
  const int utilityPercent = Int::Parse(MessageServer::SendMessageReply("Fish sameness info", Int::ToString(n)));
  Assert(0 < utilityPercent && utilityPercent <= 100);
  // In 64 bits: the value may be any price, and a hundred times it passes the ints.
  return Int::ToString(static_cast<int>(static_cast<long long>(_utilityValue) * utilityPercent / 100));
}

void FishIconDispatcherDefinition::ShowIndicatorHint() {
  const int amount = _amount->GetValue();
  MessageServer::SendMessage(_utilityReceiver, "fish hint add " + GetUtilityValue(amount) + "/" + _tankFishId);
}

void FishIconDispatcherDefinition::HideIndicatorHint() {
  MessageServer::SendMessage(_utilityReceiver, "no fish hint " + _tankFishId);
}

// The visibility is read before the flag is set, since the flag is part of it. When the other
// sensor already shows the hint, nothing is sent.
void FishIconDispatcherDefinition::SensorShow(bool& flag) {
  const bool wasVisible = IsIndicatorHintVisible();
  flag = true;
  if (!wasVisible) {
    ShowIndicatorHint();
  }
}

// Here the flag is cleared first, so the hint goes only when the other sensor is inactive too. A
// pointer that enters sensor 2 before it leaves sensor 1 keeps the hint without a flicker.
void FishIconDispatcherDefinition::SensorHide(bool& flag) {
  flag = false;
  if (!IsIndicatorHintVisible()) {
    HideIndicatorHint();
  }
}

std::string FishIconDispatcherDefinition::IconPosition() const {
  return MessageServer::SendMessageReply(_tankFishId + " icon position", "get screen pos");
}

void FishIconDispatcherDefinition::Buy() {
  // Sent ahead of the tank and money tests, so during the tutorial the press is reported even when
  // nothing is bought.
  if (PermanentStorage::GetLocalBool("Want tutorial")) {
    _tutorialPurchase.Send();
  }
  if (IsTankFull()) {
    return;
  }
  const int money = _money->GetValue();
  const int amount = _amount->GetValue();
  // Money equal to the price is enough: the balance may reach 0 but not fall below it.
  if (money < _playerBuyCost) {
    MessageServer::SendMessage("not enough money", "show");
    return;
  }
  // Both refusals return above this line, so only a purchase that goes ahead is counted and paid.
  CountSamePurchase(_specialMessage, _tankFishId);
  MessageServer::SendMessage("Money effect", "- " + MoneyControl::MoneyText(_playerBuyCost) + "," + IconPosition());
  // The new balance is computed from the earlier reading, so the messages sent since then must not
  // have changed the money.
  Assert(money == _money->GetValue());
  _money->SetValue(money - _playerBuyCost);
  MessageServer::SendMessage(_tankId + " Aquarium bottom", "add " + _fishTemplateName);
  // Uses the amount from before the purchase: the first fish is valued at n = 0, as the hint and
  // "get utility" announced it.
  MessageServer::SendMessage(_utilityReceiver, "fish add " + GetUtilityValue(amount));
  _amount->SetValue(money::CappedSum(_amount->GetValue(), 1));
  // The value of a further fish depends on the amount just raised, so a visible hint is withdrawn
  // and shown again with the new figure. The sensor flags stay as they are, because the pointer
  // has not left.
  if (IsIndicatorHintVisible()) {
    HideIndicatorHint();
    ShowIndicatorHint();
  }
  // Sent once money and amount are stored, so that queries such as "amount 0?" made during the
  // update are answered from the new state.
  MessageServer::SendMessage(_buyHintServer, "update");
  MessageServer::SendMessage(_tankFishId + " context help", "hide help");
}

// A plus on a tank that holds the most fish a tank takes buys nothing and takes no money: it is logged.
// A tank that is not there is left to the purchase's "add", which names it.
bool FishIconDispatcherDefinition::IsTankFull() {
  const std::string tank = _tankId + " Aquarium bottom";
  if (!MessageServer::IsReceiver(tank)) {
    return false;
  }
  WeakObjectSmartPointer<MessageReceiver> receiver = MessageServer::GetReceiver(tank);
  // A receiver of another type counts as not full. The type test stands first, so the cast is made
  // only where it holds.
  if (!receiver.InstanceOf<ZOrderControl>() ||
      receiver.DynamicCast<ZOrderControl>()->CountFish() < ZOrderControl::MAX_FISH) {
    return false;
  }
  Core::log.Write("'" + HtmlLog::Escape(GetReceiverName()) + "' ignores '" + HtmlLog::Escape(_tankFishId) +
                  " plus pressed': the tank '" + HtmlLog::Escape(tank) + "' holds " +
                  Int::ToString(ZOrderControl::MAX_FISH) + " fish, the most a tank takes");
  return true;
}

// A minus that the screen still offers with no fish owned (a double click, a stale panel) must not
// stop the game: it is logged and dropped.
void FishIconDispatcherDefinition::AskBeforeSale() {
  const int amount = _amount->GetValue();
  if (amount <= 0) {
    Core::log.Write("'" + HtmlLog::Escape(GetReceiverName()) + "' ignores '" + HtmlLog::Escape(_tankFishId) +
                    " minus pressed' with no fish owned");
    return;
  }
  // The sale is judged at the amount that will remain: with 3 owned it asks for n = 2, the number
  // Sell will use for its "fish sub".
  const int n = amount - 1;
  Assert(n >= 0);
  const bool negative = Bool::Parse(
      MessageServer::SendMessageReply(_utilityReceiver, "will fish level become negative " + GetUtilityValue(n)));
  // Nothing is sold yet; the sale waits until the dialog's ok message arrives in AcceptMessage.
  MessageServer::SendMessage("Shop modal dialog", "instantiate " + _tankFishId +
                                                      (negative ? "SellDialogMinusTemplate" : "SellDialogTemplate"));
}

void FishIconDispatcherDefinition::Sell() {
  Sound::soundSystem.PlaySampleEx("fish_sell", Sound::SoundSystemImpl::DEFAULT_PAN, false);
  MessageServer::SendMessage("Money effect", "+ " + MoneyControl::MoneyText(_playerSellCost) + "," + IconPosition());
  MessageServer::SendMessage("Shop modal dialog", "hide");
  const int money = _money->GetValue();
  const int amount = _amount->GetValue();
  // The dialog is opened only with a fish owned, and that must still hold when the answer comes;
  // otherwise the stored amount would fall below 0.
  Assert(amount > 0);
  const int newAmount = amount - 1;
  _money->SetValue(money::CappedSum(money, _playerSellCost));
  _amount->SetValue(newAmount);
  MessageServer::SendMessage(_tankId + " Aquarium bottom", "sub " + _fishTemplateName);
  MessageServer::SendMessage(_utilityReceiver, "fish sub " + GetUtilityValue(newAmount));
  MessageServer::SendMessage(_buyHintServer, "update");
}
