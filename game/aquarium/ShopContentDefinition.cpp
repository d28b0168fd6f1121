// ShopContentDefinition: the stars, the sale price, the scroll pages and the generated XML of a tank's shop.
#include "game/aquarium/ShopContentDefinition.h"

#include <climits>
#include <string>

#include "core/AssertionFailed.h"
#include "core/DataChecks.h"
#include "core/DataReports.h"
#include "core/Int.h"
#include "core/ReadingContext.h"
#include "core/XmlDocumentRead.h"
#include "core/XmlUtil.h"
#include "gui/ControlFactory.h"
#include "gui/TemplateLib.h"

namespace {

// Generated elements follow each other separated by tabs only.
const char* const SEP = "\t";

// The most fish of one kind a tank's background filling may show.
constexpr int MAX_FISH_IN_GAME_FIELD = 100;

// An element "changes" with one attribute.
std::string Change(const std::string& name, const std::string& value) {
  // Only the value is escaped; the name goes into the text as it stands and must already be a
  // valid attribute name.
  return "<changes " + name + "=\"" + ShopContentDefinition::EscapeXml(value) + "\"/>" + SEP;
}

std::string Change(const std::string& name, int value) { return Change(name, Int::ToString(value)); }

// The template name is not escaped here, so AddIcon escapes the id before passing it.
std::string Instance(const std::string& templateName) {
  return std::string("<TemplateInstanceControl><position x=\"0\" y=\"0\"/><base templateName=\"") + templateName +
         "\"/></TemplateInstanceControl>" + SEP;
}

// The three "defineElement"s and the checkpoints "changes" of one shop page.
struct Page {
  // Begins the name of the checkpoints change, while title goes into the names of the two
  // templates; they must agree with the names the shop template uses.
  std::string name;   // "comfort", "beauty" or "fish"
  std::string title;  // "Comfort", "Beauty" or "Fish"
  std::string icons;  // the icon instances, in input order
  // Grows with icons in AddIcon, since the checkpoints and backgrounds are worked out from it
  // alone.
  int count = 0;

  // Valid only once every entry has been added. A page of 8 icons gets 4 checkpoints and (92 * 8 +
  // 8) / 350 + 1 = 3 backgrounds.
  std::string Text() const {
    std::string text = Change(name + "ScrollCheckpoints", ShopContentDefinition::ScrollCheckpoints(count));
    text += "<defineElement template=\"_" + title + "ScrollBackChildren_\"><children>";
    for (int i = 0; i < ShopContentDefinition::ScrollBackgrounds(count); ++i) {
      text += Instance("ScrollBackTemplate");
    }
    text += std::string("</children></defineElement>") + SEP;
    text += "<defineElement template=\"_" + title + "ScrollIconChildren_\"><children>" + icons +
            "</children></defineElement>" + SEP;
    return text;
  }

  // "[tankId]" stays in the name: the shop template's last change defines it.
  void AddIcon(const std::string& id) {
    icons += Instance("[tankId] " + ShopContentDefinition::EscapeXml(id) + "IconTemplate");
    ++count;
  }
};

}  // namespace

