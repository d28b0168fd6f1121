// BaseComfortControl: reading a device, its purchase and upgrade, the hints, the queries and the developer reset.
#include "game/aquarium/BaseComfortControl.h"

#include <climits>

#include "core/AssertionFailed.h"
#include "core/DataChecks.h"
#include "core/Float.h"
#include "core/HtmlLog.h"
#include "core/Int.h"
#include "game/aquarium/MoneyRules.h"
#include "graphics/ResourceManager.h"
#include "gui/MessageServer.h"
#include "storage/PermanentVariable.h"

// Sells one device in two steps and keeps its state twice: as a stored word for the player, and as
// _isBought and _upgrade, from which most branches are taken. AcceptMessage lets a purchase
// through only when both agree with it; Purchase then checks the money, changes the state through
// a member pointer, takes the price and tells the other receivers. AfterPlayerChange rebuilds the
// two members from the word. The constructor reads costs, utilities and names before it registers,
// since the hint server may ask for them at once.
WeakObjectSmartPointer<XmlElement> BaseComfortControl::Child(WeakObjectSmartPointer<XmlElement> xe,
                                                              const std::string& name) {
  return xe->GetRequiredChild(name);
}

BaseComfortControl::BaseComfortControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : MouseTransparentControl(parent, xe),
      MessageReceiver(xe),
      PlayerChangeListener(),
      _isBought(false),
      _upgrade(0),
      _money(money::NewMoneyView()),
      _dev(new PermanentVariableOrDef<Global, bool>("dev", true)) {
  WeakObjectSmartPointer<XmlElement> cost = Child(xe, "cost");
  // As the shop's description has them: the buy-hint server takes a price of 0 or less for broken, and
  // "get cost" after the purchase names the upgrade, which must cost more.
  _usualCost = ReadAttribute(cost, "usual", AtLeast(1));
  // Needs _usualCost read before it: with a usual cost of 100, an upgrade at 100 is refused and
  // one at 101 passes.
  _upgradeCost = ReadAttribute(cost, "upgraded", Above(_usualCost, "usual"));
  _ownName = GetReceiverName();
  _state = ObjectSmartPointer<Variable<std::string>>(
      new PermanentVariableOrDef<Local, std::string>(_ownName, "None"));
  WeakObjectSmartPointer<XmlElement> sounds = Child(xe, "sounds");
  _buySound = sounds->GetStringAttribute("buy");
  _upgradeSound = sounds->GetStringAttribute("upgrade");
  WeakObjectSmartPointer<XmlElement> utility = Child(xe, "utility");
  _buyUtilityValue = ReadAttribute(utility, "buyValue", Above(0));
  _upgradeUtilityValue = ReadAttribute(utility, "upgradeValue", Above(0));
  _utilityReceiver = utility->GetStringAttribute("receiver");
  _buyHintServer = utility->GetStringAttribute("buyHintServer");
  _iconTextureId = Child(xe, "icon")->GetStringAttribute("textureId");
  _tankName = Child(xe, "zOrderControl")->GetStringAttributeOrDef("name", "");
  const Point hearts = Child(xe, "hartsAround")->GetPoint();
  _heartsX = hearts.x;
  _heartsY = hearts.y;
  // The derived part of the device does not exist yet, so only the base's reading can run here. It
  // must precede the registration, because "get cost" and "get utility" answer from _isBought and
  // _upgrade.
  BaseComfortControl::AfterPlayerChange();
  MessageServer::SendMessage(_buyHintServer, "register comfort " + _ownName);
}

BaseComfortControl::~BaseComfortControl() noexcept(false) {
  MessageServer::SendMessage(_buyHintServer, "unregister " + _ownName);
}

void BaseComfortControl::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  // Key presses reach the device through this same handler; plain mouse moves end here.
  if (!event.InstanceOf<KeyDownEvent>()) {
    return;
  }
  if (_dev->GetValue() && event.DynamicCast<KeyDownEvent>()->GetKey() == RESET_KEY) {
    // Only the stored word changes. A device that was bought then has _isBought true beside
    // "None", so both "Buy" and "Upgrade" are ignored until AfterPlayerChange brings the two
    // together.
    _state->SetValue("None");
  }
}

void BaseComfortControl::OnBuy() {
  // AcceptMessage has already tested the same condition, so a failure here means a call that went
  // round it.
  Assert(!_isBought && _state->GetValue() == "None");
  _isBought = true;
  _state->SetValue("Bought");
  if (!_tankName.empty()) {
    MessageServer::SendMessage(_tankName, "comfort " + Int::ToString(_heartsX) + "," + Int::ToString(_heartsY));
  }
  MessageServer::SendMessage(_ownName + " context help", "hide help");
}

void BaseComfortControl::OnUpgrade() {
  // The upgrade needs a bought device: there is no direct way from "None" to "Upgraded".
  Assert(_isBought && _upgrade == 0 && _state->GetValue() == "Bought");
  _upgrade = 1;
  _state->SetValue("Upgraded");
  MessageServer::SendMessage(_ownName + " context help", "hide help");
}

