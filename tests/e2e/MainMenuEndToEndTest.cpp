// End-to-end runs of the main menu: its decorative tank shows the player's fish kinds and the next scene each visit.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "AquariumPictures.h"
#include "GameRunFixture.h"
#include "SamplePictures.h"
#include "ShopPictures.h"
#include "core/XmlDocumentRead.h"
#include "core/XmlElement.h"

namespace {

using gamerun::Frame;
using gamerun::SKIP_SPLASH;

// The first screen's link "Main menu", the line under "Match three".
const char* const CLICK_TO_MAIN_MENU = "move 400 222\n";

class MainMenuEndToEndTest : public gamerun::GameRunTest {
 protected:
  // A player who owns three goldfish in tank 1, whose own tank holds one goldfish, and who last saw the menu's scene 3.
  void SeedPlayer() {
    SeedDataFolder(false);
    const std::string templates =
        testsupport::ReadWholeFile(gamerun::DATA_FOLDER + "/screens/parts/fish_templates.xml");
    const size_t start = templates.find("<FishControl>", templates.find("templateName=\"goldfish\""));
    const std::string end = "</FishControl>";
    const std::string goldfish = templates.substr(start, templates.find(end, start) + end.size() - start);
    const std::string file = GameFile("Storage.xml");
    std::string storage = testsupport::ReadWholeFile(file);
    storage.insert(storage.find("</Storage>"),
                   "<Player name=\"Player\"><Variable name=\"1 goldfish amount\" type=\"int\" value=\"3\"/>"
                   "<Variable name=\"Menu scene\" type=\"string\" value=\"3\"/>"
                   "<Variable name=\"1 Aquarium bottom\" type=\"xml\"><ZOrderControlState>" +
                       goldfish + "</ZOrderControlState></Variable></Player><ActivePlayer name=\"Player\"/>");
    _home.Write(gamerun::GAME_FOLDER.substr(1) + "Storage.xml", storage);
  }

  // Opens the main menu from the first screen and quits a while later; frame 200 is kept as "menu",
  // frames 150 and 250 as "swim1" and "swim2".
  void VisitMainMenu() {
    const std::string drive = std::string(SKIP_SPLASH) + "40 " + CLICK_TO_MAIN_MENU + "41 down left\n42 up left\n";
    std::map<std::string, std::string> variables = Driven(drive, 260);
    variables["QUENBOR_CAPTURE"] =
        "150:" + _home.File("swim1.ppm") + ",200:" + _home.File("menu.ppm") + ",250:" + _home.File("swim2.ppm");
    ASSERT_EQ(RunGame(variables), 0) << Log();
    EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();
    EXPECT_EQ(Log().find("Assertion"), std::string::npos) << Log();
  }

