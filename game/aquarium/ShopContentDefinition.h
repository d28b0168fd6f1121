// ShopContentDefinition: builds a tank's utility dispatcher, shop entry collections and shop screen template from its shop description.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "gui/Definition.h"
#include "gui/MessageReceiver.h"

// Reads "tankId" and the kinds "Fish" ("cupUtility" with 0 < "bronze" < "silver" < "gold", "starsPrice",
// "sale", whose price for each entry's cost must come out 1 or more, "fish" entries with "id",
// "cost", "minInGameField", "maxInGameField"), "Beauty" ("cupUtility", "starsPrice", "sale", "item"
// entries with "id", "cost") and "Comfort" ("cupUtility", "starsPrice", "comfort" entries with "id",
// "buyCost", "upgradeCost"). Everything is made in the constructor, through the definition factory,
// from XML text: "<tankId> Utility dispatcher" from "UtilityDispatcherTemplate", one
// "FinalTemplateCollection" per entry, and "Aquarium<tankId>Template" from "AnyShopTemplate". Ids and
// values are escaped as they go into that text. A receiver only so that the tank filler finds it.
class ShopContentDefinition : public Definition, public MessageReceiver {
 public:
  explicit ShopContentDefinition(WeakObjectSmartPointer<XmlElement> xe);
  ~ShopContentDefinition() noexcept(false) override;

  // Fish kind -> (fewest, most) fish of it that the tank filler puts in a tank.
  std::map<std::string, std::pair<int, int>> GetAllFish() const { return _allFish; }

  // The lowest prices of 2, 3, 4 and 5 stars.
  struct StarSteps {
    int steps[4];
  };
  // The highest step the price reaches, tested from 5 stars down; 1 below them all.
  static int Stars(int price, const StarSteps& steps);
  // (cost * mul + add) / div in 64 bits, where no int overflows it, truncating toward zero; div must not be 0.
  static long long SalePrice(int cost, int mul, int add, int div);
  // Scroll background instances of a page of n entries: (92n + 8) / 350 + 1.
  static int ScrollBackgrounds(int n);
  // The page's scroll checkpoints: n - 4, at least 1.
  static int ScrollCheckpoints(int n);
  // Text safe inside a double-quoted XML attribute value or between tags.
  static std::string EscapeXml(const std::string& text);

 private:
  struct Sale {
    int mul, add, div;
    WeakObjectSmartPointer<XmlElement> element;  // where the sale is told
  };
  static StarSteps ReadStars(WeakObjectSmartPointer<XmlElement> kind);
  static Sale ReadSale(WeakObjectSmartPointer<XmlElement> kind);
  // The price a player is paid for an entry of the cost, which must be one he can be paid (1 or more, an
  // int): a sale that gives another is told at its own element.
  static int SellPrice(const Sale& sale, int cost);
  // Defines "[<prefix>BronzeCupLevel]" and the silver and gold ones from "cupUtility".
  static void DefineCupLevels(const ObjectSmartPointer<XmlElement>& dispatcher, WeakObjectSmartPointer<XmlElement> kind,
                              const std::string& prefix);
  // Parses the text and creates the definition of its root, kept in _definitions.
  void Create(const std::string& text);
  // A "fish" entry's numbers for a tank's background filling, checked and kept under its id.
  void ReadFishBounds(WeakObjectSmartPointer<XmlElement> entry, const std::string& fishId);

  std::vector<ObjectSmartPointer<Definition>> _definitions;  // collections, shop template, dispatcher
  std::map<std::string, std::pair<int, int>> _allFish;
};
