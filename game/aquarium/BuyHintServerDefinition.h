// BuyHintServerDefinition: suggests one of the most useful affordable offers not owned yet.
#pragma once

#include <map>
#include <string>

#include "gui/Definition.h"
#include "gui/MessageReceiver.h"
#include "storage/Variable.h"

// One registered offer of the shop, as it last reported itself.
struct PurchaseInfo {
  int cost;       // > 0: the price of its next purchase
  float utility;  // >= 0: the indicator fraction that buying it would give its tank
  int kind;       // 0 fish, 1 beauty, 2 comfort; fixed at registration
};

// Reads "variables" ("fish", "beauty", "comfort": the tank's per-player indicator variables) and
// "threshold"/"value" (0 to 1). Offers register by their receiver names ("register fish " + NAME, and beauty
// and comfort alike), "unregister " + NAME, and "update" re-reads every offer's "get cost" and
// "get utility". The query "get hint icon" answers kind + " " + the chosen offer's "get icon", or "".
class BuyHintServerDefinition : public Definition, public MessageReceiver {
 public:
  enum Kind { FISH = 0, BEAUTY = 1, COMFORT = 2 };

  explicit BuyHintServerDefinition(WeakObjectSmartPointer<XmlElement> xe);
  // Every offer must have unregistered.
  ~BuyHintServerDefinition() noexcept(false) override;

  void AcceptMessage(const std::string& message) override;
  std::string AcceptMessageWithReply(const std::string& message) override;

  const std::map<std::string, PurchaseInfo>& GetPurchases() const { return _purchases; }

 private:
  void Register(const std::string& name, int kind);
  // Asks the offer for its cost and utility.
  static void ReadOffer(const std::string& name, PurchaseInfo& info);
  std::string GetHintIcon();

  // The tutorial's first plant, suggested before anything else while the tutorial runs.
  static const char* const TUTORIAL_PLANT;

  ObjectSmartPointer<Variable<float>> _fishVariable;
  ObjectSmartPointer<Variable<float>> _beautyVariable;
  ObjectSmartPointer<Variable<float>> _comfortVariable;
  ObjectSmartPointer<Variable<int>> _money;  // the active player's "Money", never below 0
  float _threshold;  // the least best utility for a suggestion, unless the first fish wish runs
  std::map<std::string, PurchaseInfo> _purchases;  // by receiver name, in byte order
};
