// Sample comfort devices: the aquarium screen fills in each collection as the shop description "1 Fish Database" does.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/XmlElement.h"
#include "support/ParsedXml.h"
#include "support/TempFolder.h"

namespace {

using Values = std::map<std::string, std::string>;

// Stars of a price by the thresholds "_2" to "_5", the highest step reached.
int Stars(WeakObjectSmartPointer<XmlElement> thresholds, int price) {
  // Counting down from 5 makes the first threshold met the highest one. A price equal to a
  // threshold reaches it: with "_2" at 20, "_3" at 50 and the others above, 50 gives 3 stars and
  // 49 gives 2. A price below "_2" falls through to 1.
  for (int stars = 5; stars >= 2; --stars) {
    if (price >= thresholds->GetIntAttribute("_" + std::to_string(stars))) {
      return stars;
    }
  }
  return 1;
}

// What the shop description gives each comfort collection, by collection name.
std::map<std::string, Values> ShopCollections() {
  // This pointer owns the tree that the weak pointers below walk through, so it has to live until
  // the last of them is read.
  ObjectSmartPointer<XmlElement> content = testsupport::SampleDataElement("screens/parts/shop_content.xml");
  WeakObjectSmartPointer<XmlElement> shop = content->GetFirstChildElement("children")->GetFirstChildElement(
      "ShopContentDefinition");
  const std::string tank = shop->GetStringAttribute("tankId");
  WeakObjectSmartPointer<XmlElement> comfort = shop->GetFirstChildElement("Comfort");
  WeakObjectSmartPointer<XmlElement> thresholds = comfort->GetFirstChildElement("starsPrice");
  std::map<std::string, Values> collections;
  for (WeakObjectSmartPointer<XmlElement> entry = comfort->GetFirstChildElement("comfort"); entry != NULL;
       entry = entry->GetNextElement("comfort")) {
    const int buy = entry->GetIntAttribute("buyCost"), upgrade = entry->GetIntAttribute("upgradeCost");
    // The key has to equal the "collectionName" written in the aquarium part, so a tank "T" and a
    // device id "D" give "T DTemplateCollection". The utility a device adds equals its price, for
    // the purchase and for the upgrade.
    collections[tank + " " + entry->GetStringAttribute("id") + "TemplateCollection"] = {
        {"buyCost", std::to_string(buy)},
        {"upgradeCost", std::to_string(upgrade)},
        {"buyUtility", std::to_string(buy)},
        {"upgradeUtility", std::to_string(upgrade)},
        {"buyStars", std::to_string(Stars(thresholds, buy))},
        {"upgradeStars", std::to_string(Stars(thresholds, upgrade))},
        {"utilityMessageReceiver", tank + " Utility dispatcher"}};
  }
  content->MarkAllVisited();
  return collections;
}

// What the aquarium screen's comfort part gives each collection.
std::map<std::string, Values> AquariumCollections() {
  ObjectSmartPointer<XmlElement> part = testsupport::SampleDataElement("screens/parts/comfort_aquarium.xml");
  std::map<std::string, Values> collections;
  for (WeakObjectSmartPointer<XmlElement> final =
           part->GetFirstChildElement("children")->GetFirstChildElement("FinalTemplateCollection");
       final != NULL; final = final->GetNextElement("FinalTemplateCollection")) {
    // The entry is made even when no change follows, so a collection without changes still shows
    // up in the comparison. Two elements naming the same collection fill one map, the later value
    // winning.
    Values& values = collections[final->GetFirstChildElement("base")->GetStringAttribute("collectionName")];
    for (WeakObjectSmartPointer<XmlElement> change = final->GetFirstChildElement("changes")->GetFirstChildElement();
         change != NULL; change = change->GetNextElement()) {
      // Only the first attribute of a change is taken, its name as the key and its text as it
      // stands. The shop side writes its numbers with to_string, so a price spelled "030" here
      // would not match "30".
      WeakObjectSmartPointer<XmlAttribute> attribute = change->GetFirstAttribute();
      values[attribute->GetName()] = attribute->GetValue();
    }
  }
  part->MarkAllVisited();
  return collections;
}

TEST(ComfortSampleDataTest, TheAquariumScreenGivesEveryDeviceTheValuesOfTheShopDescription) {
  const std::map<std::string, Values> shop = ShopCollections();
  // Two empty maps would compare equal, so this bound keeps the test from passing when nothing was
  // found. The comparison after it works both ways: a collection or value present on one side
  // alone fails it.
  EXPECT_GE(shop.size(), 2u) << "the compressor and the filter at least";
  EXPECT_EQ(AquariumCollections(), shop);
}

}  // namespace
