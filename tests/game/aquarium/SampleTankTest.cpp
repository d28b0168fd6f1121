// The sample aquarium's tank and fish kinds from the data folder: fish added through the shop's message
// are saved into "Storage.xml" on disk and come back after the storage is read again, each player his own.
#include <gtest/gtest.h>
#include <unistd.h>

#include "FishFixture.h"
#include "core/XmlDocument.h"

namespace {

using Texts = std::vector<std::string>;

const std::string DATA_FOLDER = std::string(QUENBOR_SOURCE_DIR) + "/data";

class SampleTankTest : public fishtest::FishTest {
 protected:
  void SetUp() override {
    FishTest::SetUp();
    // The sample's own "ini.xml", screen and fish templates; what the test writes stays in its
    // temporary folder.
    ASSERT_EQ(::chdir(DATA_FOLDER.c_str()), 0);
  }
  // The tank and the fish templates of the sample aquarium screen, inside the test dispatcher.
  void LoadSampleTank() {
    const std::string screen = testsupport::ReadWholeFile(DATA_FOLDER + "/screens/aquarium.xml");
    _folder.Write("tank.xml", "<ControlContainer><TestDispatcher><position x=\"0\" y=\"0\"/><children>" +
                                  Element(screen, "ZOrderControl") + Element(screen, "XmlFileControl", "fish_templates") +
                                  "</children></TestDispatcher></ControlContainer>");
    LoadControlTree(_folder.File("tank.xml"));
  }
  // The first element of that name in the text, whole, that holds the inner text.
  static std::string Element(const std::string& text, const std::string& name, const std::string& inner = "") {
    const std::string endTag = "</" + name + ">";
    size_t begin = text.find("<" + name);
    size_t end = text.find(endTag, begin);
    while (begin != std::string::npos && end != std::string::npos && text.substr(begin, end - begin).find(inner) == std::string::npos) {
      begin = text.find("<" + name, end);
      end = text.find(endTag, begin);
    }
    EXPECT_NE(begin, std::string::npos) << name;
    EXPECT_NE(end, std::string::npos) << name;
    return text.substr(begin, end + endTag.size() - begin);
  }
  static Texts Kinds() {
    Texts kinds;
    for (const ObjectSmartPointer<ZOrderClientControl>& item : Tank().GetChildren()) {
      kinds.push_back(item->GetKindName());
    }
    return kinds;
  }
  // The text of the active player's stored layout.
  static std::string StoredLayout() {
    return XmlNodeToString(WeakObjectSmartPointer<XmlNode>(PermanentStorage::GetLocalXml(tanktest::TANK)));
  }
};

TEST_F(SampleTankTest, AddedFishAreSavedToDiskAndRebuiltInTheSameLayoutForEachPlayer) {
  LoadSampleTank();
  EXPECT_EQ(StoredLayout(), "<ZOrderControlState/>") << "a new player's empty layout is stored at once";
  Send("add goldfish");
  Send("add hippocampus");
  PermanentStorage::SetActivePlayer("Other");
  EXPECT_TRUE(Tank().GetChildren().empty());
  Send("add zebrafish");
  PermanentStorage::Commit();
  EXPECT_EQ(Kinds(), (Texts{"zebrafish"})) << "a commit keeps the tank";
  const std::string otherLayout = StoredLayout();
  PermanentStorage::SetActivePlayer("Tester");
  EXPECT_EQ(Kinds(), (Texts{"goldfish", "hippocampus"}));
  PermanentStorage::Commit();
  const std::string testerLayout = StoredLayout();
  EXPECT_NE(testerLayout.find("<FishControl"), std::string::npos);
  DropTank();

  EXPECT_EQ(Occurrences(_folder.Read("Storage.xml"), "<FishControl"), 3u) << "both players' fish on disk, no followers";
  PermanentStorage::Unload();
  FishTrajectory::ClearUsedDepths();
  PermanentStorage::Load();
  LoadSampleTank();
  EXPECT_EQ(Kinds(), (Texts{"goldfish", "hippocampus"}));
  PermanentStorage::Commit();
  EXPECT_EQ(StoredLayout(), testerLayout);
  PermanentStorage::SetActivePlayer("Other");
  EXPECT_EQ(Kinds(), (Texts{"zebrafish"}));
  EXPECT_EQ(StoredLayout(), otherLayout);

  PermanentStorage::CreatePlayer("Newcomer");
  EXPECT_TRUE(Tank().GetChildren().empty());
  EXPECT_EQ(StoredLayout(), "<ZOrderControlState/>");
}

}  // namespace
