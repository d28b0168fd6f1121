// Tank background filling: the fish kinds chosen from the tables, their counts, the scene rotation and broken data.
#include <gmock/gmock.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/Int.h"
#include "core/Random.h"
#include "game/GameStoredValueRules.h"
#include "game/aquarium/BackGroundDefinition.h"
#include "game/aquarium/ShopContentDefinition.h"
#include "game/aquarium/ZOrderControl.h"
#include "gui/ControlFactory.h"
#include "gui/MessageServer.h"
#include "gui/TemplateLib.h"
#include "storage/PermanentStorage.h"
#include "storage/StoredValueRules.h"
#include "support/DeviceTestSupport.h"
#include "support/FailureCapture.h"
#include "support/ParsedXml.h"
#include "support/TempFolder.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

const char* const LAYOUT = "Menu Aquarium bottom";
const char* const SCENE = "Menu scene";

struct FishEntry {
  std::string id;
  int min, max;
};
using FishList = std::vector<FishEntry>;

class BackGroundTest : public testsupport::StorageFolderTest {
 protected:
  // The definitions are gone by TearDown.
  ~BackGroundTest() noexcept override {}

  void SetUp() override {
    StorageFolderTest::SetUp();
    // Just enough of the shop data for a description to build: every template registers something inert.
    AddTemplate("UtilityDispatcherTemplate",
                "<Template templateName=\"dispatcher [tankId]\"><levels name=\"[utilityMessageReceiver]\" "
                "fish=\"[fishBronzeCupLevel] [fishSilverCupLevel] [fishGoldCupLevel]\" "
                "beauty=\"[beautyBronzeCupLevel] [beautySilverCupLevel] [beautyGoldCupLevel]\" "
                "comfort=\"[comfortBronzeCupLevel] [comfortSilverCupLevel] [comfortGoldCupLevel]\"/></Template>");
    AddTemplate("ScrollBackTemplate", "<back/>");
    AddTemplate(
        "AnyShopTemplate",
        "<shop tank=\"[tankId]\"><comfort checkpoints=\"[comfortScrollCheckpoints]\"><_ComfortScrollBackChildren_/>"
        "<_ComfortScrollIconChildren_/></comfort><beauty checkpoints=\"[beautyScrollCheckpoints]\">"
        "<_BeautyScrollBackChildren_/><_BeautyScrollIconChildren_/></beauty><fish "
        "checkpoints=\"[fishScrollCheckpoints]\"><_FishScrollBackChildren_/><_FishScrollIconChildren_/></fish></shop>");
    // A fish of kind k is the element <fish kind="k"/> of the layout.
    for (const char* kind : {"angel", "barb", "carp", "danio", "eel", "guppy"}) {
      AddTemplate(std::string(kind) + "TemplateCollection",
                  "<base><Template templateName=\"[tankId] " + std::string(kind) +
                      "IconTemplate\"><icon buy=\"[playerBuyCost]\" sell=\"[playerSellCost]\" stars=\"[stars]\" "
                      "utility=\"[utility]\" receiver=\"[utilityMessageReceiver]\"/></Template></base>");
      AddTemplate(std::string(kind) + "ControlTemplate", "<fish kind=\"" + std::string(kind) + "\"/>");
    }
    AddTemplate("BackGround1Template", "<scene>\n\t<plant id=\"fern\"/>\n</scene>");
    AddTemplate("BackGround2Template", "<scene><plant id=\"rock\"/></scene>");
    AddTemplate("BackGround3Template", "<scene>\n\t<plant id=\"crystal\"/>\n\t<plant id=\"reed\"/>\n</scene>");
  }
  void TearDown() override {
    _filler = ObjectSmartPointer<Definition>();
    for (ObjectSmartPointer<Definition>& database : _databases) {
      database = ObjectSmartPointer<Definition>();
    }
    TemplateLib::_allTemplates.clear();
    // A definition holds its scene variable to its own scenes from then on; the next test starts from the
    // game's rules.
    StoredValueRules::Clear();
    RegisterGameStoredValueRules();
    StorageFolderTest::TearDown();
  }

  static void AddTemplate(const std::string& name, const std::string& content) {
    TemplateLib::AddTemplate(name, testsupport::ParseElement(content));
  }

