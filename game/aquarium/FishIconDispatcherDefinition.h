// FishIconDispatcherDefinition: the economy behind one fish kind of the shop: buying on the plus, selling on the minus after a dialog.
#pragma once

#include <string>

#include "game/aquarium/ShopNotes.h"
#include "gui/Definition.h"
#include "gui/MessageReceiver.h"
#include "gui/ReceiverAndMessage.h"
#include "storage/Variable.h"

// Reads "SpecialMessage", "fish" ("tankId", "tankFishId", "playerBuyCost" > 0, "playerSellCost" > 0,
// "fishTemplateName", "wishTextureId"), "sellDialog" ("okMessage", "cancelMessage"), "utility"
// ("value" > 0, "receiver", "buyHintServer") and "tutorialPurchase" ("receiver", "message"). Its
// receiver name must be "<tankFishId> dispatcher". A purchase adds a fish to the tank at once; a
// sale asks first through "<tankFishId>SellDialogTemplate" (or "...SellDialogMinusTemplate" when the
// fish level would fall below 0). "<tankFishId> minus pressed" without a fish owned, and a plus while
// the tank holds the most fish it takes, are logged and ignored. Per player it keeps "<tankFishId> amount", also when it is 0; the stored amount and "Money"
// are never below 0, and the sums on them stop at the largest int.
class FishIconDispatcherDefinition : public Definition, public MessageReceiver {
 public:
  explicit FishIconDispatcherDefinition(WeakObjectSmartPointer<XmlElement> xe);
  // Hides a hint the pointer still shows (leaving the shop over an icon), then unregisters.
  ~FishIconDispatcherDefinition() noexcept(false) override;

  void AcceptMessage(const std::string& message) override;
  // "get cost", "get utility", "get icon", "amount 0?".
  std::string AcceptMessageWithReply(const std::string& message) override;

  // The fish level the next fish adds when n are owned: the value scaled by the sameness percent.
  std::string GetUtilityValue(int n);
  bool IsIndicatorHintVisible() const { return _isIndicatorHintSensor1Active || _isIndicatorHintSensor2Active; }

 private:
  void ShowIndicatorHint();
  void HideIndicatorHint();
  void SensorShow(bool& flag);
  void SensorHide(bool& flag);
  void Buy();
  // Whether the tank the fish would join holds ZOrderControl::MAX_FISH already; logged when it does.
  bool IsTankFull();
  void AskBeforeSale();
  void Sell();
  // "<x>,<y>" of the kind's icon on the shop screen.
  std::string IconPosition() const;

  SpecialMessageSettings _specialMessage;
  std::string _tankId;
  std::string _tankFishId;
  int _playerBuyCost;
  int _playerSellCost;
  std::string _fishTemplateName;
  std::string _okMessage;
  std::string _cancelMessage;
  int _utilityValue;
  std::string _utilityReceiver;
  ObjectSmartPointer<Variable<int>> _money;   // the player's "Money"; it must exist, never below 0
  ObjectSmartPointer<Variable<int>> _amount;  // "<tankFishId> amount", default 0, never below 0
  std::string _buyHintServer;
  std::string _wishTextureId;
  bool _isIndicatorHintSensor1Active;
  bool _isIndicatorHintSensor2Active;
  ReceiverAndMessage _tutorialPurchase;
};
