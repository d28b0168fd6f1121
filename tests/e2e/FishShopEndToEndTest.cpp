// End-to-end run of the shop's fish: a goldfish bought with its icon and sold again through its minus and the dialog.
#include <gtest/gtest.h>

#include <string>

#include "DeveloperModeRun.h"
#include "GameRunFixture.h"
#include "core/XmlDocumentRead.h"
#include "core/XmlElement.h"

namespace {

class FishShopEndToEndTest : public gamerun::DeveloperModeRun {
 protected:
  // The active player's stored variable, or "" when it is not stored.
  std::string Stored(const std::string& name) {
    ObjectSmartPointer<XmlDocument> storage(new XmlDocumentRead(GameFile("Storage.xml")));
    std::string value;
    for (WeakObjectSmartPointer<XmlElement> player = storage->GetRoot()->GetFirstChildElement("Player"); player != NULL;
         player = player->GetNextElement("Player")) {
      for (WeakObjectSmartPointer<XmlElement> variable = player->GetFirstChildElement("Variable"); variable != NULL;
           variable = variable->GetNextElement("Variable")) {
        if (variable->GetStringAttribute("name") == name) {
          value = variable->GetStringAttribute("value");
        }
      }
    }
    storage->GetRoot()->MarkAllVisited();
    return value;
  }
};

constexpr int AQUARIUM_X = 620, AQUARIUM_Y = 170;  // the menu's "Aquarium" button
constexpr int EARN_X = 660, EARN_Y = 478;          // the aquarium's "Earn 100" button
constexpr int SHOP_X = 380, SHOP_Y = 70;           // the aquarium's "Shop" button's middle
// The goldfish's icon (the fish page's first) and its minus, and the sell dialog's "Sell" button, in game
// coordinates.
constexpr int GOLDFISH_X = 676, GOLDFISH_Y = 218;
constexpr int MINUS_X = 710, MINUS_Y = 206;
constexpr int SELL_X = 330, SELL_Y = 260;

std::string Click(int frame, int gameX, int gameY) { return gamerun::ClickAt(frame, gameX, 599 - gameY); }

// To the menu, the aquarium, a hundred earned there, and the shop, whose lines follow.
std::string ToShop() {
  return gamerun::TO_THE_MENU + gamerun::ClickMenuButton(1, AQUARIUM_X, AQUARIUM_Y) + "screen aquarium\n" +
         gamerun::ClickMenuButton(10, EARN_X, EARN_Y) + Click(20, SHOP_X, SHOP_Y) + "screen shop\n";
}

TEST_F(FishShopEndToEndTest, AGoldfishBoughtWithItsIconIsSoldThroughItsMinusAndTheDialog) {
  ASSERT_EQ(RunGame(Driven(ToShop() + Click(10, GOLDFISH_X, GOLDFISH_Y) + "30 close\n")), 0) << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();
  // The two goldfish given on the first visit, and the one bought.
  EXPECT_EQ(Stored("1 goldfish amount"), "3");
  EXPECT_EQ(Stored("Money"), "80");

  // The dialog stands long before its "Sell" is clicked.
  ASSERT_EQ(RunGame(Driven(ToShop() + Click(10, MINUS_X, MINUS_Y) + Click(40, SELL_X, SELL_Y) + "60 close\n")), 0)
      << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();
  EXPECT_EQ(Stored("1 goldfish amount"), "2");
  // The Fish bar still counts the fish given on the first visit: 20 and 12 for the two goldfish, 45 for
  // the zebrafish and 60 for the hippocampus.
  EXPECT_EQ(Stored("1 Fish level"), "137");
  // A second hundred was earned on the way; the sale paid half the price.
  EXPECT_EQ(Stored("Money"), "190");
}

}  // namespace