  // The shop descriptions "1 Fish Database" to "3 Fish Database" with these fish tables.
  void Databases(const FishList& first, const FishList& second = {}, const FishList& third = {}) {
    const FishList* lists[] = {&first, &second, &third};
    for (int i = 0; i < 3; ++i) {
      const std::string tank = Int::ToString(i + 1);
      std::string fish;
      for (const FishEntry& entry : *lists[i]) {
        fish += "<fish id=\"" + entry.id + "\" cost=\"10\" minInGameField=\"" + Int::ToString(entry.min) +
                "\" maxInGameField=\"" + Int::ToString(entry.max) + "\"/>";
      }
      _databases[i] = ControlFactory::CreateDefinition(testsupport::ParseElement(
          "<ShopContentDefinition tankId=\"" + tank + "\"><messageReceiver name=\"" + tank + " Fish Database\"/>" +
          Kind("Fish", fish) + Kind("Beauty", "") +
          "<Comfort><cupUtility bronze=\"1\" silver=\"2\" gold=\"3\"/>"
          "<starsPrice _2=\"10\" _3=\"20\" _4=\"30\" _5=\"40\"/></Comfort></ShopContentDefinition>"));
    }
  }
  static std::string Kind(const std::string& name, const std::string& entries) {
    return "<" + name +
           "><cupUtility bronze=\"1\" silver=\"2\" gold=\"3\"/><starsPrice _2=\"10\" _3=\"20\" _4=\"30\" "
           "_5=\"40\"/><sale mul=\"1\" add=\"0\" div=\"2\"/>" +
           entries + "</" + name + ">";
  }

  // Builds the filler from its element's inner text, as a screen file does.
  void Fill(const std::string& inner) {
    _filler = ObjectSmartPointer<Definition>();
    _filler = ControlFactory::CreateDefinition(
        testsupport::ParseElement("<BackGroundDefinition>" + inner + "</BackGroundDefinition>"));
  }
  static std::string Options(int kindMin, int kindMax, const std::string& minimum) {
    return "<variables zOrder=\"" + std::string(LAYOUT) + "\"/><options fishKindMin=\"" + Int::ToString(kindMin) +
           "\" fishKindMax=\"" + Int::ToString(kindMax) + "\"/><minimum " + minimum + "/>";
  }

  // The layout's items: a fish by its kind, a plant by its id.
  static std::vector<std::string> Layout() {
    std::vector<std::string> items;
    WeakObjectSmartPointer<XmlElement> layout = PermanentStorage::GetLocalXml(LAYOUT);
    EXPECT_EQ(layout->GetName(), "ZOrderControlState");
    for (WeakObjectSmartPointer<XmlNode> node = layout->FirstChildUnmarked(); node != NULL;
         node = node->NextNodeUnmarked()) {
      WeakObjectSmartPointer<XmlElement> item = node.DynamicCast<XmlElement>();
      items.push_back(item->GetName() == "fish" ? item->GetStringAttribute("kind") : item->GetStringAttribute("id"));
    }
    return items;
  }
  static std::set<std::string> Kinds(const std::vector<std::string>& items) { return {items.begin(), items.end()}; }

  // How many numbers the generator gave since it was seeded with seed.
  static int DrawsSince(unsigned int seed) {
    const int next = math::RandomNumber();
    math::SeedRandom(seed);
    for (int draws = 0; draws < 1000; ++draws) {
      if (math::RandomNumber() == next) {
        return draws;
      }
    }
    return -1;
  }

  static void Own(int tank, const std::string& kind, int amount) {
    PermanentStorage::SetLocalInt(Int::ToString(tank) + " " + kind + " amount", amount);
  }

  ObjectSmartPointer<Definition> _databases[3];
  ObjectSmartPointer<Definition> _filler;
};

TEST_F(BackGroundTest, APlayerWithoutFishGetsTheFirstFillInKindsUpToTheMinimum) {
  Databases({{"angel", 1, 1}, {"barb", 1, 1}, {"carp", 1, 1}});
  for (unsigned int seed : {1u, 2u, 77u}) {
    math::SeedRandom(seed);
    Fill(Options(2, 4, "fish1=\"carp\" fish2=\"angel\" fish3=\"barb\""));
    EXPECT_THAT(Layout(), ElementsAre("carp", "angel")) << seed;
    // One draw keeps both kinds, one more counts each kind's fish.
    EXPECT_EQ(DrawsSince(seed), 3) << seed;
  }
  // Every table's amounts were asked, and a missing one is stored as 0.
  EXPECT_EQ(PermanentStorage::GetLocalInt("1 barb amount"), 0);
}

