// End-to-end runs of the main menu: its decorative tank shows the player's fish kinds and the next scene each visit.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "AquariumPictures.h"
#include "GameRunFixture.h"
#include "SampleTank.h"
#include "SamplePictures.h"
#include "ShopPictures.h"
#include "core/XmlElement.h"

namespace {

using gamerun::CloseAt;
using gamerun::Frame;

// The first column of the menu tank's water, where its fish may show; the buttons stand left of it.
constexpr int TANK_LEFT = 230;

// A pixel of the goldfish's colour.
bool IsGoldfish(const std::vector<int>& pixel) {
  return gamerun::Near(pixel, gamerun::Rgb(samples::GOLDFISH_COLOR), 24);
}

class MainMenuEndToEndTest : public gamerun::GameRunTest {
 protected:
  // A player who owns three goldfish in tank 1, whose own tank holds one goldfish, and who last saw the menu's scene 3.
  void SeedPlayer() {
    SeedDataFolder(false);
    const std::string tank = gamerun::TankOfFish({"goldfish"});
    ASSERT_FALSE(tank.empty());
    std::string storage = Storage();
    ASSERT_TRUE(gamerun::AddPlayer(storage, "Player"));
    ASSERT_TRUE(gamerun::SetStoredVariable(storage, "Player", "1 goldfish amount", "int", "3"));
    ASSERT_TRUE(gamerun::SetStoredVariable(storage, "Player", "Menu scene", "string", "3"));
    ASSERT_TRUE(gamerun::SetStoredXml(storage, "Player", "1 Aquarium bottom", tank));
    WriteStorage(storage);
  }

  // A player who has been to his aquarium (its tank stands empty) with the given "int" variables, name
  // and value, in their order.
  void SeedVisitedPlayer(const std::vector<std::pair<std::string, std::string>>& amounts) {
    SeedDataFolder(false);
    std::string storage = Storage();
    ASSERT_TRUE(gamerun::AddPlayer(storage, "Player"));
    for (const auto& amount : amounts) {
      ASSERT_TRUE(gamerun::SetStoredVariable(storage, "Player", amount.first, "int", amount.second));
    }
    ASSERT_TRUE(gamerun::SetStoredXml(storage, "Player", "1 Aquarium bottom", "<ZOrderControlState/>"));
    WriteStorage(storage);
  }

  // Starts the game on its main menu, keeps its frame 250 as "menu" and quits.
  void VisitMainMenu() {
    const std::string drive = gamerun::TO_THE_MAIN_MENU + CaptureAt(250, "menu") + CloseAt(251);
    ASSERT_EQ(RunGame(Driven(drive)), 0) << Log();
    EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();
    EXPECT_EQ(Log().find("Assertion"), std::string::npos) << Log();
  }

  // The active player's variable as "Storage.xml" holds it after the run: its value, or for an XML
  // variable the kinds of its fish, one "templateId" after another; "(missing)" when he has none, and
  // "(unreadable)" when the file does not read.
  std::string Stored(const std::string& name) {
    std::string text = "(missing)";
    const auto read = [&](WeakObjectSmartPointer<XmlElement> variable) {
      if (variable->GetStringAttribute("name") != name) {
        return;
      }
      if (variable->GetStringAttribute("type") != "xml") {
        text = variable->GetStringAttribute("value");
        return;
      }
      text.clear();
      for (WeakObjectSmartPointer<XmlElement> item = variable->GetFirstChildElement()->GetFirstChildElement();
           item != NULL; item = item->GetNextElement()) {
        text += item->GetName() == "FishControl"
                    ? item->GetFirstChildElement("fishInfo")->GetStringAttribute("templateId") + " "
                    : item->GetName() + " ";
      }
    };
    return gamerun::EachStoredVariable(Storage(), gamerun::ACTIVE_PLAYER, read) ? text : "(unreadable)";
  }

  static int Count(const std::string& text, const std::string& word) {
    int count = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
      ++count;
    }
    return count;
  }
};

