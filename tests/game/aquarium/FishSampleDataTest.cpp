// The sample game's fish: its resource list and templates build every kind through the tank's "add", and the tank keeps them.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "FishFixture.h"

namespace {

// Puts the sample game's own data files through the code that reads them, so that a template or an
// effect that no longer loads is noticed. The folder made for the test serves as the game's
// working folder, and the fish templates are copied into it before any screen names them. One test
// buys fish into a tank, drops it, loads the same screen again and compares the two; the other
// reads the particle and effect files in the data folder itself.
class FishSampleDataTest : public fishtest::FishTest {
 protected:
  void SetUp() override {
    FishTest::SetUp();
    ASSERT_EQ(::mkdir(_folder.File("screens").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(_folder.File("screens/parts").c_str(), 0755), 0);
    _folder.Write("screens/parts/fish_templates.xml",
                  testsupport::ReadWholeFile(std::string(QUENBOR_SOURCE_DIR) + "/data/screens/parts/fish_templates.xml"));
  }
  static std::vector<std::string> Kinds() {
    std::vector<std::string> kinds;
    for (const ObjectSmartPointer<ZOrderClientControl>& item : Tank().GetChildren()) {
      kinds.push_back(item->GetKindName());
    }
    return kinds;
  }
};

TEST_F(FishSampleDataTest, EveryKindIsBoughtIntoTheTankAndComesBackAfterTheTankWasSavedAndRebuilt) {
  // The screen names the template file with backslashes, while SetUp wrote the copy under
  // screens/parts. Loading the screen brings in the templates that the "add" messages depend on.
  const std::string screen =
      "<ControlContainer><TestDispatcher><position x=\"0\" y=\"0\"/><children>"
      "<ZOrderControl minZ=\"0.3\" minY=\"120\" maxY=\"450\" minX=\"60\" maxX=\"740\" invisibleMinX=\"30\" "
      "invisibleMaxX=\"770\"><position x=\"0\" y=\"0\"/><messageReceiver name=\"1 Aquarium bottom\"/>"
      "<safe minX=\"200\" maxX=\"600\"/></ZOrderControl>"
      "<XmlFileControl><position x=\"0\" y=\"0\"/><file name=\"screens\\parts\\fish_templates.xml\"/></XmlFileControl>"
      "</children></TestDispatcher></ControlContainer>";
  _folder.Write("screen.xml", screen);
  LoadControlTree("screen.xml");
  const std::vector<std::string> kinds = {"goldfish", "zebrafish", "hippocampus"};
  for (const std::string& kind : kinds) {
    Send("add " + kind);
  }
  // Kinds and order must both match, and the test stops here if they don't, because the lines
  // below index the children 0 to 2.
  ASSERT_EQ(kinds, Kinds());
  EXPECT_TRUE(Item<FishControl>(0).GetFollowers().empty());
  EXPECT_EQ(3u, Item<FishControl>(1).GetFollowers().size());
  EXPECT_TRUE(Item<FishControl>(2).IsHippocampus());
  // The fish go with the tank, so their places are kept aside. They are compared exactly later on:
  // a float that lost digits in its saved text would show.
  std::vector<FishPoint> places;
  for (size_t i = 0; i < kinds.size(); ++i) {
    EXPECT_TRUE(Item<FishControl>(i).HasState(FishStates::ENTERING));
    places.push_back(Item<FishControl>(i).GetPos());
  }
  DropTank();
  LoadControlTree("screen.xml");
  ASSERT_EQ(kinds, Kinds());
  for (size_t i = 0; i < kinds.size(); ++i) {
    // The fish were still diving when the tank was dropped, yet they come back landed.
    EXPECT_EQ(FishStates::SWIMMING, Item<FishControl>(i).GetState()) << kinds[i];
    EXPECT_EQ(places[i].x, Item<FishControl>(i).GetPos().x) << kinds[i];
    EXPECT_EQ(places[i].y, Item<FishControl>(i).GetPos().y) << kinds[i];
    EXPECT_EQ(places[i].z, Item<FishControl>(i).GetPos().z) << kinds[i];
  }
  EXPECT_EQ(3u, Item<FishControl>(1).GetFollowers().size());
}

TEST_F(FishSampleDataTest, TheEffectsAFishStartsLoadFromTheSampleFilesWithoutComplaint) {
  // Emptied first, so that an effect found below can only come from these files.
  Core::particleLibrary.Clear();
  // Read from the data folder as the game reads them, the particle pictures beside them.
  ASSERT_EQ(::chdir((std::string(QUENBOR_SOURCE_DIR) + "/data").c_str()), 0);
  testing::internal::CaptureStderr();
  Core::particleLibrary.LoadParticles("particles.xml");
  Core::particleLibrary.LoadEffects("fishEffects.xml");
  std::string boxes = testing::internal::GetCapturedStderr();
  ASSERT_EQ(::chdir(_folder.Path().c_str()), 0);
  EXPECT_EQ("", boxes);
  for (const char* name : {"BubblesFishPath", "FastHearts", "LoveIsEffect"}) {
    // Counted before it is indexed, so that a missing effect stops the test under its own name.
    ASSERT_EQ(1u, Core::particleLibrary.effects.count(name)) << name;
    EXPECT_EQ(1u, Core::particleLibrary.effects[name].systems.size()) << name;
  }
}

}  // namespace