TEST_F(BackGroundTest, FiveOwnedKindsWithAtMostFourKeepTwoOrThree) {
  Databases({{"angel", 1, 1}, {"barb", 1, 1}, {"carp", 1, 1}}, {{"danio", 1, 1}}, {{"eel", 1, 1}});
  for (const char* kind : {"angel", "barb", "carp"}) {
    Own(1, kind, 2);
  }
  Own(2, "danio", 1);
  Own(3, "eel", 5);
  const std::set<std::string> owned = {"angel", "barb", "carp", "danio", "eel"};
  std::set<size_t> sizes;
  for (unsigned int seed = 1; seed <= 40; ++seed) {
    math::SeedRandom(seed);
    Fill(Options(2, 4, "fish1=\"guppy\""));
    const std::vector<std::string> items = Layout();
    const std::set<std::string> kinds = Kinds(items);
    EXPECT_EQ(kinds.size(), items.size()) << seed;
    EXPECT_TRUE(kinds.size() == 2 || kinds.size() == 3) << seed;
    for (const std::string& kind : kinds) {
      EXPECT_EQ(owned.count(kind), 1u) << kind;
    }
    sizes.insert(kinds.size());
    // One draw drops the fifth kind, one sets the number kept, one drops each kind beyond it, one counts each kept
    // kind.
    EXPECT_EQ(DrawsSince(seed), 6) << seed;
  }
  EXPECT_EQ(sizes, (std::set<size_t>{2, 3}));
}

TEST_F(BackGroundTest, OnlyWritesOneFishOfThatKindAndLeavesTheTablesAsTheyWere) {
  Databases({{"angel", 1, 1}}, {{"barb", 3, 5}}, {{"barb", 7, 9}});
  Own(1, "angel", 3);
  Fill("<variables zOrder=\"" + std::string(LAYOUT) +
       "\"/><options fishKindMin=\"2\" fishKindMax=\"4\" only=\"barb\"/>");
  EXPECT_THAT(Layout(), ElementsAre("barb"));
  const std::pair<int, int> tables[][1] = {{{1, 1}}, {{3, 5}}, {{7, 9}}};
  const char* kinds[] = {"angel", "barb", "barb"};
  for (int i = 0; i < 3; ++i) {
    const std::map<std::string, std::pair<int, int>> fish =
        _databases[i].DynamicCast<ShopContentDefinition>()->GetAllFish();
    EXPECT_EQ(fish.at(kinds[i]), tables[i][0]) << i;
  }
}

TEST_F(BackGroundTest, AKindOfTwoToTwoFishIsAlwaysWrittenTwice) {
  Databases({{"angel", 2, 2}});
  Own(1, "angel", 1);
  for (unsigned int seed = 1; seed <= 20; ++seed) {
    math::SeedRandom(seed);
    Fill(Options(1, 4, ""));
    EXPECT_THAT(Layout(), ElementsAre("angel", "angel")) << seed;
  }
}

// Kinds of a hundred fish each, of which two to four are kept: the layout stops at the most a tank holds.
TEST_F(BackGroundTest, ManyKindsOfManyFishFillTheLayoutUpToTheMostATankHolds) {
  Databases({{"angel", 100, 100}, {"barb", 100, 100}, {"carp", 100, 100}, {"danio", 100, 100}, {"eel", 100, 100}});
  for (const char* kind : {"angel", "barb", "carp", "danio", "eel"}) {
    Own(1, kind, 1);
  }
  for (unsigned int seed = 1; seed <= 10; ++seed) {
    math::SeedRandom(seed);
    Fill(Options(2, 5, ""));
    EXPECT_EQ(Layout().size(), static_cast<size_t>(ZOrderControl::MAX_FISH)) << seed;
  }
}

