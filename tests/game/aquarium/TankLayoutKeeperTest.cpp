// Each player's tank layout: stored at player changes, commits and the tank's end, and rebuilt strictly.
#include <gtest/gtest.h>

#include "TankFixture.h"
#include "gui/TemplateLib.h"
#include "support/FailureCapture.h"

namespace {

using tanktest::ItemElement;
using tanktest::Journal;
using Texts = std::vector<std::string>;

// Checks how a tank's items are written to and rebuilt from a variable kept separately for each
// player. Tests put a layout or template in place, build the screen with LoadTank, then drive the
// tank through player changes, commits, messages or DropTank. Ids reads the live list while
// StoredIds reads the saved one, and StoredIds looks at whichever player is active at the call, so
// the order of SetActivePlayer and the checks matters.
class TankLayoutKeeperTest : public tanktest::TankTest {
 protected:
  // The ids of the items the active player's stored layout holds.
  static Texts StoredIds() {
    Texts ids;
    WeakObjectSmartPointer<XmlElement> layout = PermanentStorage::GetLocalXml(tanktest::TANK);
    EXPECT_EQ(layout->GetName(), "ZOrderControlState");
    // Ids come out in document order, so comparing them checks the saved order as well as the
    // items.
    for (WeakObjectSmartPointer<XmlElement> item = layout->GetFirstChildElement(); item != NULL;
         item = item->GetNextElement()) {
      ids.push_back(item->GetStringAttribute("id"));
    }
    return ids;
  }
};

TEST_F(TankLayoutKeeperTest, ANewPlayerGetsAnEmptyLayoutStoredAndAnEmptyTank) {
  LoadTank();
  EXPECT_TRUE(Tank().GetChildren().empty());
  EXPECT_TRUE(StoredIds().empty());
  EXPECT_FALSE(PermanentStorage::GetLocalBool("inLove"));
  EXPECT_FALSE(PermanentStorage::GetLocalBool("FishWishVisible"));
}

TEST_F(TankLayoutKeeperTest, EachPlayerKeepsHisOwnItemsAcrossPlayerChangesAndCommits) {
  TemplateLib::AddTemplate("guppy", testsupport::ParseElement(ItemElement("bought", "guppy", 400, 100, 0.5f)));
  StoreLayout(ItemElement("a", "goldfish", 300, 200, 0.5f) + ItemElement("plant", "WaterPlant", 300, 100, 0.3f) +
              ItemElement("b", "goldfish", 500, 200, 0.7f));
  LoadTank();
  EXPECT_EQ(Tank().GetAddedCount(), 2) << "plants are not counted";

  PermanentStorage::SetActivePlayer("Other");
  EXPECT_TRUE(Tank().GetChildren().empty());
  EXPECT_EQ(Tank().GetAddedCount(), 0);
  // Adds the guppy to Other's tank; the switch back to Tester must save it, which the last
  // StoredIds check relies on.
  Send("add guppy");
  // Tester's two goldfish would journal "marked sold" if they were still registered under their
  // kind.
  Send("sub goldfish");
  EXPECT_TRUE(Journal().empty()) << "the kind map holds only this player's fish";

  PermanentStorage::SetActivePlayer("Tester");
  EXPECT_EQ(Ids(), (Texts{"a", "plant", "b"}));
  // Drawing reorders the list from far to near: depths 0.5, 0.3, 0.7 become b (0.7), a (0.5),
  // plant (0.3).
  Tank().Draw();
  PermanentStorage::Commit();
  EXPECT_EQ(Ids(), (Texts{"b", "a", "plant"})) << "saved in the order of the last draw and rebuilt in it";
  EXPECT_EQ(StoredIds(), (Texts{"b", "a", "plant"}));
  // Takes b, now the first goldfish in the list. A sold TestItem saves as a null element, so b is
  // absent from the layout stored next.
  Send("sub goldfish");
  DropTank();
  EXPECT_EQ(StoredIds(), (Texts{"a", "plant"})) << "stored as the tank goes, without the sold fish";
  PermanentStorage::SetActivePlayer("Other");
  EXPECT_EQ(StoredIds(), (Texts{"bought"}));
  TemplateLib::RemoveTemplate("guppy");
}

TEST_F(TankLayoutKeeperTest, ATankThatStoresNothingBuildsItsDefaultLayoutAndNeverWritesTheVariable) {
  LoadTank("useStorage=\"false\"", "<defaultLayout>" + ItemElement("d", "goldfish", 300, 200, 0.5f) + "</defaultLayout>");
  EXPECT_EQ(Ids(), (Texts{"d"}));
  PermanentStorage::SetActivePlayer("Other");
  EXPECT_EQ(Ids(), (Texts{"d"}));
  DropTank();
  // Checked after DropTank, since a tank that uses storage would write its layout at that point.
  EXPECT_FALSE(PermanentStorage::IsLocalNameDefined(tanktest::TANK));
}

TEST_F(TankLayoutKeeperTest, APartOfTheLayoutThatNoItemReadsIsReported) {
  // The stored element has no note child, so the first load succeeds; only the item's own
  // SaveToXml adds one.
  StoreLayout("<TestItem id=\"a\" kind=\"k\" x=\"1.0\" y=\"1.0\" depth=\"0.5\" savesNote=\"true\">"
              "<position x=\"0\" y=\"0\"/></TestItem>");
  LoadTank();
  // A commit keeps the tank as it stands; the stored layout is read again at a player change.
  PermanentStorage::Commit();
  // Setting the same player again still counts as a change: the layout with the note is read back,
  // and the unread note is reported.
  testsupport::ReportedFailure failure = testsupport::CaptureFailure(
      [] { PermanentStorage::SetActivePlayer(PermanentStorage::GetActivePlayerName()); });
  EXPECT_EQ(failure.Head().substr(0, 6), "Error:");
  EXPECT_NE(_folder.Read("not-visited-marked.xml").find("note"), std::string::npos);
}

TEST_F(TankLayoutKeeperTest, AControlOfALayoutOrATemplateThatIsNoTankItemIsToldInWords) {
  const std::string notAnItem = "<TestDispatcher><position x=\"0\" y=\"0\"/><children/></TestDispatcher>";
  const std::string told =
      "Error: <TestDispatcher> may not stand in <ZOrderControlState>, which holds fish and floor items";
  StoreLayout(notAnItem);
  EXPECT_EQ(testsupport::CaptureFailure([this] { LoadTank(); }).Head(), told);
  // The rebuild was cut short: the rest of the stored layout goes unread.
  PermanentStorage::GetLocalXml(tanktest::TANK)->MarkAllVisited();
  StoreLayout("");
  LoadTank();
  TemplateLib::AddTemplate("dispatcher", testsupport::ParseElement(notAnItem));
  // The message names the tank's own element here, because the item comes from a message and not
  // from a stored layout.
  EXPECT_EQ(testsupport::CaptureFailure([] { Send("add dispatcher"); }).Head(),
            "Error: <TestDispatcher> may not stand in <ZOrderControl>, which holds fish and floor items");
  TemplateLib::RemoveTemplate("dispatcher");
  EXPECT_TRUE(Tank().GetChildren().empty());
}

TEST_F(TankLayoutKeeperTest, TheAttractionPointsArePlantFeetInListOrderAndTheFeederLast) {
  PermanentStorage::SetLocalBool("Fish feeder bought", true);
  // The fish between the plants must add no point.
  StoreLayout(ItemElement("p1", "WaterPlant", 300, 150, 0.3f) + ItemElement("fish", "k", 0, 0, 0.5f) +
              ItemElement("p2", "WaterPlant", 500, 120, 0.6f));
  LoadTank();
  const std::vector<AttractionPoint>& points = Tank().GetAttractionPoints();
  ASSERT_EQ(points.size(), 3u);
  // The foot is the middle of the item's width: 300 + 10 / 2 = 305, and likewise 505 for p2. The
  // height is the tank's minY of 100, not the plant's own 150.
  EXPECT_EQ(points[0].x, 305.0f);
  EXPECT_EQ(points[0].y, 100.0f) << "the tank's floor";
  EXPECT_EQ(points[0].depth, 0.3f);
  EXPECT_EQ(points[1].x, 505.0f);
  EXPECT_EQ(points[2].x, -70.0f);
  EXPECT_EQ(points[2].y, 300.0f);
  EXPECT_EQ(points[2].depth, 15.0f);
}

}  // namespace
