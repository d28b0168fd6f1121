// The sample aquarium's tank from the data folder: fish added through the shop's message are saved into
// "Storage.xml" on disk and come back after the storage is read again, for each player his own.
#include <gtest/gtest.h>
#include <unistd.h>

#include "TankFixture.h"
#include "core/XmlDocument.h"
#include "gui/TemplateLib.h"
#include "support/TempFolder.h"

namespace {

using tanktest::ItemElement;
using Texts = std::vector<std::string>;

const std::string DATA_FOLDER = std::string(QUENBOR_SOURCE_DIR) + "/data";

class SampleTankTest : public tanktest::TankTest {
 protected:
  void SetUp() override {
    TankTest::SetUp();
    // The sample's own "ini.xml" and screen; what the test writes stays in its temporary folder.
    ASSERT_EQ(::chdir(DATA_FOLDER.c_str()), 0);
    TemplateLib::AddTemplate("goldfish", testsupport::ParseElement(ItemElement("goldfish", "goldfish", 300, 200, 0.5f)));
    TemplateLib::AddTemplate("guppy", testsupport::ParseElement(ItemElement("guppy", "guppy", 500, 250, 0.7f)));
  }
  void TearDown() override {
    DropTank();
    TemplateLib::RemoveTemplate("guppy");
    TemplateLib::RemoveTemplate("goldfish");
    TankTest::TearDown();
  }
  // The tank element of the sample aquarium screen, inside the test dispatcher.
  void LoadSampleTank() {
    const std::string screen = testsupport::ReadWholeFile(DATA_FOLDER + "/screens/aquarium.xml");
    const size_t begin = screen.find("<ZOrderControl ");
    const std::string endTag = "</ZOrderControl>";
    const size_t end = screen.find(endTag);
    ASSERT_NE(begin, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    _folder.Write("tank.xml", "<ControlContainer><TestDispatcher><position x=\"0\" y=\"0\"/><children>" +
                                  screen.substr(begin, end + endTag.size() - begin) +
                                  "</children></TestDispatcher></ControlContainer>");
    LoadControlTree(_folder.File("tank.xml"));
  }
  // The text of the active player's stored layout.
  static std::string StoredLayout() {
    return XmlNodeToString(WeakObjectSmartPointer<XmlNode>(PermanentStorage::GetLocalXml(tanktest::TANK)));
  }
  // Reads "Storage.xml" again from the disk.
  static void ReloadStorage() {
    PermanentStorage::Unload();
    PermanentStorage::Load();
  }
};

TEST_F(SampleTankTest, AddedFishAreSavedToDiskAndRebuiltInTheSameLayoutForEachPlayer) {
  LoadSampleTank();
  EXPECT_EQ(StoredLayout(), "<ZOrderControlState/>") << "a new player's empty layout is stored at once";
  Send("add goldfish");
  Send("add guppy");
  Tank().Draw();
  PermanentStorage::SetActivePlayer("Other");
  EXPECT_TRUE(Tank().GetChildren().empty());
  Send("add guppy");
  PermanentStorage::Commit();
  const std::string otherLayout = StoredLayout();
  PermanentStorage::SetActivePlayer("Tester");
  EXPECT_EQ(Ids(), (Texts{"guppy", "goldfish"}));
  PermanentStorage::Commit();
  const std::string testerLayout = StoredLayout();
  DropTank();

  const std::string onDisk = _folder.Read("Storage.xml");
  EXPECT_NE(onDisk.find("ZOrderControlState"), std::string::npos);
  ReloadStorage();
  LoadSampleTank();
  EXPECT_EQ(Ids(), (Texts{"guppy", "goldfish"}));
  PermanentStorage::Commit();
  EXPECT_EQ(StoredLayout(), testerLayout);
  PermanentStorage::SetActivePlayer("Other");
  EXPECT_EQ(Ids(), (Texts{"guppy"}));
  EXPECT_EQ(StoredLayout(), otherLayout);

  PermanentStorage::CreatePlayer("Newcomer");
  EXPECT_TRUE(Tank().GetChildren().empty());
  EXPECT_EQ(StoredLayout(), "<ZOrderControlState/>");
}

}  // namespace
