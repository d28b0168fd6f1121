// ItemIconDispatcherControl: the purchase by drag, its endings, the sale through the dialog and the basket, and the beauty hint.
#include "game/aquarium/ItemIconDispatcherControl.h"

#include "app/SoundSystem.h"
#include "core/AssertionFailed.h"
#include "core/Bool.h"
#include "core/DataChecks.h"
#include "core/Int.h"
#include "game/aquarium/MoneyControl.h"
#include "game/aquarium/MoneyRules.h"
#include "gui/MessageServer.h"
#include "gui/TemplateLib.h"
#include "storage/PermanentStorage.h"

ItemIconDispatcherControl::ItemIconDispatcherControl(WeakObjectSmartPointer<Control> parent,
                                                     WeakObjectSmartPointer<XmlElement> xe)
    : MouseTransparentControl(parent, xe),
      MessageReceiver(xe),
      _specialMessage(xe->GetRequiredChild("SpecialMessage")),
      _tankId(xe->GetRequiredChild("item")->GetStringAttribute("tankId")),
      _tankItemId(xe->GetRequiredChild("item")->GetStringAttribute("tankItemId")),
      _iconTextureId(xe->GetRequiredChild("item")->GetStringAttribute("iconTextureId")),
      _playerBuyCost(ReadAttribute(xe->GetRequiredChild("item"), "playerBuyCost", Above(0))),
      _playerSellCost(ReadAttribute(xe->GetRequiredChild("item"), "playerSellCost", Above(0))),
      _itemTemplateName(xe->GetRequiredChild("item")->GetStringAttribute("itemTemplateName")),
      _cancelMessage(xe->GetRequiredChild("sellDialog")->GetStringAttribute("cancelMessage")),
      _utilityValue(ReadAttribute(xe->GetRequiredChild("utility"), "value", Above(0))),
      _utilityReceiver(xe->GetRequiredChild("utility")->GetStringAttribute("receiver")),
      _isPlacing(false),
      _buyHintServer(xe->GetRequiredChild("utility")->GetStringAttribute("buyHintServer")),
      _tutorialStarted(xe->GetRequiredChild("TutorialPurchase")->GetRequiredChild("started")),
      _tutorialOnSand(xe->GetRequiredChild("TutorialPurchase")->GetRequiredChild("onSand")),
      _tutorialCancelled(xe->GetRequiredChild("TutorialPurchase")->GetRequiredChild("cancelled")),
      _tutorialComplete(xe->GetRequiredChild("TutorialPurchase")->GetRequiredChild("complete")),
      _isIndicatorHintSensorActive(false) {
  // The destructor unregisters the same name, so the hint server holds this control only while it
  // lives.
  MessageServer::SendMessage(_buyHintServer, "register beauty " + Me());
}

ItemIconDispatcherControl::~ItemIconDispatcherControl() noexcept(false) {
  // The hint is kept by the utility receiver, not here, so one still shown would outlast this
  // control.
  if (IsIndicatorHintVisible()) {
    HideIndicatorHint();
  }
  // ReadAmount stores a 0 where it finds nothing, so the name can exist without a purchase; it is
  // dropped here, as is the 0 left after the last copy was sold.
  if (ReadAmount() == 0) {
    PermanentStorage::UndefLocalName(_tankItemId + " amount");
  }
  MessageServer::SendMessage(_buyHintServer, "unregister " + Me());
}

void ItemIconDispatcherControl::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  // DragOver and Placed arrive as messages without coordinates and take the mouse position
  // remembered here.
  RememberMousePos(event->GetMousePos());
  IgnoreMouse(event);
}

int ItemIconDispatcherControl::ReadAmount() { return money::ReadCount(_tankItemId + " amount"); }

int ItemIconDispatcherControl::ReadAmountToSell() {
  const int amount = ReadAmount();
  PermanentStorage::Require<Local>(_tankItemId + " amount", amount > 0, "1 or more, as the tank holds a copy to sell");
  // If Require returns on a stored 0, the callers go on as if one copy were owned: both subtract
  // 1, and the resulting 0 still meets the n >= 0 of GetUtilityValue and can be stored as an
  // amount.
  return amount > 0 ? amount : 1;
}

