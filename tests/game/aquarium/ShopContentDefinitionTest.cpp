// Shop generation: stars, sale price, scroll pages, the generated collections and shop template, the dispatcher's cup levels, broken descriptions.
#include "game/aquarium/ShopContentDefinition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/ControlFactory.h"
#include "gui/TemplateLib.h"
#include "support/DeviceTestSupport.h"
#include "support/FailureCapture.h"
#include "support/ParsedXml.h"

namespace {

// Registers a template content: the "base" of a collection, or the content of a template.
void AddTemplate(const std::string& name, const std::string& content) {
  TemplateLib::AddTemplate(name, testsupport::ParseElement(content));
}

// A collection whose one template "<id> made" holds every value the shop entry fixes.
void AddEntryCollection(const std::string& id) {
  // The bracketed names are placeholders that the shop fills in. For "goldfish" the collection is
  // "goldfishTemplateCollection" and yields a template "goldfish made", whose attributes the tests
  // read back to see what was passed.
  AddTemplate(id + "TemplateCollection",
              "<base><Template templateName=\"" + id +
                  " made\"><entry buy=\"[playerBuyCost]\" sell=\"[playerSellCost]\" stars=\"[stars]\" "
                  "utility=\"[utility]\" receiver=\"[utilityMessageReceiver]\" tank=\"[tankId]\"/></Template></base>");
}

// Equipment has two prices, so the values for buying and upgrading are separate. The argument
// already carries the tank: the comfort id "pump" in tank 1 is looked up as "1 pump", while fish
// and beauty items use their id alone.
void AddEquipmentCollection(const std::string& tankAndId) {
  AddTemplate(tankAndId + "TemplateCollection",
              "<base><Template templateName=\"" + tankAndId +
                  " made\"><entry buy=\"[buyCost]\" upgrade=\"[upgradeCost]\" buyUtility=\"[buyUtility]\" "
                  "upgradeUtility=\"[upgradeUtility]\" buyStars=\"[buyStars]\" upgradeStars=\"[upgradeStars]\" "
                  "receiver=\"[utilityMessageReceiver]\"/></Template></base>");
}

// The defaults are chosen for easy sums: stars step up at 10, 20, 30 and 40, and a sale pays half
// the price. Comfort is built with sale false, which leaves the <sale> element out.
std::string Kind(const std::string& name, const std::string& entries, bool sale = true, const std::string& div = "2") {
  return "<" + name + "><cupUtility bronze=\"1\" silver=\"2\" gold=\"3\"/><starsPrice _2=\"10\" _3=\"20\" _4=\"30\" _5=\"40\"/>" +
         (sale ? "<sale mul=\"1\" add=\"0\" div=\"" + div + "\"/>" : std::string()) + entries + "</" + name + ">";
}

// Besides returning the text, this registers a collection for each entry. As the call is an
// argument of Shop, that happens before the definition is created and looks the collections up. A
// cost of 7 gives one star and a sale price of 3.
std::string Items(const std::string& element, int n) {
  std::string text;
  for (int i = 0; i < n; ++i) {
    text += "<" + element + " id=\"" + element + std::to_string(i) + "\" cost=\"7\"" +
            (element == "fish" ? " minInGameField=\"0\" maxInGameField=\"2\"/>" : "/>");
    AddEntryCollection(element + std::to_string(i));
  }
  return text;
}

// The shop's output is a set of templates in the shared library. The fixture therefore registers
// the templates the shop starts from, builds the shop from text, and reads the results back by
// name.
class ShopContentTest : public testsupport::StorageFolderTest {
 protected:
  // The shop is gone by TearDown.
  ~ShopContentTest() noexcept override {}