TEST_F(BackGroundTest, TheSceneFollowsThePlayersNumberWhichGoesRoundTheScenes) {
  Databases({{"angel", 1, 1}});
  // Whatever the layout held when it was loaded is replaced, unread.
  PermanentStorage::Unload();
  _folder.Write("Storage.xml",
                "<Storage><Globals/><Player name=\"Tester\"><Variable name=\"" + std::string(LAYOUT) +
                    "\" type=\"xml\"><ZOrderControlState><fish kind=\"old\"><state x=\"1\"/></fish>"
                    "</ZOrderControlState></Variable></Player><ActivePlayer name=\"Tester\"/></Storage>");
  PermanentStorage::Load();
  Own(1, "angel", 1);
  const struct {
    const char* scene;
    std::vector<std::string> items;
    const char* next;
  } rows[] = {{"3", {"angel", "crystal", "reed"}, "1"}, {"1", {"angel", "fern"}, "2"}, {"2", {"angel", "rock"}, "3"}};
  for (const auto& row : rows) {
    PermanentStorage::SetLocalString(SCENE, row.scene);
    Fill("<variables zOrder=\"" + std::string(LAYOUT) + "\" order=\"" + SCENE +
         "\" amount=\"3\"/><options fishKindMin=\"1\" fishKindMax=\"1\"/><minimum/>");
    EXPECT_EQ(Layout(), row.items) << row.scene;
    EXPECT_EQ(PermanentStorage::GetLocalString(SCENE), row.next) << row.scene;
  }
}

// A scene number a later start could not use is refused as it is stored: beyond the game's most scenes at
// any time, and beyond the tank's own scenes once a definition of that tank was built.
TEST_F(BackGroundTest, ASceneNumberOutOfTheRotationIsRefusedAsItIsStored) {
  Databases({{"angel", 1, 1}});
  const std::string notAScene = "Error: The value \"Menu scene\" is \"";
  const auto store = [](const char* scene) {
    return testsupport::CaptureFailure([scene] { PermanentStorage::SetLocalString(SCENE, scene); }).Head();
  };
  EXPECT_EQ(store("1001"), notAScene + "1001\": it must be a scene's number from 1 to 1000");
  EXPECT_EQ(store("4"), "");
  PermanentStorage::SetLocalString(SCENE, "1");
  Fill("<variables zOrder=\"" + std::string(LAYOUT) + "\" order=\"" + SCENE +
       "\" amount=\"3\"/><options fishKindMin=\"1\" fishKindMax=\"1\"/><minimum/>");
  EXPECT_EQ(store("4"), notAScene + "4\": it must be a scene's number from 1 to 3");
  EXPECT_EQ(PermanentStorage::GetLocalString(SCENE), "2");
  EXPECT_EQ(store("3"), "");
}

TEST_F(BackGroundTest, AFillInKindThatNoTableHoldsIsSkippedWithALogLine) {
  Databases({{"angel", 1, 1}, {"barb", 1, 1}});
  Fill(Options(2, 4, "fish1=\"ghost\" fish2=\"barb\" fish3=\"angel\""));
  EXPECT_THAT(Layout(), ElementsAre("barb", "angel"));
  EXPECT_THAT(_folder.Read("log.htm"),
              HasSubstr("Background filling skips the fill-in fish kind \"ghost\": no fish table holds it"));
}