std::string ItemIconDispatcherControl::GetUtilityValue(int n) {
  Assert(n >= 0);
  const int utilityPercent = Int::Parse(MessageServer::SendMessageReply("Beauty sameness info", Int::ToString(n)));
  // With the percent held to 1 to 100 the result never passes _utilityValue and fits an int again.
  // The division cuts the fraction: a value of 25 at 50 percent gives 12, and a value of 1 at 50
  // percent gives 0.
  Assert(0 < utilityPercent && utilityPercent <= 100);
  // In 64 bits: the value may be any price, and a hundred times it passes the ints.
  return Int::ToString(static_cast<int>(static_cast<long long>(_utilityValue) * utilityPercent / 100));
}

void ItemIconDispatcherControl::ShowIndicatorHint() {
  const int amount = ReadAmount();
  // The item id after the slash marks whose hint this is; HideIndicatorHint takes it back by the
  // same id.
  MessageServer::SendMessage(_utilityReceiver, "beauty hint add " + GetUtilityValue(amount) + "/" + _tankItemId);
}

void ItemIconDispatcherControl::HideIndicatorHint() {
  MessageServer::SendMessage(_utilityReceiver, "no beauty hint " + _tankItemId);
}

void ItemIconDispatcherControl::EndPlacing() {
  // Cleared before the test below, which reads it. While the sensor is still active the hint
  // stays, and "sensor hide indicator hint" takes it away later.
  _isPlacing = false;
  if (!IsIndicatorHintVisible()) {
    HideIndicatorHint();
  }
}

void ItemIconDispatcherControl::SendIfTutorial(ReceiverAndMessage& notification) {
  if (PermanentStorage::GetLocalBool("Want tutorial")) {
    notification.Send();
  }
}

void ItemIconDispatcherControl::ShowGlass() {
  // The first message names the template and the second creates the instance from it. Each glass
  // is taken away again by "erase top child" when the animation it covers has been played.
  MessageServer::SendMessage("Screen", "template ZGlassTemplate");
  MessageServer::SendMessage("Screen", "create top instance");
}

// A purchase is open while _isPlacing is set: "mouse down" sets it if the money suffices, "drag
// over" and "cancelled" leave it set, and "mouse up", "placed", "misplaced" and "cancel animation
// played" clear it through EndPlacing. Except for "mouse down", these messages assert that a
// purchase is open. A sale does not use the flag.
void ItemIconDispatcherControl::AcceptMessage(const std::string& message) {
  if (message == "mouse down") {
    MouseDownMessage();
  } else if (message == "drag over") {
    DragOver();
  } else if (message == "mouse up") {
    Assert(_isPlacing);
    EndPlacing();
    MessageServer::SendMessage("Shop drag sensor", "off " + Me());
    MessageServer::SendMessage(_tankItemId + " icon", "show");
    SendIfTutorial(_tutorialCancelled);
  } else if (message == "placed") {
    Placed();
  } else if (message == "misplaced") {
    Assert(_isPlacing);
    EndPlacing();
    Sound::soundSystem.PlaySampleEx("beauty_cancel", Sound::SoundSystemImpl::DEFAULT_PAN, false);
    MessageServer::SendMessage(_tankItemId + " icon", "show");
    SendIfTutorial(_tutorialCancelled);
  } else if (message == "cancelled") {
    Cancelled();
  } else if (message == "cancel animation played") {
    CancelAnimationPlayed();
  } else if (message == "show sell dialog on basket") {
    // The message handed over here chooses how the sale ends: "basket sell ok" plays an animation
    // and calls Remove after it, "right click sell ok" calls Remove at once.
    ShowSellDialog("basket sell ok");
  } else if (message == "show sell dialog on right click") {
    // This word comes from the data and is compared after the fixed ones above, so it must differ
    // from them to be reached. Cancelling changes neither the money nor the amount.
    ShowSellDialog("right click sell ok");
  } else if (message == _cancelMessage) {
    MessageServer::SendMessage("Shop modal dialog", "hide");
    MessageServer::SendMessage(_tankId + " Aquarium bottom", "restore the chosen one");
  } else if (message == "basket sell ok") {
    BasketSellOk();
  } else if (message == "right click sell ok") {
    Sound::soundSystem.PlaySampleEx("beauty_sell", Sound::SoundSystemImpl::DEFAULT_PAN, false);
    MessageServer::SendMessage("Shop modal dialog", "hide");
    Remove();
  } else if (message == "sell animation played") {
    MessageServer::SendMessage("post:Screen", "erase top child");
    Remove();
  } else if (message == "remove") {
    Remove();
  } else if (message == "beauty hint invisible") {
    // Accepted as the data sends it; the hint follows the sensor and the purchase alone.
  } else if (message == "sensor show indicator hint") {
    // Taken before the flag changes, because IsIndicatorHintVisible reads that flag. If the sensor
    // comes back during a purchase, the hint is already shown and is not added a second time.
    const bool wasVisible = IsIndicatorHintVisible();
    Assert(!_isIndicatorHintSensorActive);
    _isIndicatorHintSensorActive = true;
    if (!wasVisible) {
      ShowIndicatorHint();
    }
  } else if (message == "sensor hide indicator hint") {
    Assert(_isIndicatorHintSensorActive);
    _isIndicatorHintSensorActive = false;
    // During a purchase the hint outlasts the sensor, and EndPlacing hides it.
    if (!IsIndicatorHintVisible()) {
      HideIndicatorHint();
    }
  } else {
    MessageReceiver::AcceptMessage(message);
  }
}