  void SetUp() override {
    StorageFolderTest::SetUp();
    // The dispatcher "template" registers a template holding the values it was given.
    AddTemplate("UtilityDispatcherTemplate",
                "<Template templateName=\"dispatcher [tankId]\"><levels name=\"[utilityMessageReceiver]\" "
                "fish=\"[fishBronzeCupLevel] [fishSilverCupLevel] [fishGoldCupLevel]\" "
                "beauty=\"[beautyBronzeCupLevel] [beautySilverCupLevel] [beautyGoldCupLevel]\" "
                "comfort=\"[comfortBronzeCupLevel] [comfortSilverCupLevel] [comfortGoldCupLevel]\"/></Template>");
    AddTemplate("ScrollBackTemplate", "<back/>");
    // The elements with underscores mark where the shop puts its generated lists. Each page has
    // the backgrounds before the icons, and Instances relies on that order when it picks a list by
    // number.
    AddTemplate("AnyShopTemplate",
                "<shop tank=\"[tankId]\"><comfort checkpoints=\"[comfortScrollCheckpoints]\"><_ComfortScrollBackChildren_/>"
                "<_ComfortScrollIconChildren_/></comfort><beauty checkpoints=\"[beautyScrollCheckpoints]\">"
                "<_BeautyScrollBackChildren_/><_BeautyScrollIconChildren_/></beauty><fish "
                "checkpoints=\"[fishScrollCheckpoints]\"><_FishScrollBackChildren_/><_FishScrollIconChildren_/></fish></shop>");
  }
  // The shop goes first, because its end takes the templates it made out of the library. The
  // clearing then removes the ones the test registered, so that the next test starts with an empty
  // library.
  void TearDown() override {
    _shop = ObjectSmartPointer<Definition>();
    TemplateLib::_allTemplates.clear();
    StorageFolderTest::TearDown();
  }

  // The reference is valid while _shop holds the definition. A second call would create the new
  // shop before the assignment releases the old one, so a test that builds several has to empty
  // _shop in between.
  ShopContentDefinition& Shop(const std::string& fish, const std::string& beauty, const std::string& comfort,
                              const std::string& tank = "1") {
    _shop = ControlFactory::CreateDefinition(testsupport::ParseElement(
        "<ShopContentDefinition tankId=\"" + tank + "\"><messageReceiver name=\"" + tank + " Fish Database\"/>" +
        Kind("Fish", fish) + Kind("Beauty", beauty) + Kind("Comfort", comfort, false) + "</ShopContentDefinition>"));
    return *_shop.DynamicCast<ShopContentDefinition>().operator->();
  }

  static WeakObjectSmartPointer<XmlElement> Made(const std::string& name) {
    WeakObjectSmartPointer<XmlElement> made = TemplateLib::GetTemplate(name);
    EXPECT_TRUE(made != NULL) << name;
    return made;
  }
  // The element may be the template's root, as "shop" is in "Aquarium1Template", or a direct child
  // of it, as "fish" is there.
  static std::string Attribute(const std::string& templateName, const std::string& element, const std::string& name) {
    WeakObjectSmartPointer<XmlElement> made = Made(templateName);
    WeakObjectSmartPointer<XmlElement> e = made->GetName() == element ? made : made->GetFirstChildElement(element);
    std::string value = e->GetStringAttribute(name);
    // One attribute is read per call, so the others are marked as visited to keep them from
    // counting as unread.
    made->MarkAllVisited();
    return value;
  }
  // The "TemplateInstanceControl"s of the n-th "children" of a shop page, by their base template names.
  static std::vector<std::string> Instances(const std::string& page, int n) {
    // List 0 holds the scroll backgrounds and list 1 the icons. Nothing is marked as visited here,
    // so tests that call this mark the whole shop template afterwards.
    WeakObjectSmartPointer<XmlElement> children = Made("Aquarium1Template")->GetFirstChildElement(page)->GetFirstChildElement("children");
    for (int i = 0; i < n; ++i) {
      children = children->GetNextElement("children");
    }
    std::vector<std::string> names;
    for (WeakObjectSmartPointer<XmlElement> c = children->GetFirstChildElement(); c != NULL; c = c->GetNextElement()) {
      EXPECT_EQ(c->GetName(), "TemplateInstanceControl");
      names.push_back(c->GetFirstChildElement("base")->GetStringAttribute("templateName"));
    }
    return names;
  }