void BaseComfortControl::AcceptMessage(const std::string& message) {
  if (message == "Buy") {
    if (IsAccepted(message, !_isBought && _state->GetValue() == "None")) {
      // The pointer names a virtual method, so the call through it reaches a device's own override
      // of OnBuy.
      Purchase(_usualCost, &BaseComfortControl::OnBuy, _buyUtilityValue, _buySound);
    }
  } else if (message == "Upgrade") {
    if (IsAccepted(message, _isBought && _upgrade == 0 && _state->GetValue() == "Bought")) {
      Purchase(_upgradeCost, &BaseComfortControl::OnUpgrade, _upgradeUtilityValue, _upgradeSound);
    }
  } else if (message == "first hint visible") {
    SendHint(_buyUtilityValue);
  } else if (message == "bought hint visible") {
    SendHint(_upgradeUtilityValue);
  } else if (message == "first hint invisible" || message == "bought hint invisible") {
    HideHint();
  } else {
    MessageReceiver::AcceptMessage(message);
  }
}

std::string BaseComfortControl::AcceptMessageWithReply(const std::string& message) {
  if (message == "get cost") {
    if (!_isBought) {
      return Int::ToString(_usualCost);
    }
    // After the upgrade nothing is left to buy, and INT_MAX puts the price out of reach. Costs of
    // 100 and 250 are answered as 100, then 250, then INT_MAX.
    return Int::ToString(_upgrade != 1 ? _upgradeCost : INT_MAX);
  }
  if (message == "get utility") {
    // A fully upgraded device adds nothing more, so the utility receiver is not asked.
    if (_isBought && _upgrade == 1) {
      return Float::ToString(0.0f);
    }
    const int value = _isBought ? _upgradeUtilityValue : _buyUtilityValue;
    return MessageServer::SendMessageReply(_utilityReceiver, "get new comfort level " + Int::ToString(value));
  }
  if (message == "get icon") {
    return _iconTextureId;
  }
  if (message == "amount 0?") {
    // Answers from the stored word and not from _isBought, so a developer reset shows here at
    // once.
    return _state->GetValue() == "None" ? "true" : "false";
  }
  return MessageReceiver::AcceptMessageWithReply(message);
}

void BaseComfortControl::AfterPlayerChange() {
  // The view stores the default for a player who has none yet; the stored word is then checked.
  _state->GetValue();
  const DeviceState state = PermanentStorage::ChooseWord<Local>(_ownName, STATE_WORDS);
  // An upgraded device counts as bought too: "Upgraded" gives _isBought true and _upgrade 1,
  // "Bought" gives true and 0.
  _isBought = state != NOT_BOUGHT;
  _upgrade = state == UPGRADED ? 1 : 0;
}

// A second click on the same button, or a button that the screen still offers after the state
// moved on (or a developer reset not yet re-read), must not stop the game: the message is dropped
// before the money is looked at.
bool BaseComfortControl::IsAccepted(const std::string& message, bool fits) {
  if (fits) {
    return true;
  }
  // The message goes in unescaped because the callers pass only "Buy" or "Upgrade".
  Core::log.Write("'" + HtmlLog::Escape(_ownName) + "' ignores '" + message + "' in the state '" +
                  HtmlLog::Escape(_state->GetValue()) + "'");
  return false;
}

void BaseComfortControl::Purchase(int cost, void (BaseComfortControl::*onAccepted)(), int utility,
                                  const std::string& sound) {
  const int money = _money->GetValue();
  // A price equal to the money passes: 100 from 100 leaves 0, and the money never goes below that.
  // A refusal leaves the state untouched.
  if (cost > money) {
    MessageServer::SendMessage("not enough money", "show");
    return;
  }
  (this->*onAccepted)();
  // Uses the amount read before onAccepted ran, so an override of OnBuy or OnUpgrade that changed
  // the money would have its change overwritten.
  _money->SetValue(money - cost);
  MessageServer::SendMessage(_utilityReceiver, "comfort add " + Int::ToString(utility) + "/sound " + sound);
  // Sent after the state and the money have changed, so a question coming back meets the new cost.
  MessageServer::SendMessage(_buyHintServer, "update");
  const std::string position = MessageServer::SendMessageReply(_ownName + " icon position", "get screen pos");
  MessageServer::SendMessage("Money effect", "- " + GetStringResource("MoneyPrefix") + Int::ToString(cost) +
                                                 GetStringResource("MoneySuffix") + "," + position);
}

void BaseComfortControl::SendHint(int value) {
  // The device's name goes with the value, and HideHint withdraws the hint by the same name.
  MessageServer::SendMessage(_utilityReceiver, "comfort hint add " + Int::ToString(value) + "/" + _ownName);
}

void BaseComfortControl::HideHint() { MessageServer::SendMessage(_utilityReceiver, "no comfort hint " + _ownName); }