std::string ItemIconDispatcherControl::AcceptMessageWithReply(const std::string& message) {
  if (message == "get cost") {
    return Int::ToString(_playerBuyCost);
  }
  if (message == "get utility") {
    // Uses the amount owned now, the same n that Placed passes on, so the level foretold rests on
    // the value the purchase will add.
    return MessageServer::SendMessageReply(_utilityReceiver, "get new beauty level " + GetUtilityValue(ReadAmount()));
  }
  if (message == "get icon") {
    return _iconTextureId;
  }
  if (message == "amount 0?") {
    return Bool::ToString(ReadAmount() == 0);
  }
  return MessageReceiver::AcceptMessageWithReply(message);
}

void ItemIconDispatcherControl::MouseDownMessage() {
  // This only tests the money; it is taken in Placed, so an abandoned drag has nothing to pay
  // back.
  if (money::ReadMoney() >= _playerBuyCost) {
    MessageServer::SendMessage(_tankItemId + " icon", "hide");
    MessageServer::SendMessage("Shop drag sensor", "on " + Me() + "/drag over");
    MessageServer::SendMessage("Shop dragger", "show " + _iconTextureId);
    MessageServer::SendMessage("Shop dragger", "reply to " + Me());
    // _isPlacing is still false here, so this holds only if the sensor has already shown the hint;
    // the purchase then keeps it visible without sending it again.
    Assert(IsIndicatorHintVisible());
    Assert(!_isPlacing);
    _isPlacing = true;
  } else {
    MessageServer::SendMessage("not enough money", "show");
  }
  SendIfTutorial(_tutorialStarted);
}

void ItemIconDispatcherControl::DragOver() {
  Assert(_isPlacing);
  // The shared template itself: the tank builds its copy from it at once.
  WeakObjectSmartPointer<XmlElement> createInDragging =
      TemplateLib::GetTemplate(_itemTemplateName)->GetRequiredChild("createInDragging");
  const Point mouse = GetLastMousePos();
  // The three attributes must be written before "add" is sent, since the copy is built from them.
  // Each drag overwrites them, so no position or receiver of an earlier one is left.
  createInDragging->SetStringAttribute("replyTo", Me());
  createInDragging->SetIntAttribute("x", mouse.x);
  createInDragging->SetIntAttribute("y", mouse.y);
  MessageServer::SendMessage("Shop dragger", "hide");
  MessageServer::SendMessage(_tankId + " Aquarium bottom", "add " + _itemTemplateName);
  SendIfTutorial(_tutorialOnSand);
}