// The dispatcher is copied first but created last, because its cup levels are filled in while the
// three kinds are read. In between, each comfort, beauty and fish entry makes its collection and
// adds an icon to its page, and the finished pages then go into the shop template.
ShopContentDefinition::ShopContentDefinition(WeakObjectSmartPointer<XmlElement> xe) : Definition(xe), MessageReceiver(xe) {
  const std::string tankId = xe->GetStringAttribute("tankId");
  const std::string utilityReceiver = tankId + " Utility dispatcher";
  ObjectSmartPointer<XmlElement> dispatcher = TemplateLib::CopyTemplate("UtilityDispatcherTemplate");
  // These texts go into an element that is already parsed, so the raw tankId is used here and the
  // escaped one only in generated text.
  TemplateLib::DefineText(dispatcher, "[utilityMessageReceiver]", utilityReceiver);
  TemplateLib::DefineText(dispatcher, "[tankId]", tankId);

  WeakObjectSmartPointer<XmlElement> fish = xe->GetRequiredChild("Fish");
  DefineCupLevels(dispatcher, fish, "fish");
  const StarSteps fishStars = ReadStars(fish);
  const Sale fishSale = ReadSale(fish);
  WeakObjectSmartPointer<XmlElement> beauty = xe->GetRequiredChild("Beauty");
  DefineCupLevels(dispatcher, beauty, "beauty");
  const StarSteps beautyStars = ReadStars(beauty);
  const Sale beautySale = ReadSale(beauty);
  WeakObjectSmartPointer<XmlElement> comfort = xe->GetRequiredChild("Comfort");
  DefineCupLevels(dispatcher, comfort, "comfort");
  const StarSteps comfortStars = ReadStars(comfort);

  const std::string escapedTank = EscapeXml(tankId);
  Page comfortPage{"comfort", "Comfort", "", 0};
  for (WeakObjectSmartPointer<XmlElement> entry = comfort->GetFirstChildElement("comfort"); entry != NULL;
       entry = entry->GetNextElement("comfort")) {
    const std::string id = entry->GetStringAttribute("id");
    const int buyCost = ReadAttribute(entry, "buyCost", AtLeast(1));
    const int upgradeCost = ReadAttribute(entry, "upgradeCost", Above(buyCost, "buyCost"));
    // A comfort collection's base name starts with the tank id, unlike those of beauty and fish
    // entries, which are found by the entry id alone. Each cost also serves as the utility and as
    // the price the stars are taken from.
    Create(std::string("<FinalTemplateCollection><base collectionName=\"") + escapedTank + " " + EscapeXml(id) +
           "TemplateCollection\"/>" + SEP + "<changes>" + Change("buyCost", buyCost) +
           Change("upgradeCost", upgradeCost) + Change("buyUtility", buyCost) + Change("upgradeUtility", upgradeCost) +
           Change("buyStars", Stars(buyCost, comfortStars)) + Change("upgradeStars", Stars(upgradeCost, comfortStars)) +
           Change("utilityMessageReceiver", utilityReceiver) + "</changes></FinalTemplateCollection>");
    comfortPage.AddIcon(id);
  }

  // A decoration or a fish: its prices, stars, utility and receivers.
  auto entryCollection = [&](const std::string& id, int cost, const StarSteps& stars, const Sale& sale) {
    // One cost gives the buying price, the utility and the stars; only the selling price goes
    // through the sale.
    Create(std::string("<FinalTemplateCollection><base collectionName=\"") + EscapeXml(id) + "TemplateCollection\"/>" +
           SEP + "<changes>" + Change("playerBuyCost", cost) +
           Change("playerSellCost", SellPrice(sale, cost)) + Change("stars", Stars(cost, stars)) +
           Change("utility", cost) + Change("utilityMessageReceiver", utilityReceiver) + Change("tankId", tankId) +
           "</changes></FinalTemplateCollection>");
  };
  Page beautyPage{"beauty", "Beauty", "", 0};
  for (WeakObjectSmartPointer<XmlElement> entry = beauty->GetFirstChildElement("item"); entry != NULL;
       entry = entry->GetNextElement("item")) {
    const std::string id = entry->GetStringAttribute("id");
    const int cost = ReadAttribute(entry, "cost", AtLeast(2));
    entryCollection(id, cost, beautyStars, beautySale);
    beautyPage.AddIcon(id);
  }
  Page fishPage{"fish", "Fish", "", 0};
  for (WeakObjectSmartPointer<XmlElement> entry = fish->GetFirstChildElement("fish"); entry != NULL;
       entry = entry->GetNextElement("fish")) {
    const std::string fishId = entry->GetStringAttribute("id");
    const int cost = ReadAttribute(entry, "cost", AtLeast(2));
    // The numbers and the id are checked before the collection is made, so a repeated id is
    // reported ahead of it.
    ReadFishBounds(entry, fishId);
    entryCollection(fishId, cost, fishStars, fishSale);
    fishPage.AddIcon(fishId);
  }

  // The pages must be complete by now, as Text reads their icons and counts. Change escapes its
  // value itself, so it takes tankId; passing escapedTank would escape it twice.
  Create("<Template templateName=\"Aquarium" + escapedTank + "Template\"><base templateName=\"AnyShopTemplate\"/>" +
         SEP + "<changes>" + comfortPage.Text() + beautyPage.Text() + fishPage.Text() + Change("tankId", tankId) +
         "</changes></Template>");

  // Comes after all eleven texts are defined: the receiver, the tank id and three cup levels for
  // each of the three kinds.
  TemplateLib::CheckNoParameters(dispatcher);
  // Marks left by the earlier steps are cleared, so that the check after the creation judges only
  // what the creation itself visited.
  dispatcher->ClearAllVisited();
  _definitions.push_back(ControlFactory::CreateDefinition(dispatcher));
  dispatcher->CheckAllVisited();
}

void ShopContentDefinition::ReadFishBounds(WeakObjectSmartPointer<XmlElement> entry, const std::string& fishId) {
  const int minInGameField = ReadAttribute(entry, "minInGameField", Between(0, MAX_FISH_IN_GAME_FIELD));
  // The most may equal the fewest, which fixes the number; 0 for both is accepted too.
  const int maxInGameField =
      ReadAttribute(entry, "maxInGameField", Between(minInGameField, "minInGameField", MAX_FISH_IN_GAME_FIELD));
  if (_allFish.find(fishId) != _allFish.end()) {
    ReadingContext context(entry);
    ReportUsedTwice("Fish id", fishId);
  }
  _allFish[fishId] = std::make_pair(minInGameField, maxInGameField);
}

