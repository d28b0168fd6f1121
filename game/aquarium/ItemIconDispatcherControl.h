// ItemIconDispatcherControl: the economy behind one decoration icon of the shop: buying by drag, placing, cancelling and selling.
#pragma once

#include <string>

#include "game/aquarium/ShopNotes.h"
#include "gui/Control.h"
#include "gui/MessageReceiver.h"
#include "gui/MousePosRememberer.h"
#include "gui/ReceiverAndMessage.h"

// Draws nothing and takes no press: the icon's controls, the drag sensor, the dragger, the item in
// the tank, the sell dialog and the baskets talk to it by messages; its receiver name is
// "<tankItemId> dispatcher", the name the tank's items address. Money and the beauty level change
// only when a bought item is "placed" and when a copy is removed after a sale; a misplaced or
// cancelled purchase costs nothing. Per player it keeps "<tankItemId> amount", the copies owned; the
// stored amount and "Money" are never below 0, and the sums on them stop at the largest int.
class ItemIconDispatcherControl : public MouseTransparentControl, public MessageReceiver, public MousePosRememberer {
 public:
  ItemIconDispatcherControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
  // Kinds never bought leave no amount stored.
  ~ItemIconDispatcherControl() noexcept(false) override;

  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override;
  void Draw() override {}
  void Update(float) override {}

  void AcceptMessage(const std::string& message) override;
  // "get cost", "get utility", "get icon", "amount 0?".
  std::string AcceptMessageWithReply(const std::string& message) override;

  // The beauty the next copy adds when n copies are owned: the value scaled by the sameness percent.
  std::string GetUtilityValue(int n);
  bool IsPlacing() const { return _isPlacing; }
  bool IsIndicatorHintVisible() const { return _isIndicatorHintSensorActive || _isPlacing; }

 private:
  std::string Me() const { return _receiverName; }
  // The copies owned, checked: 0 (stored) when none is stored.
  int ReadAmount();
  // The copies owned while one in the tank is sold: 0 is a fault of the save, told in words.
  int ReadAmountToSell();
  void ShowIndicatorHint();
  void HideIndicatorHint();
  // Clears the purchase and hides the hint once nothing keeps it visible.
  void EndPlacing();
  void SendIfTutorial(ReceiverAndMessage& notification);
  void MouseDownMessage();
  void DragOver();
  void Placed();
  void Cancelled();
  void CancelAnimationPlayed();
  void ShowSellDialog(const std::string& okMessage);
  void BasketSellOk();
  void Remove();
  void ShowGlass();

  SpecialMessageSettings _specialMessage;
  std::string _tankId;
  std::string _tankItemId;
  std::string _iconTextureId;
  int _playerBuyCost;
  int _playerSellCost;
  std::string _itemTemplateName;
  std::string _cancelMessage;
  int _utilityValue;
  std::string _utilityReceiver;
  bool _isPlacing;
  std::string _buyHintServer;
  ReceiverAndMessage _tutorialStarted;
  ReceiverAndMessage _tutorialOnSand;
  ReceiverAndMessage _tutorialCancelled;
  ReceiverAndMessage _tutorialComplete;
  bool _isIndicatorHintSensorActive;
};