  // The player's variable as "Storage.xml" holds it after the run: its value, or for an XML variable the
  // kinds of its fish, one "templateId" after another.
  std::string Stored(const std::string& name) {
    ObjectSmartPointer<XmlDocument> storage(new XmlDocumentRead(GameFile("Storage.xml")));
    std::string text = "(missing)";
    WeakObjectSmartPointer<XmlElement> player = storage->GetRoot()->GetFirstChildElement("Player");
    for (WeakObjectSmartPointer<XmlElement> variable = player->GetFirstChildElement("Variable"); variable != NULL;
         variable = variable->GetNextElement("Variable")) {
      if (variable->GetStringAttribute("name") != name) {
        continue;
      }
      if (variable->GetStringAttribute("type") != "xml") {
        text = variable->GetStringAttribute("value");
        continue;
      }
      text.clear();
      for (WeakObjectSmartPointer<XmlElement> item = variable->GetFirstChildElement()->GetFirstChildElement();
           item != NULL; item = item->GetNextElement()) {
        text += item->GetName() == "FishControl"
                    ? item->GetFirstChildElement("fishInfo")->GetStringAttribute("templateId") + " "
                    : item->GetName() + " ";
      }
    }
    storage->GetRoot()->MarkAllVisited();
    return text;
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

  // The scene shown, and the number stored for the next visit: 3 wraps round to 1, then 1 goes on to 2.
  const struct {
    const char* next;
    bool crystal;  // scene 3 has a crystal, scene 1 none
  } visits[] = {{"1", true}, {"2", false}};
  for (const auto& visit : visits) {
    const std::string scene = visit.next;
    VisitMainMenu();
    EXPECT_EQ(Stored("Menu scene"), scene);
    // The menu's tank keeps its fish (the scene's plants stand still and are never stored): 1 to 4 of the
    // goldfish the player owns, with at most one zebrafish, the first fill-in kind he lacks.
    const std::string menuTank = Stored("Menu Aquarium bottom");
    const int goldfish = Count(menuTank, "goldfish ");
    const int zebrafish = Count(menuTank, "zebrafish ");
    EXPECT_TRUE(1 <= goldfish && goldfish <= 4) << menuTank;
    EXPECT_LE(zebrafish, 1) << menuTank;
    EXPECT_EQ(Count(menuTank, " "), goldfish + zebrafish) << menuTank;
    // The player's own tank is left as it was.
    EXPECT_EQ(Stored("1 Aquarium bottom"), playerTank);

    // The goldfish swim inside the menu tank's box: their colour shows there and nowhere left of it in
    // the kept frame. A fish may pass behind a button or turn edge-on, so two more frames are looked at
    // for its colour inside the tank.
    const Frame frame = Capture("menu");
    ASSERT_FALSE(frame.rgb.empty());
    int inTank = 0, leftOfTank = 0;
    auto count = [&](const Frame& swim, bool kept) {
      for (int row = 599 - 470; row <= 599 - 100; ++row) {
        for (int column = 0; column < 800; ++column) {
          if (gamerun::Near(swim.At(column, row), gamerun::Rgb(samples::GOLDFISH_COLOR), 24)) {
            if (column >= 230) {
              ++inTank;
            } else if (kept) {
              ++leftOfTank;
            }
          }
        }
      }
    };
    count(frame, true);
    count(Capture("swim1"), false);
    count(Capture("swim2"), false);
    EXPECT_GT(inTank, 20) << scene;
    EXPECT_EQ(leftOfTank, 0) << scene;
    // The scene's plants stand on the floor: seaweed in both scenes, a crystal only in the third.
    int seaweed = 0, crystal = 0;
    for (int row = 599 - 200; row <= 599 - 20; ++row) {
      for (int column = 230; column < 800; ++column) {
        seaweed += gamerun::Near(frame.At(column, row), gamerun::Rgb(samples::SEAWEED_COLOR), 24) ? 1 : 0;
        crystal += gamerun::Near(frame.At(column, row), gamerun::Rgb(samples::CRYSTAL_COLOR), 24) ? 1 : 0;
      }
    }
    EXPECT_GT(seaweed, 100) << scene;
    EXPECT_EQ(crystal > 100, visit.crystal) << scene << " " << crystal;
  }
}

TEST_F(MainMenuEndToEndTest, EachButtonLeadsToItsScreen) {
  // A button's lower-left corner, and what shows that its screen came: a variable that only that screen
  // writes, or the players screen's dialog, slid in from the bottom: the list of players with the active
  // player's row selected, or the options, with their texts and no such row.
  const struct {
    const char* button;
    int y;
    const char* variable;
    bool selectedRow;
  } rows[] = {{"Match three", 430, "Game field", false},
              {"Aquarium", 330, "1 Fish percent", false},
              {"Players", 230, nullptr, true},
              {"Options", 130, nullptr, false}};
  for (const auto& row : rows) {
    SeedPlayer();
    std::string drive = std::string(SKIP_SPLASH) + "40 " + CLICK_TO_MAIN_MENU + "41 down left\n42 up left\n" +
                        gamerun::ClickMenuButton(100, 40, row.y);
    // Three seconds for a dialog to slide in, whatever the frame rate.
    for (int frame = 110; frame < (row.variable == nullptr ? 170 : 110); ++frame) {
      drive += std::to_string(frame) + " wait 50\n";
    }
    std::map<std::string, std::string> variables = Driven(drive, 400);
    variables["QUENBOR_CAPTURE"] = "390:" + _home.File("after.ppm");
    ASSERT_EQ(RunGame(variables), 0) << row.button << Log();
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