ShopContentDefinition::~ShopContentDefinition() noexcept(false) {
  _allFish.clear();
  // Releases the definitions newest first: the dispatcher, the shop template, then the
  // collections. Clearing the vector at once would not promise that order.
  while (!_definitions.empty()) {
    _definitions.pop_back();
  }
}

// With steps 10, 20, 30 and 40, a price of 25 fails 40 and 30 and reaches 20, at index 1, so it
// gets 3 stars. The steps are not checked for rising order; the highest star whose step is reached
// wins.
int ShopContentDefinition::Stars(int price, const StarSteps& steps) {
  for (int stars = 5; stars >= 2; --stars) {
    if (price >= steps.steps[stars - 2]) {
      return stars;
    }
  }
  return 1;
}

// Cost 15 with mul 3, add 5 and div 10 gives 50 / 10 = 5; with add 4 the quotient 4.9 is cut to 4.
long long ShopContentDefinition::SalePrice(int cost, int mul, int add, int div) {
  AssertOrReturn(div != 0, 0);
  // |cost × mul| is at most 2^62, so neither the sum nor the quotient (INT_MIN / -1 included) overflows.
  return (static_cast<long long>(cost) * mul + add) / div;
}

int ShopContentDefinition::SellPrice(const Sale& sale, int cost) {
  const long long price = SalePrice(cost, sale.mul, sale.add, sale.div);
  // The range is tested on the 64-bit price, since the cast below is only exact within it. With
  // mul 1, add 0 and div 2, a cost of 2 just passes with a price of 1.
  if (price < 1 || price > INT_MAX) {
    ReadingContext context(sale.element);
    ReportBadValue("sale price for the price " + Int::ToString(cost), std::to_string(price),
                   "between 1 and " + Int::ToString(INT_MAX));
    return 1;
  }
  return static_cast<int>(price);
}

// The division drops the remainder: 3 entries give 284 / 350 + 1 = 1 and 4 give 376 / 350 + 1 = 2.
// An empty page still gets one.
int ShopContentDefinition::ScrollBackgrounds(int n) { return (92 * n + 8) / 350 + 1; }

// Up to 5 entries give 1 checkpoint, 6 give 2, and each further entry adds one.
int ShopContentDefinition::ScrollCheckpoints(int n) { return n - 4 < 1 ? 1 : n - 4; }

std::string ShopContentDefinition::EscapeXml(const std::string& text) { return XmlUtil::EscapeText(text); }

ShopContentDefinition::StarSteps ShopContentDefinition::ReadStars(WeakObjectSmartPointer<XmlElement> kind) {
  WeakObjectSmartPointer<XmlElement> stars = kind->GetRequiredChild("starsPrice");
  // Any ints: a price is only compared with them.
  return StarSteps{{stars->GetIntAttribute("_2"), stars->GetIntAttribute("_3"), stars->GetIntAttribute("_4"),
                    stars->GetIntAttribute("_5")}};
}

// A "div" of 0 is broken data, reported while the description loads rather than at the first sale; "mul"
// and "add" may be any ints, the price they give each entry is checked.
ShopContentDefinition::Sale ShopContentDefinition::ReadSale(WeakObjectSmartPointer<XmlElement> kind) {
  WeakObjectSmartPointer<XmlElement> sale = kind->GetRequiredChild("sale");
  const int mul = sale->GetIntAttribute("mul");
  const int add = sale->GetIntAttribute("add");
  // The element is kept with the numbers so that SellPrice can name the sale as the place of a bad
  // price, long after it was read.
  return Sale{mul, add, ReadAttribute(sale, "div", OtherThan(0)), sale};
}

void ShopContentDefinition::DefineCupLevels(const ObjectSmartPointer<XmlElement>& dispatcher,
                                            WeakObjectSmartPointer<XmlElement> kind, const std::string& prefix) {
  // The dispatcher's rule, told here where the levels are given.
  WeakObjectSmartPointer<XmlElement> cups = kind->GetRequiredChild("cupUtility");
  // Read in rising order, because each level is the lower limit for the next; equal levels are
  // refused.
  const int bronze = ReadAttribute(cups, "bronze", Above(0));
  const int silver = ReadAttribute(cups, "silver", Above(bronze, "bronze"));
  const int gold = ReadAttribute(cups, "gold", Above(silver, "silver"));
  TemplateLib::DefineText(dispatcher, "[" + prefix + "BronzeCupLevel]", Int::ToString(bronze));
  TemplateLib::DefineText(dispatcher, "[" + prefix + "SilverCupLevel]", Int::ToString(silver));
  TemplateLib::DefineText(dispatcher, "[" + prefix + "GoldCupLevel]", Int::ToString(gold));
}

void ShopContentDefinition::Create(const std::string& text) {
  // The text needs a single root element, as only the root becomes a definition. The document is
  // released on return, while the definition stays in _definitions.
  ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(text.data(), text.data() + text.size()));
  _definitions.push_back(ControlFactory::CreateDefinition(document->GetRoot()));
}