TEST_F(MainMenuEndToEndTest, TheDecorativeTankShowsThePlayersFishAndTheNextSceneOnEveryVisit) {
  SeedPlayer();
  const std::string playerTank = Stored("1 Aquarium bottom");
  ASSERT_EQ(playerTank, "goldfish ");

  // The scene shown, the number stored for the next visit (3 wraps round to 1, then 1 goes on to 2), and
  // the fish the menu's tank keeps (the scene's plants stand still and are never stored): goldfish, the
  // kind the player owns, between 1 and 4 of them as the seeded generator draws them, and one zebrafish,
  // the first fill-in kind he lacks.
  const struct {
    const char* next;
    bool crystal;  // scene 3 has a crystal, scene 1 none
    const char* menuTank;
  } visits[] = {{"1", true, "zebrafish goldfish goldfish "}, {"2", false, "zebrafish goldfish goldfish "}};
  for (const auto& visit : visits) {
    const std::string scene = visit.next;
    VisitMainMenu();
    EXPECT_EQ(Stored("Menu scene"), scene);
    EXPECT_EQ(Stored("Menu Aquarium bottom"), visit.menuTank) << scene;
    // The player's own tank is left as it was.
    EXPECT_EQ(Stored("1 Aquarium bottom"), playerTank);

    // The goldfish swim inside the menu tank's box: in the kept frame each stored one shows there as a
    // patch of its colour of its own (none swims far enough back for the fog to darken it), and none shows
    // left of it.
    const Frame frame = Capture("menu");
    ASSERT_FALSE(frame.rgb.empty());
    // Between the menu's title and the floor, touching pixels (diagonals too) making one patch.
    const std::vector<int> inTank = gamerun::Patches(frame, TANK_LEFT, 100, 799, 470, IsGoldfish);
    const std::vector<int> leftOfTank = gamerun::Patches(frame, 0, 100, TANK_LEFT - 1, 470, IsGoldfish);
    EXPECT_GT(std::accumulate(inTank.begin(), inTank.end(), 0), 20) << scene;
    EXPECT_EQ(static_cast<int>(inTank.size()), Count(visit.menuTank, "goldfish ")) << scene;
    EXPECT_EQ(std::accumulate(leftOfTank.begin(), leftOfTank.end(), 0), 0) << scene;
    // The scene's plants stand on the floor: seaweed in both scenes, a crystal only in the third.
    int seaweed = 0, crystal = 0;
    for (int row = gamerun::WindowRow(200); row <= gamerun::WindowRow(20); ++row) {
      for (int column = TANK_LEFT; column < 800; ++column) {
        seaweed += gamerun::Near(frame.At(column, row), gamerun::Rgb(samples::SEAWEED_COLOR), 24) ? 1 : 0;
        crystal += gamerun::Near(frame.At(column, row), gamerun::Rgb(samples::CRYSTAL_COLOR), 24) ? 1 : 0;
      }
    }
    EXPECT_GT(seaweed, 100) << scene;
    EXPECT_EQ(crystal > 100, visit.crystal) << scene << " " << crystal;
  }
}

TEST_F(MainMenuEndToEndTest, FishBoughtInTheShopSwimInTheMenusTankAfterTheNextStart) {
  // A player with 200 to spend buys two sea horses with their icon, the fish page's third, in the shop
  // (x 380, y 70 on the aquarium screen); the close saves them.
  SeedVisitedPlayer({{"Money", "200"}});
  const std::string drive =
      gamerun::TO_THE_MAIN_MENU + gamerun::ClickMainMenuButton(1, gamerun::AQUARIUM_Y) +
      gamerun::ScreenShown("aquarium") + gamerun::Click(20, gamerun::AQUARIUM_SHOP_X, gamerun::AQUARIUM_SHOP_Y) +
      gamerun::ScreenShown("shop") + gamerun::Click(20, gamerun::shop::SEA_HORSE_X, gamerun::shop::SEA_HORSE_Y) +
      gamerun::Click(40, gamerun::shop::SEA_HORSE_X, gamerun::shop::SEA_HORSE_Y) + CloseAt(80);
  ASSERT_EQ(RunGame(Driven(drive)), 0) << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();
  EXPECT_EQ(Stored("Money"), "80");
  EXPECT_EQ(Stored("1 hippocampus amount"), "2");

  // The next start's menu: the sea horses the player owns, one or two as the generator draws them, and
  // the goldfish that fill in the second kind.
  VisitMainMenu();
  const std::string menuTank = Stored("Menu Aquarium bottom");
  EXPECT_GE(Count(menuTank, "hippocampus "), 1) << menuTank;
  EXPECT_GE(Count(menuTank, "goldfish "), 1) << menuTank;
  EXPECT_EQ(Count(menuTank, "zebrafish "), 0) << menuTank;
}