TEST_F(BackGroundTest, BrokenDataEndsTheProcess) {
  Databases({{"angel", 1, 1}});
  const std::string zOrder = "<variables zOrder=\"" + std::string(LAYOUT) + "\"";
  const std::string scenes = zOrder + " order=\"" + SCENE + "\" amount=\"3\"/>";
  const std::string oneKind = "<options fishKindMin=\"1\" fishKindMax=\"1\"/><minimum/>";
  const std::string notAScene = "Error: The value \"Menu scene\" is \"";
  const std::string sceneRule = "\": it must be a scene's number from 1 to 3";
  const struct {
    std::string inner, message;
    const char* scene;
  } rows[] = {
      {zOrder + "/><options fishKindMin=\"1\" fishKindMax=\"1\" only=\"ghost\"/>",
       "Error: The attribute \"only\" of <options> is \"ghost\": it must be a fish kind that a fish table holds", "1"},
      {zOrder + "/><options fishKindMin=\"1\" fishKindMax=\"1\"/><minimum fish1=\"angel\"/>", "", "1"},
      {zOrder + " order=\"No scene\" amount=\"3\"/>" + oneKind, "No scene", "1"},
      // The kinds are taken out down to the most, which is never below the fewest nor a negative count.
      {zOrder + "/><options fishKindMin=\"2\" fishKindMax=\"-1\"/><minimum/>",
       "Error: The attribute \"fishKindMax\" of <options> is \"-1\": it must be \"fishKindMin\" or more", "1"},
      {zOrder + "/><options fishKindMin=\"-1\" fishKindMax=\"1\"/><minimum/>",
       "Error: The attribute \"fishKindMin\" of <options> is \"-1\": it must be 0 or more", "1"},
      {zOrder + " order=\"" + SCENE + "\" amount=\"0\"/>" + oneKind,
       "Error: The attribute \"amount\" of <variables> is \"0\": it must be between 1 and 1000", "1"},
      // The player's scene number names the scene's template: one out of the rotation names none.
      {scenes + oneKind, notAScene + "99999" + sceneRule, "99999"},
      {scenes + oneKind, notAScene + "4" + sceneRule, "4"},
      {scenes + oneKind, notAScene + "0" + sceneRule, "0"},
      {scenes + oneKind, notAScene + "-1" + sceneRule, "-1"},
      {scenes + oneKind, notAScene + "abc" + sceneRule, "abc"},
      {scenes + oneKind, notAScene + "01" + sceneRule, "01"},
      {scenes + oneKind, notAScene + sceneRule, ""},
  };
  // The second row has a table kind without its fish template. The scene numbers of the rows are ones that
  // only a save can hold, since a store of one is refused: the rules are left out to put them in place.
  TemplateLib::RemoveTemplate("angelControlTemplate");
  StoredValueRules::Clear();
  for (const auto& row : rows) {
    PermanentStorage::SetLocalString(SCENE, row.scene);
    EXPECT_EXIT(Fill(row.inner), ::testing::ExitedWithCode(1),
                row.message.empty() ? "angelControlTemplate" : row.message)
        << row.inner;
  }
  // A stored scene number is told at its place in the save.
  PermanentStorage::Unload();
  _folder.Write("Storage.xml", "<Storage>\n<Globals/>\n<Player name=\"Tester\">\n<Variable name=\"" +
                                   std::string(SCENE) + "\" type=\"string\" value=\"99999\"/>\n</Player>\n"
                                   "<ActivePlayer name=\"Tester\"/>\n</Storage>");
  PermanentStorage::Load();
  EXPECT_EXIT(Fill("<variables zOrder=\"" + std::string(LAYOUT) + "\" order=\"" + SCENE +
                   "\" amount=\"3\"/><options fishKindMin=\"0\" fishKindMax=\"0\"/><minimum/>"),
              ::testing::ExitedWithCode(1),
              notAScene + "99999" + sceneRule + ".*While reading <Variable> in \".*Storage.xml\", line 4");
}

// The main menu's descriptions serve its filler only; tank 1's fish must be those its shop sells.
TEST(BackGroundSampleDataTest, TheMenusTankOneFishAreThoseOfTheShop) {
  auto fishOfTankOne = [](const std::string& file) {
    ObjectSmartPointer<XmlElement> root = testsupport::ParseElement(
        testsupport::ReadWholeFile(std::string(QUENBOR_SOURCE_DIR) + "/data/screens/parts/" + file));
    std::vector<std::string> fish;
    WeakObjectSmartPointer<XmlElement> children = root->GetFirstChildElement("children");
    for (WeakObjectSmartPointer<XmlElement> shop = children->GetFirstChildElement("ShopContentDefinition");
         shop != NULL; shop = shop->GetNextElement("ShopContentDefinition")) {
      if (shop->GetStringAttribute("tankId") != "1") {
        continue;
      }
      WeakObjectSmartPointer<XmlElement> kind = shop->GetFirstChildElement("Fish");
      for (const char* part : {"cupUtility", "starsPrice", "sale"}) {
        WeakObjectSmartPointer<XmlElement> e = kind->GetFirstChildElement(part);
        std::string text = part;
        for (WeakObjectSmartPointer<XmlAttribute> a = e->GetFirstAttribute(); a != NULL; a = a->GetNextAttribute()) {
          text += " " + a->GetName() + "=" + a->GetValue();
        }
        fish.push_back(text);
      }
      for (WeakObjectSmartPointer<XmlElement> f = kind->GetFirstChildElement("fish"); f != NULL;
           f = f->GetNextElement("fish")) {
        fish.push_back(f->GetStringAttribute("id") + " " + f->GetStringAttribute("cost") + " " +
                       f->GetStringAttribute("minInGameField") + " " + f->GetStringAttribute("maxInGameField"));
      }
    }
    root->MarkAllVisited();
    return fish;
  };
  const std::vector<std::string> menu = fishOfTankOne("fish_databases.xml");
  EXPECT_EQ(menu.size(), 6u);
  EXPECT_EQ(menu, fishOfTankOne("shop_content.xml"));
}

}  // namespace