void ItemIconDispatcherControl::Placed() {
  Assert(_isPlacing);
  EndPlacing();
  CountSamePurchase(_specialMessage, _tankItemId);
  const Point mouse = GetLastMousePos();
  // The effect starts 50 below the mouse: at (300, 200) the message ends in ",300,250".
  MessageServer::SendMessage("Money effect", "- " + MoneyControl::MoneyText(_playerBuyCost) + "," + Int::ToString(mouse.x) + "," +
                                                 Int::ToString(mouse.y + 50));
  const int amount = ReadAmount();
  const int money = money::ReadMoney();
  // The price was tested at the press, and the money may have changed during the drag; this keeps
  // the difference below from going under 0.
  Assert(money >= _playerBuyCost);
  PermanentStorage::SetLocalInt(money::MONEY, money - _playerBuyCost);
  MessageServer::SendMessage(_tankItemId + " icon", "show");
  // The amount from before the purchase counts here: with 2 copies owned the value for n = 2 is
  // added, and then 3 is stored. Remove relies on the same pairing.
  MessageServer::SendMessage(_utilityReceiver, "beauty add " + GetUtilityValue(amount));
  PermanentStorage::SetLocalInt(_tankItemId + " amount", money::CappedSum(amount, 1));
  // Sent after the money and the amount are stored, so a question such as "amount 0?" that follows
  // is answered from the new state.
  MessageServer::SendMessage(_buyHintServer, "update");
  SendIfTutorial(_tutorialComplete);
}

void ItemIconDispatcherControl::Cancelled() {
  Assert(_isPlacing);
  Sound::soundSystem.PlaySampleEx("beauty_cancel", Sound::SoundSystemImpl::DEFAULT_PAN, false);
  // The glass takes all input while the basket swallows the item.
  ShowGlass();
  // The target gets the receiver and the message to send when its animation is over. Until then
  // the purchase stays open and the item stays in the tank.
  MessageServer::SendMessage("Buy cancel target", "play animation then " + Me() + "/cancel animation played");
  SendIfTutorial(_tutorialCancelled);
}

void ItemIconDispatcherControl::CancelAnimationPlayed() {
  MessageServer::SendMessage("post:Screen", "erase top child");
  Assert(_isPlacing);
  EndPlacing();
  // Only the item has to go: Placed has not run for it, so no money, beauty or amount was changed.
  MessageServer::SendMessage(_tankId + " Aquarium bottom", "remove the chosen one");
  MessageServer::SendMessage(_tankItemId + " icon", "show");
}

void ItemIconDispatcherControl::ShowSellDialog(const std::string& okMessage) {
  // The copies left after the sale, which is also the n at which the leaving copy was valued when
  // bought.
  const int n = ReadAmountToSell() - 1;
  const bool negative =
      Bool::Parse(MessageServer::SendMessageReply(_utilityReceiver, "will beauty level become negative " + GetUtilityValue(n)));
  // Each item needs both dialog templates in the data, as the beauty level decides which is asked
  // for.
  const std::string dialog = _tankItemId + (negative ? "SellDialogMinusTemplate" : "SellDialogTemplate");
  MessageServer::SendMessage("Shop modal dialog", "template " + dialog);
  // The text is defined between choosing the template and creating the instance, so that the new
  // dialog already carries the right message.
  MessageServer::SendMessage("Shop modal dialog", "defineText [okMessage] " + okMessage);
  MessageServer::SendMessage("Shop modal dialog", "create instance");
}

void ItemIconDispatcherControl::BasketSellOk() {
  Sound::soundSystem.PlaySampleEx("beauty_sell", Sound::SoundSystemImpl::DEFAULT_PAN, false);
  MessageServer::SendMessage("Shop modal dialog", "hide");
  ShowGlass();
  // Only the effect is shown here, at a fixed place; the money itself is added in Remove, once
  // "sell animation played" arrives.
  MessageServer::SendMessage("Money effect", "+ " + MoneyControl::MoneyText(_playerSellCost) + ",750,110");
  MessageServer::SendMessage("Sell target", "play animation then " + Me() + "/sell animation played");
}

void ItemIconDispatcherControl::Remove() {
  MessageServer::SendMessage(_tankId + " Aquarium bottom", "remove the chosen one");
  // Selling one of 3 copies gives n = 2: the beauty value for 2 is subtracted and 2 is stored,
  // which undoes what buying the third copy added, as long as the percent for 2 is the same.
  const int n = ReadAmountToSell() - 1;
  PermanentStorage::SetLocalInt(money::MONEY, money::CappedSum(money::ReadMoney(), _playerSellCost));
  MessageServer::SendMessage(_utilityReceiver, "beauty sub " + GetUtilityValue(n));
  PermanentStorage::SetLocalInt(_tankItemId + " amount", n);
  MessageServer::SendMessage(_buyHintServer, "update");
}