TEST_F(MainMenuEndToEndTest, FishCountedUnderTheOlderNamesAreMovedToTheirTanksOnce) {
  // Tank 1's fish counted as an older save counts them, "<kind> amount": two sea horses, and one goldfish
  // beside two already counted as "1 goldfish amount".
  SeedVisitedPlayer({{"hippocampus amount", "2"}, {"goldfish amount", "1"}, {"1 goldfish amount", "2"}});
  // Twice: the first start moves the counts, the second finds nothing more to move.
  for (int start = 1; start <= 2; ++start) {
    VisitMainMenu();
    EXPECT_EQ(Stored("1 hippocampus amount"), "2") << start;
    EXPECT_EQ(Stored("1 goldfish amount"), "3") << start;
    EXPECT_EQ(Stored("hippocampus amount"), "(missing)") << start;
    EXPECT_EQ(Stored("goldfish amount"), "(missing)") << start;
    // The menu's tank shows the two kinds the player owns, the sea horses no fill-in kind would bring.
    const std::string menuTank = Stored("Menu Aquarium bottom");
    EXPECT_GE(Count(menuTank, "hippocampus "), 1) << menuTank;
    EXPECT_GE(Count(menuTank, "goldfish "), 1) << menuTank;
    EXPECT_EQ(Count(menuTank, "zebrafish "), 0) << menuTank;
  }
}

TEST_F(MainMenuEndToEndTest, EachButtonLeadsToItsScreen) {
  // A button's lower-left corner, the screen it leads to, whose coming the run waits for, and what shows
  // that the screen came: a variable that only that screen writes, or the players screen's dialog, slid in
  // from the bottom: the list of players with the active player's row selected, or the options, with their
  // texts and no such row.
  const struct {
    const char* button;
    int y;
    const char* screen;
    const char* variable;
    bool selectedRow;
  } rows[] = {{"Match three", gamerun::MATCH_THREE_Y, "match3", "Game field", false},
              {"Aquarium", gamerun::AQUARIUM_Y, "aquarium", "1 Fish percent", false},
              {"Players", gamerun::PLAYERS_Y, "players", nullptr, true},
              {"Options", gamerun::OPTIONS_Y, "players", nullptr, false}};
  for (const auto& row : rows) {
    SeedPlayer();
    // A dialog has long slid in three seconds after its screen came.
    const std::string drive = gamerun::TO_THE_MAIN_MENU + gamerun::ClickMainMenuButton(1, row.y) +
                              gamerun::ScreenShown(row.screen) + CaptureAt(3 * gamerun::FRAMES_PER_SECOND, "after") +
                              CloseAt(3 * gamerun::FRAMES_PER_SECOND + 1);
    ASSERT_EQ(RunGame(Driven(drive)), 0) << row.button << Log();
    EXPECT_EQ(Log().find("ERROR"), std::string::npos) << row.button << Log();
    if (row.variable != nullptr) {
      EXPECT_NE(Stored(row.variable), "(missing)") << row.button;
      continue;
    }
    Frame frame = Capture("after");
    ASSERT_FALSE(frame.rgb.empty());
    // Below the screen's title, right of its own buttons.
    int selected = 0, white = 0;
    for (int y = 90; y < 600; ++y) {
      for (int x = 200; x < 800; ++x) {
        selected += gamerun::Near(frame.At(x, y), gamerun::Rgb(samples::LIST_ITEM_SELECTED_COLOR), 8) ? 1 : 0;
        white += gamerun::Near(frame.At(x, y), {255, 255, 255}, 8) ? 1 : 0;
      }
    }
    EXPECT_EQ(selected > 100, row.selectedRow) << row.button << " " << selected;
    EXPECT_GT(white, 1000) << row.button;
  }
}

}  // namespace
