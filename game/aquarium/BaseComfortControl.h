// BaseComfortControl: the shared purchase, upgrade, hint and state handling of the tank's comfort devices.
#pragma once

#include <string>

#include "core/DataChecks.h"
#include "gui/Control.h"
#include "gui/MessageReceiver.h"
#include "storage/PlayerChangeListener.h"
#include "storage/Variable.h"

// Reads "messageReceiver", "cost" ("usual" >= 1, "upgraded" > "usual"), "sounds" ("buy", "upgrade"),
// "utility" ("buyValue" > 0, "upgradeValue" > 0, "receiver", "buyHintServer"), "icon" ("textureId"),
// "zOrderControl" ("name", default "") and "hartsAround" ("x", "y"). The per-player state, stored
// under the receiver name, runs "None" -> "Bought" ("Buy") -> "Upgraded" ("Upgrade"); another stored
// word is told as a fault of the save. A "Buy" or "Upgrade" that does not fit the state (a double
// click) is logged and ignored. The utility
// dispatcher and the buy-hint server must exist before the device: registering asks for its cost
// and utility at once. A device adds its drawing and effects through OnBuy, OnUpgrade and the
// player-change overrides, each calling the base first.
class BaseComfortControl : public MouseTransparentControl, public MessageReceiver, public PlayerChangeListener {
 public:
  enum DeviceState { NOT_BOUGHT, BOUGHT, UPGRADED };
  // The words of a device's stored state.
  static constexpr DataWord<DeviceState> STATE_WORDS[] = {
      {"None", NOT_BOUGHT}, {"Bought", BOUGHT}, {"Upgraded", UPGRADED}};

  BaseComfortControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
  // A device's destructor runs BeforeDestruction first.
  ~BaseComfortControl() noexcept(false) override;

  // F5 with the global "dev" true stores "None"; the device keeps its look until the next player change.
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override;

  virtual void OnBuy();
  virtual void OnUpgrade();

  void AcceptMessage(const std::string& message) override;
  // "get cost", "get utility", "get icon" and "amount 0?".
  std::string AcceptMessageWithReply(const std::string& message) override;

  void BeforePlayerChange() override {}
  // A device's state is stored as it is bought: a commit leaves its effects and sound running.
  CommitNotice NoticeOfCommit() const override { return CommitNotice::NONE; }
  // Re-reads the stored state.
  void AfterPlayerChange() override;

  std::string GetStateVariableName() const { return _ownName; }
  bool IsBought() const { return _isBought; }
  int GetUpgrade() const { return _upgrade; }

  // The key code of the developer reset.
  static const int RESET_KEY = 116;

 protected:
  // The child element of that name; a missing one fails its check.
  static WeakObjectSmartPointer<XmlElement> Child(WeakObjectSmartPointer<XmlElement> xe, const std::string& name);

  bool _isBought;
  int _upgrade;  // 0 before the upgrade, 1 after it
  int _usualCost;    // >= 1
  int _upgradeCost;  // > _usualCost
  int _buyUtilityValue;      // > 0
  int _upgradeUtilityValue;  // > 0

 private:
  // Takes cost from the money the message found, or shows "not enough money"; onAccepted changes the state.
  void Purchase(int cost, void (BaseComfortControl::*onAccepted)(), int utility, const std::string& sound);
  // Passes fits on; logs the message as ignored when it does not fit the state.
  bool IsAccepted(const std::string& message, bool fits);
  void SendHint(int value);
  void HideHint();

  std::string _utilityReceiver;
  std::string _buyHintServer;
  std::string _iconTextureId;
  std::string _buySound;
  std::string _upgradeSound;
  ObjectSmartPointer<Variable<int>> _money;                // the active player's "Money", never below 0
  ObjectSmartPointer<Variable<bool>> _dev;                 // the global "dev", default true
  ObjectSmartPointer<Variable<std::string>> _state;        // "None", "Bought" or "Upgraded"
  std::string _ownName;                                    // the receiver name, also the state's name
  std::string _tankName;                                   // "" sends no hearts
  int _heartsX;
  int _heartsY;
};