  // Keeps the shop alive, and with it the templates it made, until a test or TearDown empties it.
  ObjectSmartPointer<Definition> _shop;
};

// A threshold counts as reached when the price equals it: 9 gives one star and 10 gives two.
// Prices far above the last threshold stay at five.
TEST(ShopRulesTest, StarsRunFromFiveDownAndTheSalePriceTruncates) {
  const ShopContentDefinition::StarSteps steps{{10, 20, 30, 40}};
  const std::pair<int, int> stars[] = {{9, 1}, {10, 2}, {19, 2}, {20, 3}, {39, 4}, {40, 5}, {1000, 5}};
  for (const auto& row : stars) {
    EXPECT_EQ(ShopContentDefinition::Stars(row.first, steps), row.second) << row.first;
  }
  // Thresholds out of order give the highest step the price reaches.
  EXPECT_EQ(ShopContentDefinition::Stars(25, ShopContentDefinition::StarSteps{{10, 50, 20, 60}}), 4);
  // The price is multiplied, then the addend is added, then the sum is divided: (7 × 1 + 0) / 2 is
  // 3.5 and becomes 3.
  EXPECT_EQ(ShopContentDefinition::SalePrice(7, 1, 0, 2), 3);
  // Truncation goes towards zero, also below it: (21 - 30) / 2 is -4.5 and becomes -4, not -5.
  EXPECT_EQ(ShopContentDefinition::SalePrice(7, 3, -30, 2), -4);
  // Reckoned in 64 bits: neither INT_MIN / -1 nor a product past the ints traps or wraps.
  EXPECT_EQ(ShopContentDefinition::SalePrice(20, -107374182, -8, -1), 2147483648LL);
  // 2147483647 × 2147483647 + 2147483647 equals 2^62 - 2^31, which still fits into a signed 64-bit
  // integer.
  EXPECT_EQ(ShopContentDefinition::SalePrice(2147483647, 2147483647, 2147483647, 1), 4611686016279904256LL);
}

TEST(ShopRulesTest, APageGetsItsScrollBackgroundsAndCheckpoints) {
  // The rows follow two sums: backgrounds are entries / 4 + 1 in whole numbers, and checkpoints
  // are entries - 4 but at least 1. Seven entries give 7 / 4 + 1 = 2 backgrounds and 3
  // checkpoints; exactly four entries already need a second background.
  const struct {
    int entries, backgrounds, checkpoints;
  } rows[] = {{0, 1, 1}, {3, 1, 1}, {4, 2, 1}, {6, 2, 2}, {7, 2, 3}, {8, 3, 4}, {11, 3, 7}, {12, 4, 8}, {15, 4, 11}};
  for (const auto& row : rows) {
    EXPECT_EQ(ShopContentDefinition::ScrollBackgrounds(row.entries), row.backgrounds) << row.entries;
    EXPECT_EQ(ShopContentDefinition::ScrollCheckpoints(row.entries), row.checkpoints) << row.entries;
  }
}

TEST(ShopRulesTest, IdsAndValuesAreEscapedForXmlAndPlainOnesStayAsTheyAre) {
  EXPECT_EQ(ShopContentDefinition::EscapeXml("1 Waterplant11"), "1 Waterplant11");
  // An ampersand that belongs to a replacement must not be escaped again: "<" has to become "&lt;"
  // and not "&amp;lt;".
  EXPECT_EQ(ShopContentDefinition::EscapeXml("a<b>&\"c'"), "a&lt;b&gt;&amp;&quot;c&apos;");
}

TEST_F(ShopContentTest, EntriesGetTheirPricesStarsUtilityAndReceiversAndTheShopItsPages) {
  // The collections must be in the library before Shop runs, since the entries are made from them
  // while the definition is created.
  AddEntryCollection("goldfish");
  AddEntryCollection("1 Waterplant11");
  AddEquipmentCollection("1 pump");
  ShopContentDefinition& shop =
      Shop("<fish id=\"goldfish\" cost=\"25\" minInGameField=\"1\" maxInGameField=\"3\"/>" + Items("fish", 3),
           "<item id=\"1 Waterplant11\" cost=\"7\"/>", "<comfort id=\"pump\" buyCost=\"30\" upgradeCost=\"45\"/>");
  // For a cost of 25 the sale price is 25 / 2 = 12, and 25 lies between the steps 20 and 30, which
  // makes three stars. The utility equals the cost.
  const std::pair<const char*, const char*> goldfish[] = {{"buy", "25"},  {"sell", "12"}, {"stars", "3"}, {"utility", "25"},
                                                          {"receiver", "1 Utility dispatcher"}, {"tank", "1"}};
  for (const auto& row : goldfish) {
    EXPECT_EQ(Attribute("goldfish made", "entry", row.first), row.second) << row.first;
  }
  EXPECT_EQ(Attribute("1 Waterplant11 made", "entry", "sell"), "3");
  EXPECT_EQ(Attribute("1 Waterplant11 made", "entry", "stars"), "1");
  // Each price gets its own stars and utility: 30 just reaches the fourth star, and 45 is past the
  // step at 40 and gets five.
  const std::pair<const char*, const char*> pump[] = {{"buy", "30"},           {"upgrade", "45"},     {"buyUtility", "30"},
                                                      {"upgradeUtility", "45"}, {"buyStars", "4"},    {"upgradeStars", "5"},
                                                      {"receiver", "1 Utility dispatcher"}};
  for (const auto& row : pump) {
    EXPECT_EQ(Attribute("1 pump made", "entry", row.first), row.second) << row.first;
  }
  EXPECT_EQ(Attribute("dispatcher 1", "levels", "name"), "1 Utility dispatcher");
  EXPECT_EQ(Attribute("dispatcher 1", "levels", "fish"), "1 2 3");
  EXPECT_EQ(Attribute("dispatcher 1", "levels", "comfort"), "1 2 3");

  EXPECT_EQ(Attribute("Aquarium1Template", "shop", "tank"), "1");
  // The fish page has four entries, goldfish and three from Items, which makes two backgrounds but
  // still one checkpoint.
  EXPECT_EQ(Attribute("Aquarium1Template", "fish", "checkpoints"), "1");
  EXPECT_EQ(Instances("fish", 0), (std::vector<std::string>{"ScrollBackTemplate", "ScrollBackTemplate"}));
  // Icons keep the order of the description. Their template name is the tank id, a space, the
  // entry's id and "IconTemplate".
  EXPECT_EQ(Instances("fish", 1), (std::vector<std::string>{"1 goldfishIconTemplate", "1 fish0IconTemplate",
                                                             "1 fish1IconTemplate", "1 fish2IconTemplate"}));
  // The tank id is put in front even when the entry's id already begins with it, hence the doubled
  // "1 1".
  EXPECT_EQ(Instances("beauty", 1), (std::vector<std::string>{"1 1 Waterplant11IconTemplate"}));
  EXPECT_EQ(Instances("comfort", 0), (std::vector<std::string>{"ScrollBackTemplate"}));
  EXPECT_EQ(Instances("comfort", 1), (std::vector<std::string>{"1 pumpIconTemplate"}));
  Made("Aquarium1Template")->MarkAllVisited();
  // The pair is the minimum and maximum taken from minInGameField and maxInGameField.
  EXPECT_EQ(shop.GetAllFish().at("goldfish"), std::make_pair(1, 3));
  EXPECT_EQ(shop.GetAllFish().size(), 4u);

  // Everything made goes with the definition.
  _shop = ObjectSmartPointer<Definition>();
  // One name is checked for each sort of generated template: an entry, a piece of equipment, the
  // shop itself and the dispatcher. The reference shop is dangling by now and must not be used
  // here.
  for (const char* name : {"goldfish made", "1 pump made", "Aquarium1Template", "dispatcher 1"}) {
    EXPECT_EQ(TemplateLib::_allTemplates.count(name), 0u) << name;
  }
}

TEST_F(ShopContentTest, EightEntriesMakeThreeBackgroundsAndFourCheckpoints) {
  // 8 / 4 + 1 gives three backgrounds and 8 - 4 gives four checkpoints, this time read from the
  // generated page instead of the two rule functions.
  Shop("", Items("item", 8), "");
  EXPECT_EQ(Attribute("Aquarium1Template", "beauty", "checkpoints"), "4");
  EXPECT_EQ(Instances("beauty", 0).size(), 3u);
  EXPECT_EQ(Instances("beauty", 1).size(), 8u);
  Made("Aquarium1Template")->MarkAllVisited();
}

// Each EXPECT_EXIT builds its shop in a child process, so _shop stays empty here and the two
// collections serve all cases.
TEST_F(ShopContentTest, BrokenDescriptionsEndTheProcess) {
  AddEntryCollection("goldfish");
  AddEquipmentCollection("1 pump");
  const std::string fish = "<fish id=\"goldfish\" cost=\"25\" minInGameField=\"1\" maxInGameField=\"3\"/>";
  EXPECT_EXIT(Shop(fish + fish, "", ""), ::testing::ExitedWithCode(1),
              "Error: Fish id \"goldfish\" is used twice");
  // Equal prices are refused as well: an upgrade has to cost strictly more than the purchase.
  EXPECT_EXIT(Shop("", "", "<comfort id=\"pump\" buyCost=\"30\" upgradeCost=\"30\"/>"), ::testing::ExitedWithCode(1),
              "Error: The attribute \"upgradeCost\" of <comfort> is \"30\": it must be above \"buyCost\"");
  EXPECT_EXIT(Shop("", "", "<comfort id=\"pump\" buyCost=\"0\" upgradeCost=\"30\"/>"), ::testing::ExitedWithCode(1),
              "Error: The attribute \"buyCost\" of <comfort> is \"0\": it must be 1 or more");
  // The cost itself is named, although 1 / 2 would also give a sale price of 0.
  EXPECT_EXIT(Shop("<fish id=\"goldfish\" cost=\"1\" minInGameField=\"1\" maxInGameField=\"3\"/>", "", ""),
              ::testing::ExitedWithCode(1), "Error: The attribute \"cost\" of <fish> is \"1\": it must be 2 or more");
  EXPECT_EXIT(Shop("<fish id=\"goldfish\" cost=\"25\" minInGameField=\"3\" maxInGameField=\"1\"/>", "", ""),
              ::testing::ExitedWithCode(1),
              "Error: The attribute \"maxInGameField\" of <fish> is \"1\": it must be between \"minInGameField\" and "
              "100");
  EXPECT_EXIT(Shop("<fish id=\"goldfish\" cost=\"25\" minInGameField=\"-1\" maxInGameField=\"1\"/>", "", ""),
              ::testing::ExitedWithCode(1),
              "Error: The attribute \"minInGameField\" of <fish> is \"-1\": it must be between 0 and 100");
  // Shop has no parameter for the divisor, so this description is written out. The fish kind has
  // no entries, which shows that a divisor of 0 is refused even when there is no price to divide.
  EXPECT_EXIT(ControlFactory::CreateDefinition(testsupport::ParseElement(
                  "<ShopContentDefinition tankId=\"1\"><messageReceiver name=\"x\"/>" + Kind("Fish", "", true, "0") +
                  Kind("Beauty", "") + Kind("Comfort", "", false) + "</ShopContentDefinition>")),
              ::testing::ExitedWithCode(1), "Error: The attribute \"div\" of <sale> is \"0\": it must be other than 0");
}

// A sale whose price for an entry is no price a player can be paid, and cup levels out of order, are told
// in words at the element that gives them.
TEST_F(ShopContentTest, BrokenSalesAndCupLevelsAreToldInWords) {
  AddEntryCollection("goldfish");
  // Each case swaps one piece of the text that Kind writes for a broken one. The piece in what
  // must match that text exactly, or find has no position to give and replace throws.
  struct Case {
    std::string what;  // in the fish's kind
    std::string by;
    std::string told;
  };
  // The fish costs 20, so the sums are (20 × -107374182 - 8) / -1 = 2147483648, one past the
  // largest int; 21 × 2147483647 = 45097156587; and (20 - 20) / 2 = 0. In the last row gold equals
  // silver, which is refused because cup levels must rise strictly.
  const Case cases[] = {
      {"<sale mul=\"1\" add=\"0\" div=\"2\"/>", "<sale mul=\"-107374182\" add=\"-8\" div=\"-1\"/>",
       "The value \"sale price for the price 20\" is 2147483648: it must be between 1 and 2147483647"},
      {"<sale mul=\"1\" add=\"0\" div=\"2\"/>", "<sale mul=\"2147483647\" add=\"2147483647\" div=\"1\"/>",
       "The value \"sale price for the price 20\" is 45097156587: it must be between 1 and 2147483647"},
      {"<sale mul=\"1\" add=\"0\" div=\"2\"/>", "<sale mul=\"1\" add=\"-20\" div=\"2\"/>",
       "The value \"sale price for the price 20\" is 0: it must be between 1 and 2147483647"},
      {"bronze=\"1\"", "bronze=\"0\"", "The attribute \"bronze\" of <cupUtility> is \"0\": it must be above 0"},
      {"gold=\"3\"", "gold=\"2\"", "The attribute \"gold\" of <cupUtility> is \"2\": it must be above \"silver\""},
  };
  for (const Case& c : cases) {
    std::string fish = Kind("Fish", "<fish id=\"goldfish\" cost=\"20\" minInGameField=\"1\" maxInGameField=\"3\"/>");
    // This replaces the first match, and fish holds the Fish kind alone, so Beauty keeps its valid
    // sale and cup levels.
    fish.replace(fish.find(c.what), c.what.size(), c.by);
    const std::string description = "<ShopContentDefinition tankId=\"1\"><messageReceiver name=\"1 Fish Database\"/>" +
                                    fish + Kind("Beauty", "") + Kind("Comfort", "", false) + "</ShopContentDefinition>";
    // The failure is captured as a value instead of ending a child process, so the message's head
    // can be compared in full and not by a pattern. The lambda assigns to _shop, which is why each
    // round empties it at the end.
    const testsupport::ReportedFailure failure = testsupport::CaptureFailure(
        [&] { _shop = ControlFactory::CreateDefinition(testsupport::ParseElement(description)); });
    EXPECT_EQ(failure.Head(), "Error: " + c.told) << c.by;
    _shop = ObjectSmartPointer<Definition>();
  }
}

}  // namespace
