// End-to-end run of the shop's fish: a goldfish bought with its icon and sold again through its minus and the dialog.
#include <gtest/gtest.h>

#include <string>

#include "GameRunFixture.h"
#include "core/XmlDocumentRead.h"
#include "core/XmlElement.h"

namespace {

class FishShopEndToEndTest : public gamerun::GameRunTest {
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
constexpr int EARN_X = 660, EARN_Y = 470;          // the aquarium's "Earn 100" button
constexpr int SHOP_X = 380, SHOP_Y = 70;           // the aquarium's "Shop" button's middle
// The goldfish's icon (the fish page's first) and its minus, and the sell dialog's "Sell" button, in game
// coordinates.
constexpr int GOLDFISH_X = 676, GOLDFISH_Y = 218;
constexpr int MINUS_X = 710, MINUS_Y = 206;
constexpr int SELL_X = 330, SELL_Y = 260;

std::string Click(int frame, int gameX, int gameY) { return gamerun::ClickAt(frame, gameX, 599 - gameY); }

TEST_F(FishShopEndToEndTest, AGoldfishBoughtWithItsIconIsSoldThroughItsMinusAndTheDialog) {
  const std::string toShop = std::string(gamerun::SKIP_SPLASH) + "40 " + gamerun::CLICK_TO_MENU +
                             "41 down left\n42 up left\n" + gamerun::ClickMenuButton(60, AQUARIUM_X, AQUARIUM_Y) +
                             gamerun::ClickMenuButton(72, EARN_X, EARN_Y) + Click(80, SHOP_X, SHOP_Y);
  ASSERT_EQ(RunGame(Driven(toShop + Click(110, GOLDFISH_X, GOLDFISH_Y) + "130 wait 60\n", 140)), 0) << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();
  EXPECT_EQ(Stored("goldfish amount"), "1");
  EXPECT_EQ(Stored("Money"), "80");

  ASSERT_EQ(RunGame(Driven(toShop + Click(110, MINUS_X, MINUS_Y) + Click(140, SELL_X, SELL_Y) + "160 wait 60\n", 170)),
            0)
      << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();
  EXPECT_EQ(Stored("goldfish amount"), "0");
  // A second hundred was earned on the way; the sale paid half the price.
  EXPECT_EQ(Stored("Money"), "190");
}

}  // namespace
