// Sample cup levels: the aquarium screen's utility dispatcher awards the cups at the levels the shop description gives the shop's.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/XmlElement.h"
#include "support/ParsedXml.h"
#include "support/TempFolder.h"

namespace {

// Bronze, silver and gold levels by kind ("fish", "beauty", "comfort").
using CupLevels = std::map<std::string, std::map<std::string, int>>;

ObjectSmartPointer<XmlElement> DataFile(const std::string& path) {
  return testsupport::ParseElement(testsupport::ReadWholeFile(std::string(QUENBOR_SOURCE_DIR) + "/data/" + path));
}

// What "1 Fish Database" fills into the shop's dispatcher: each kind's "cupUtility".
CupLevels ShopCupLevels() {
  ObjectSmartPointer<XmlElement> content = DataFile("screens/parts/shop_content.xml");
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
  ObjectSmartPointer<XmlElement> screen = DataFile("screens/aquarium.xml");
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

}  // namespace
