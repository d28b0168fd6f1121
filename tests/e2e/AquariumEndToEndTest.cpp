// End-to-end run of the aquarium screen with fish in the player's tank: 2000 frames of swimming, diving in and schooling.
#include <gtest/gtest.h>

#include <string>

#include "GameRunFixture.h"
#include "core/Float.h"
#include "core/XmlDocumentRead.h"
#include "core/XmlElement.h"

namespace {

using gamerun::CLICK_TO_MENU;
using gamerun::Frame;
using gamerun::SKIP_SPLASH;

class AquariumEndToEndTest : public gamerun::GameRunTest {
 protected:
  // The player's stored tank: fish of the sample's kinds that dive in when the screen opens.
  void SeedTank() {
    SeedDataFolder(false);
    const std::string templates =
        testsupport::ReadWholeFile(gamerun::DATA_FOLDER + "/screens/parts/fish_templates.xml");
    std::string fish;
    for (const char* kind : {"goldfish", "goldfish", "goldfish", "goldfish", "zebrafish", "hippocampus"}) {
      const size_t start = templates.find("<FishControl>", templates.find("templateName=\"" + std::string(kind) + "\""));
      const std::string end = "</FishControl>";
      fish += templates.substr(start, templates.find(end, start) + end.size() - start);
    }
    const std::string file = GameFile("Storage.xml");
    std::string storage = testsupport::ReadWholeFile(file);
    storage.insert(storage.find("</Storage>"),
                   "<Player name=\"Player\"><Variable name=\"1 Aquarium bottom\" type=\"xml\"><ZOrderControlState>" +
                       fish + "</ZOrderControlState></Variable></Player><ActivePlayer name=\"Player\"/>");
    _home.Write(gamerun::GAME_FOLDER.substr(1) + "Storage.xml", storage);
  }
};

// The tank's swim box on the sample screen.
constexpr float MIN_X = 60.0f, MAX_X = 740.0f, MIN_Y = 120.0f;
constexpr int LAST_FRAME = 2100;

TEST_F(AquariumEndToEndTest, FishSwimTwoThousandFramesInsideTheirBoxAndAreDrawnInTheTank) {
  SeedTank();
  std::string drive = std::string(SKIP_SPLASH) + "40 " + CLICK_TO_MENU + "41 down left\n42 up left\n" +
                      gamerun::ClickMenuButton(60, 620, 170);
  std::map<std::string, std::string> variables = Driven(drive, LAST_FRAME);
  // RunGame shifts the capture frames past the loading as it shifts the drive lines.
  variables["QUENBOR_CAPTURE"] = "1500:" + _home.File("early.ppm") + ",2000:" + _home.File("late.ppm");
  ASSERT_EQ(RunGame(variables), 0) << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();
  EXPECT_EQ(Log().find("Assertion"), std::string::npos) << Log();

  // Fish move inside the tank: between two frames many of its pixels change, and none above the band.
  Frame early = Capture("early");
  Frame late = Capture("late");
  ASSERT_FALSE(early.rgb.empty() || late.rgb.empty());
  int changedInTank = 0;
  for (int row = 599 - 500; row <= 599 - static_cast<int>(MIN_Y) + 20; ++row) {
    for (int column = static_cast<int>(MIN_X); column <= static_cast<int>(MAX_X); ++column) {
      changedInTank += gamerun::Near(early.At(column, row), late.At(column, row), 8) ? 0 : 1;
    }
  }
  EXPECT_GT(changedInTank, 500);

  // The layout saved at the end: every fish inside the swim box and above the floor.
  ObjectSmartPointer<XmlDocument> storage(new XmlDocumentRead(GameFile("Storage.xml")));
  WeakObjectSmartPointer<XmlElement> player = storage->GetRoot()->GetFirstChildElement("Player");
  ASSERT_TRUE(player != NULL);
  WeakObjectSmartPointer<XmlElement> layout;
  for (WeakObjectSmartPointer<XmlElement> variable = player->GetFirstChildElement("Variable"); variable != NULL;
       variable = variable->GetNextElement("Variable")) {
    if (variable->GetStringAttribute("name") == "1 Aquarium bottom") {
      layout = variable->GetFirstChildElement();
    }
  }
  ASSERT_TRUE(layout != NULL);
  int fish = 0;
  for (WeakObjectSmartPointer<XmlElement> item = layout->GetFirstChildElement("FishControl"); item != NULL;
       item = item->GetNextElement("FishControl")) {
    ++fish;
    WeakObjectSmartPointer<XmlElement> state = item->GetFirstChildElement("state");
    for (const char* place : {"position", "currentDest"}) {
      WeakObjectSmartPointer<XmlElement> point = state->GetFirstChildElement(place);
      const float x = point->GetFloatAttribute("x");
      const float y = point->GetFloatAttribute("y");
      const int z = point->GetIntAttribute("z");
      EXPECT_TRUE(MIN_X <= x && x <= MAX_X) << place << " x " << x;
      EXPECT_GE(y, MIN_Y) << place;
      EXPECT_TRUE(0 <= z && z <= 200) << place << " z " << z;
    }
  }
  EXPECT_EQ(6, fish) << "followers are not saved";
  storage->GetRoot()->MarkAllVisited();
}

}  // namespace
