// Sample cup levels: the aquarium screen's utility dispatcher awards the cups at the levels the shop description gives the shop's, and they ask for play.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/XmlElement.h"
#include "support/ParsedXml.h"
#include "support/TempFolder.h"

namespace {

// Bronze, silver and gold levels by kind ("fish", "beauty", "comfort").
using CupLevels = std::map<std::string, std::map<std::string, int>>;

// What "1 Fish Database" fills into the shop's dispatcher: each kind's "cupUtility".
CupLevels ShopCupLevels() {
  ObjectSmartPointer<XmlElement> content = testsupport::SampleDataElement("screens/parts/shop_content.xml");
  WeakObjectSmartPointer<XmlElement> shop = content->GetFirstChildElement("children")->GetFirstChildElement(
      "ShopContentDefinition");
  CupLevels levels;
  for (const auto& kind : std::map<std::string, std::string>{{"fish", "Fish"}, {"beauty", "Beauty"}, {"comfort", "Comfort"}}) {
    WeakObjectSmartPointer<XmlElement> cups = shop->GetFirstChildElement(kind.second)->GetFirstChildElement("cupUtility");
    for (const char* cup : {"bronze", "silver", "gold"}) {
      levels[kind.first][cup] = cups->GetIntAttribute(cup);
    }
  }
  content->MarkAllVisited();
  return levels;
}

// The aquarium screen's own dispatcher, found anywhere in the screen.
WeakObjectSmartPointer<XmlElement> FindDispatcher(WeakObjectSmartPointer<XmlElement> element) {
  if (element->GetName() == "UtilityDispatcherDefinition") {
    return element;
  }
  for (WeakObjectSmartPointer<XmlElement> child = element->GetFirstChildElement(); child != NULL;
       child = child->GetNextElement()) {
    WeakObjectSmartPointer<XmlElement> found = FindDispatcher(child);
    if (found != NULL) {
      return found;
    }
  }
  return WeakObjectSmartPointer<XmlElement>();
}

CupLevels AquariumCupLevels() {
  ObjectSmartPointer<XmlElement> screen = testsupport::SampleDataElement("screens/aquarium.xml");
  WeakObjectSmartPointer<XmlElement> dispatcher = FindDispatcher(screen);
  CupLevels levels;
  if (dispatcher != NULL) {
    for (const char* kind : {"fish", "beauty", "comfort"}) {
      WeakObjectSmartPointer<XmlElement> element = dispatcher->GetFirstChildElement(kind);
      for (const char* cup : {"bronze", "silver", "gold"}) {
        levels[kind][cup] = element->GetIntAttribute(std::string(cup) + "CupLevel");
      }
    }
  }
  screen->MarkAllVisited();
  return levels;
}

// The two screens hold one tank and store one cup: a level that wins a cup on one wins it on the other.
TEST(CupLevelsSampleDataTest, TheAquariumScreenAwardsTheCupsAtTheShopDescriptionsLevels) {
  const CupLevels shop = ShopCupLevels();
  ASSERT_EQ(shop.size(), 3u);
  EXPECT_EQ(AquariumCupLevels(), shop);
}

// A kind's offers as the shop describes them: the price of each item (which is also what it adds to
// the level) and, for comfort, each device's upgrade after its purchase.
struct Offer {
  int price;
  int upgrade;  // 0: none
};

std::vector<Offer> ShopOffers(const std::string& kind, const char* item) {
  ObjectSmartPointer<XmlElement> content = testsupport::SampleDataElement("screens/parts/shop_content.xml");
  WeakObjectSmartPointer<XmlElement> shop = content->GetFirstChildElement("children")->GetFirstChildElement(
      "ShopContentDefinition");
  std::vector<Offer> offers;
  for (WeakObjectSmartPointer<XmlElement> offer = shop->GetFirstChildElement(kind)->GetFirstChildElement(item);
       offer != NULL; offer = offer->GetNextElement(item)) {
    offers.push_back(kind == "Comfort" ? Offer{offer->GetIntAttribute("buyCost"), offer->GetIntAttribute("upgradeCost")}
                                       : Offer{offer->GetIntAttribute("cost"), 0});
  }
  content->MarkAllVisited();
  return offers;
}

// The aquarium's sameness table of a kind ("Fish" or "Beauty"): the per cent of an item's worth that
// one more of a kind adds when the player has n of it already, for n = 0, 1, ...; the last holds on.
std::vector<int> SamenessPercents(const std::string& kind) {
  ObjectSmartPointer<XmlElement> screen = testsupport::SampleDataElement("screens/aquarium.xml");
  std::vector<int> percents;
  std::vector<WeakObjectSmartPointer<XmlElement>> open = {screen};
  while (!open.empty()) {
    WeakObjectSmartPointer<XmlElement> element = open.back();
    open.pop_back();
    if (element->GetName() == "SamenessInfoDefinition" &&
        element->GetFirstChildElement("messageReceiver")->GetStringAttribute("name") == kind + " sameness info") {
      percents.push_back(100);
      for (WeakObjectSmartPointer<XmlAttribute> at = element->GetFirstChildElement("percents")->GetFirstAttribute();
           at != NULL; at = at->GetNextAttribute()) {
        percents.resize(static_cast<size_t>(std::stoi(at->GetName().substr(1))), percents.back());
        percents.push_back(std::stoi(at->GetValue()));
      }
    }
    for (WeakObjectSmartPointer<XmlElement> child = element->GetFirstChildElement(); child != NULL;
         child = child->GetNextElement()) {
      open.push_back(child);
    }
  }
  screen->MarkAllVisited();
  return percents;
}

// What one more item adds when n of its kind are owned.
int Worth(const Offer& offer, const std::vector<int>& percents, int n) {
  return offer.price * percents[std::min(static_cast<size_t>(n), percents.size() - 1)] / 100;
}

// The fewest fish or decorations that raise the level from `from` to `to` with items owned as given:
// the item that adds the most is always the best next one, since every item adds less the more of its
// kind the tank holds.
int FewestPurchases(const std::vector<Offer>& offers, const std::vector<int>& percents, std::vector<int> owned,
                    int from, int to) {
  int purchases = 0;
  for (int level = from; level < to; ++purchases) {
    size_t best = 0;
    for (size_t i = 1; i < offers.size(); ++i) {
      if (Worth(offers[i], percents, owned[i]) > Worth(offers[best], percents, owned[best])) {
        best = i;
      }
    }
    if (Worth(offers[best], percents, owned[best]) <= 0) {
      return -1;
    }
    level += Worth(offers[best], percents, owned[best]);
    ++owned[best];
  }
  return purchases;
}

// The four fish a new player is given ("start.lua": two goldfish, a zebrafish and a hippocampus, the
// shop's three kinds in its order) make the tank's fish level; none of it reaches a cup's fish level,
// and each kind's gold takes ten purchases or upgrades or more.
TEST(CupLevelsSampleDataTest, ANewPlayerHoldsNoCupLevelAndEveryGoldTakesTenPurchasesOrMore) {
  const CupLevels cups = ShopCupLevels();
  const std::vector<Offer> fish = ShopOffers("Fish", "fish");
  const std::vector<int> fishSameness = SamenessPercents("Fish");
  ASSERT_EQ(fish.size(), 3u);
  ASSERT_FALSE(fishSameness.empty());
  const int given = Worth(fish[0], fishSameness, 0) + Worth(fish[0], fishSameness, 1) +
                    Worth(fish[1], fishSameness, 0) + Worth(fish[2], fishSameness, 0);
  EXPECT_LT(given, cups.at("fish").at("bronze"));
  EXPECT_GE(FewestPurchases(fish, fishSameness, {2, 1, 1}, given, cups.at("fish").at("gold")), 10);

  const std::vector<Offer> plants = ShopOffers("Beauty", "item");
  const std::vector<int> beautySameness = SamenessPercents("Beauty");
  ASSERT_FALSE(plants.empty());
  ASSERT_FALSE(beautySameness.empty());
  EXPECT_GE(FewestPurchases(plants, beautySameness, std::vector<int>(plants.size(), 0), 0,
                            cups.at("beauty").at("gold")),
            10);

  // Devices are never sold, and each is bought once and upgraded once: gold may ask for all of them.
  std::vector<int> steps;
  for (const Offer& device : ShopOffers("Comfort", "comfort")) {
    steps.push_back(device.price);
    steps.push_back(device.upgrade);
  }
  std::sort(steps.rbegin(), steps.rend());
  int comfort = 0, purchases = 0;
  for (size_t i = 0; i < steps.size() && comfort < cups.at("comfort").at("gold"); ++i, ++purchases) {
    comfort += steps[i];
  }
  EXPECT_GE(comfort, cups.at("comfort").at("gold")) << "all the devices reach the comfort's gold";
  EXPECT_GE(purchases, 10);
}

}  // namespace
