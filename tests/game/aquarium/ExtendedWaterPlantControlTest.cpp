// Water plants in a tank: their size rule, mirroring by right-click, the "not allowed" sign, the flare's glow and their saved element.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "ShopFixture.h"
#include "app/InputEvents.h"
#include "core/XmlDocument.h"
#include "support/FailureCapture.h"

namespace {

using Texts = std::vector<std::string>;
using tanktest::Replaced;

// The sample pictures: "test_picture" 100 x 60, "shop_stone" 72 x 40 (full height at its left end).
const std::string STONE_LAYER = "<static textureId=\"shop_stone\" x=\"0\" y=\"0\"/>";

// Builds a plant's element as one line of text, without the parts a caller leaves out. The
// shopItem, ground, fog and icon are the same for each plant, so tests vary only the place, the
// layers and the mirroring. With disallowed false there is no <disallowed> child, which makes the
// plant a fixed one.
std::string PlantElement(int x, int y, const std::string& layers, bool canBeMirrored = true, bool mirror = false,
                         bool disallowed = true) {
  return "<ExtendedWaterPlantControl canBeMirrored=\"" + Bool::ToString(canBeMirrored) + "\" mirror=\"" +
         Bool::ToString(mirror) + "\"><position x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
         "\"/><shopItem tankItemId=\"stone\"/><ground groundLine=\"2\"/><fog enabled=\"true\"/>"
         "<icon textureId=\"shop_icon_stone\"/><layers>" +
         layers + "</layers>" + (disallowed ? "<disallowed centerX=\"36\" centerY=\"20\"/>" : "") +
         "</ExtendedWaterPlantControl>";
}

// The tests' path is text to stored layout to tank: LoadPlants builds the tank from the layout,
// Plant picks an item out of it, and Saved turns an item back into text that LoadPlants can take
// again.
class PlantTest : public shoptest::ShopTest {
 protected:
  // The plants stored as the player's layout, in the tank inside the test dispatcher.
  void LoadPlants(const std::string& plants) {
    // The layout has to be stored before the screen is loaded, since the tank reads its plants
    // from storage while it is being built.
    StoreLayout(plants);
    // Dispatcher and tank both stand at (0, 0), so mouse coordinates in the tests are tank
    // coordinates too: the point (136, 100) is 36 to the right of a plant stored at x 100.
    _folder.Write("screen.xml",
                  "<ControlContainer><TestDispatcher><position x=\"0\" y=\"0\"/><children><ZOrderControl minZ=\"0.2\" "
                  "minY=\"100\" maxY=\"500\" minX=\"50\" maxX=\"750\" invisibleMinX=\"0\" invisibleMaxX=\"800\">"
                  "<position x=\"0\" y=\"0\"/><messageReceiver name=\"" + std::string(tanktest::TANK) +
                      "\"/></ZOrderControl></children></TestDispatcher></ControlContainer>");
    LoadControlTree(_folder.File("screen.xml"));
  }
  static ExtendedWaterPlantControl& Plant(size_t index = 0) { return Item<ExtendedWaterPlantControl>(index); }
  // The plant's own saved element as one line of text, or an empty text when SaveToXml gives no
  // element.
  static std::string Saved(ExtendedWaterPlantControl& plant) {
    ObjectSmartPointer<XmlElement> saved = plant.SaveToXml();
    if (saved == NULL) {
      return "";
    }
    // The element is only turned into text, not read attribute by attribute, so its parts are
    // marked as read by hand.
    saved->MarkAllVisited();
    std::string text = XmlNodeToString(WeakObjectSmartPointer<XmlNode>(saved));
    // Line breaks and tabs go, so the text can be compared with an expectation written without any
    // layout.
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\t'; }), text.end());
    return text;
  }
  static void RightClick(int x, int y) {
    Move(x, y, false);
    // A right press is a kind of MouseMoveEvent and travels through the tank's MouseMove, not
    // through MouseDown. The plain move before it puts the mouse over the plant first.
    ObjectSmartPointer<MouseMoveEvent> right(new RightButtonDownEvent(x, y, false));
    Tank().MouseMove(WeakObjectSmartPointer<MouseMoveEvent>(right));
  }
  int NotAllowedPlays() const {
    const Texts played = Played();
    // Only entries equal to this whole text count. The result is a running total, so a test that
    // right-clicks several times compares it after each step.
    return static_cast<int>(std::count(played.begin(), played.end(), "not_allow -101"));
  }
};

struct SizeCase {
  std::string layers;
  int y;  // the floor height, which sets the scale: 1 at 20, 0.5 at 200
  float width;
  float height;
};

// Worked through for the first rows: the rotation gives 100 / 2 + 10 = 60 by 60 / 2 + 4 = 34, and
// at floor height 200 the scale 0.5 makes that 30 by 17. In the third row the offsets give 50 − 60
// = −10 and 30 − 40 = −10, so the stone's 72 by 40 counts instead. A static layer counts its whole
// picture: 100 + 5 = 105.
TEST_F(PlantTest, TheFirstLayerWithAPositiveExtentGivesTheSizeTimesTheScale) {
  const std::string rotation = "<rotation textureId=\"test_picture\" x=\"10\" y=\"4\" pivotX=\"50\" pivotY=\"0\" "
                               "maxShift=\"5.0\" cyclic=\"false\"/>";
  const std::vector<SizeCase> cases = {
      {rotation + STONE_LAYER, 20, 60.0f, 34.0f},  // half the picture plus the offset
      {rotation + STONE_LAYER, 200, 30.0f, 17.0f},
      {"<rotation textureId=\"test_picture\" x=\"-60\" y=\"-40\" pivotX=\"50\" pivotY=\"0\" maxShift=\"5.0\" "
       "cyclic=\"true\"/>" + STONE_LAYER, 20, 72.0f, 40.0f},  // a layer of no extent is passed over
      {"<static textureId=\"test_picture\" x=\"5\" y=\"0\"/>", 20, 105.0f, 60.0f},
  };
  for (const SizeCase& c : cases) {
    LoadPlants(PlantElement(100, c.y, c.layers));
    EXPECT_FLOAT_EQ(Plant().GetWidth(), c.width) << c.layers << " at " << c.y;
    EXPECT_FLOAT_EQ(Plant().GetHeight(), c.height) << c.layers << " at " << c.y;
    // A tank saves its plants as it goes, so the old one is dropped before the next case stores
    // its own layout.
    DropTank();
  }
}

TEST_F(PlantTest, TwoRightClicksBringBackTheOrientationAndAPlantThatMayNotTurnAnswersNotAllowed) {
  LoadPlants(PlantElement(100, 20, STONE_LAYER) + PlantElement(400, 20, STONE_LAYER, false));
  // The plants are told apart by their x, so the test does not depend on the order in which the
  // tank keeps its children.
  ExtendedWaterPlantControl& turning = Plant(0).GetX() == 100 ? Plant(0) : Plant(1);
  ExtendedWaterPlantControl& fixed = Plant(0).GetX() == 100 ? Plant(1) : Plant(0);
  // 136 is 100 + 36, the middle of the 72 wide stone. The middle stays in place when the picture
  // is mirrored, so the same point hits the plant again for the second click.
  RightClick(136, 30);
  EXPECT_TRUE(turning.IsMirrored());
  RightClick(136, 30);
  EXPECT_FALSE(turning.IsMirrored());
  EXPECT_EQ(NotAllowedPlays(), 0);
  RightClick(436, 30);
  EXPECT_FALSE(fixed.IsMirrored());
  EXPECT_EQ(NotAllowedPlays(), 1);
}

// The points are measured from the plant's own corner: 18 and 54 are mirror images in a width of
// 72. Row 28 lies between the low end's 24 (60 per cent of 40) and the full 40, so it tells the
// two ends apart.
TEST_F(PlantTest, AMirroredPlantIsHitWhereItsMirrorImageIsOpaque) {
  LoadPlants(PlantElement(100, 20, STONE_LAYER, true, true));
  // The stone's right end is 60 per cent of its height: mirrored, its left end is the low one.
  EXPECT_FALSE(Plant().HitTest(18, 28));
  EXPECT_TRUE(Plant().HitTest(54, 28));
  // This is 36 across and only 2 above the plant's foot, below even the low end's height, so the
  // click lands on an opaque pixel in either orientation.
  RightClick(136, 22);
  EXPECT_TRUE(Plant().HitTest(18, 28));
  EXPECT_FALSE(Plant().HitTest(54, 28));
}

// The test screen keeps tanktest::KEPT_CLEAR, (600, 0) to (700, 50), clear, as if a button stood there.
TEST_F(PlantTest, TheSignShowsWhileDraggedWhereItCannotStandButNotOverAnActiveBasket) {
  tanktest::TestTarget sell("sell target");
  LoadPlants(PlantElement(100, 100, STONE_LAYER));
  // Taken at its foot, so the floor height follows the mouse row by row.
  ASSERT_TRUE(Press(136, 100));
  // Floor heights 20 and 200 are both still allowed, one row beyond either shows the sign. The
  // kept-clear rectangle leaves out its far edges: row 49 is inside and 50 is not, and x 700 is
  // outside. At x 700 the left half of the plant still overlaps the rectangle, so its full width
  // is not what counts.
  const struct {
    int x, y;
    bool sign;
  } places[] = {{136, 19, true},  {136, 20, false}, {136, 200, false}, {136, 201, true},
                {650, 30, true},  {650, 49, true},  {650, 50, false},  {700, 30, false}};
  for (const auto& place : places) {
    Move(place.x, place.y, true);
    // Guards the table's premise: if the floor height did not equal the mouse's row, the signs
    // below would be checked at other heights than the ones listed.
    ASSERT_EQ(Plant().GetInParentPos().y, place.y);
    EXPECT_EQ(Plant().IsSignShown(), place.sign) << place.x << " " << place.y;
  }
  // The same point (136, 19) showed the sign in the first row, while the basket was inactive, so
  // only the basket's state makes the difference here.
  sell.SetActive(true);
  Move(136, 19, true);
  EXPECT_FALSE(Plant().IsSignShown());
  // The basket is switched off and the plant taken back to its first floor height, where it may
  // stand, so the drag ends as an ordinary drop.
  sell.SetActive(false);
  Release(136, 100);
}

// With a flare life of 1 the glow is 0 at both ends of the life and 1 at its middle, 0.5. Counters
// above the life, such as 1.5 and 2.5, and below zero give 0, not a negative or growing alpha.
TEST_F(PlantTest, AFlareLayerGlowsOncePerFlareAndIsInvisibleBetweenFlares) {
  FlarePosition flare(1.0f, false, 2.0f, 2.0f, 0.5f);
  const std::vector<std::pair<float, float>> cases = {
      {1.5f, 0.0f}, {1.0f, 0.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {-0.2f, 0.0f}, {2.5f, 0.0f}};
  for (const auto& c : cases) {
    // The counter is set directly, so the expected alphas depend neither on time steps nor on the
    // length of a pause.
    flare._flareCounter = c.first;
    EXPECT_NEAR(ExtendedWaterPlantControl::FlareAlpha(flare), c.second, 1e-6) << c.first;
  }
}

TEST_F(PlantTest, TheSavedElementIsReadBackStrictlyAndKeepsTheFlaresRemainingTime) {
  const std::string layers =
      "<mesh textureId=\"shop_seaweed\" x=\"0\" y=\"0\" bottomStaticLine=\"16\" meshWidth=\"3\" meshHeight=\"6\" "
      "maxShift=\"6.0\"/><rotation textureId=\"shop_fan\" x=\"40\" y=\"0\" pivotX=\"40\" pivotY=\"0\" maxShift=\"8.0\" "
      "cyclic=\"false\"/><flare textureId=\"shop_crystal_glow\" x=\"0\" y=\"-12\" flareLife=\"1.5\" flareOnce=\"false\" "
      "minFlarePause=\"2.0\" maxFlarePause=\"4.0\" beforeFirstFlare=\"1.0\"/>" + STONE_LAYER;
  LoadPlants(PlantElement(100, 60, layers, true, true));
  // Takes the first flare's wait from 1.0 to 0.75, the value expected in the saved text. The step
  // ends well before that flare starts, so no pause between 2 and 4 seconds has to be chosen and
  // the text is predictable.
  Step(0.25f);
  const std::string saved = Saved(Plant());
  // The order is that of saving, not of the element read: fog comes before ground here, and a
  // layer's own attributes before its textureId and offsets. The floats go through Float::ToString
  // because that is the form the saved text uses.
  const std::string expected =
      "<ExtendedWaterPlantControl canBeMirrored=\"true\" mirror=\"true\"><position x=\"100\" y=\"60\"/>"
      "<shopItem tankItemId=\"stone\"/><fog enabled=\"true\"/><ground groundLine=\"2\"/>"
      "<icon textureId=\"shop_icon_stone\"/><layers>"
      "<mesh maxShift=\"" + Float::ToString(6.0f) + "\" bottomStaticLine=\"16\" meshWidth=\"3\" meshHeight=\"6\" "
      "textureId=\"shop_seaweed\" x=\"0\" y=\"0\"/>"
      "<rotation maxShift=\"" + Float::ToString(8.0f) + "\" cyclic=\"false\" pivotX=\"40\" pivotY=\"0\" "
      "textureId=\"shop_fan\" x=\"40\" y=\"0\"/>"
      "<flare flareLife=\"" + Float::ToString(1.5f) + "\" flareOnce=\"false\" minFlarePause=\"" + Float::ToString(2.0f) +
      "\" maxFlarePause=\"" + Float::ToString(4.0f) + "\" beforeFirstFlare=\"" + Float::ToString(0.75f) +
      "\" textureId=\"shop_crystal_glow\" x=\"0\" y=\"-12\"/>"
      "<static textureId=\"shop_stone\" x=\"0\" y=\"0\"/></layers><disallowed centerX=\"36\" centerY=\"20\"/>"
      "</ExtendedWaterPlantControl>";
  EXPECT_EQ(saved, expected);
  // Read back as the tank reads a stored layout, which must read every part of it.
  DropTank();
  // No step follows this load, so the remaining 0.75 s is unchanged and saving once more must give
  // exactly the same text.
  LoadPlants(saved);
  EXPECT_EQ(Tank().GetChildren().size(), 1u);
  EXPECT_EQ(Saved(Plant()), saved);
  EXPECT_TRUE(Plant().IsMirrored());
}

TEST_F(PlantTest, AStoredPlantWithAValueItCannotUseIsToldInWords) {
  // The limit of bottomStaticLine is the picture's height, so it is asked of the texture. Both 0
  // and the height are allowed, which makes −1 and height + 1 the nearest values outside.
  const int seaweedHeight = Core::resourceManager.GetTexture("shop_seaweed")->GetRectangle().height;
  const std::string largest = Float::ToString(std::numeric_limits<float>::max());
  const auto mesh = [](const std::string& line, const std::string& shift) {
    return "<mesh textureId=\"shop_seaweed\" x=\"0\" y=\"0\" bottomStaticLine=\"" + line +
           "\" meshWidth=\"3\" meshHeight=\"6\" maxShift=\"" + shift + "\"/>";
  };
  const auto rotation = [](const std::string& pivotX, const std::string& shift) {
    return "<rotation textureId=\"shop_fan\" x=\"40\" y=\"0\" pivotX=\"" + pivotX + "\" pivotY=\"0\" maxShift=\"" +
           shift + "\" cyclic=\"true\"/>";
  };
  // A sway that is in range for both layers (0 to 200 and 0 to 360), used where another attribute
  // is the broken one, so that each row has a single cause of failure.
  const std::string six = Float::ToString(6.0f);
  const struct {
    const char* name;
    std::string plant;
    std::string head;
  } rows[] = {
      {"a sway of the largest float", PlantElement(100, 60, mesh("16", largest)),
       "Error: The attribute \"maxShift\" of <mesh> is \"" + largest + "\": it must be between 0 and 200"},
      {"a still line below the picture", PlantElement(100, 60, mesh("-1", six)),
       "Error: The attribute \"bottomStaticLine\" of <mesh> is \"-1\": it must be between 0 and " +
           std::to_string(seaweedHeight)},
      {"a still line above the picture", PlantElement(100, 60, mesh(std::to_string(seaweedHeight + 1), six)),
       "Error: The attribute \"bottomStaticLine\" of <mesh> is \"" + std::to_string(seaweedHeight + 1) +
           "\": it must be between 0 and " + std::to_string(seaweedHeight)},
      {"a rocking of the largest float", PlantElement(100, 60, rotation("40", largest)),
       "Error: The attribute \"maxShift\" of <rotation> is \"" + largest + "\": it must be between 0 and 360"},
      {"a pivot of the largest int", PlantElement(100, 60, rotation("2147483647", six)),
       "Error: The attribute \"pivotX\" of <rotation> is \"2147483647\": it must be between -2048 and 2047"},
      {"a layer of the smallest int",
       PlantElement(100, 60, "<static textureId=\"shop_stone\" x=\"-2147483648\" y=\"0\"/>"),
       "Error: The attribute \"x\" of <static> is \"-2147483648\": it must be between -2048 and 2047"},
      {"a place far below the tank", PlantElement(100, 5000, STONE_LAYER),
       "Error: The attribute \"y\" of <position> is \"5000\": it must be between -2048 and 2047"},
      {"a ground line of the smallest int",
       Replaced(PlantElement(100, 60, STONE_LAYER), "groundLine=\"2\"", "groundLine=\"-2147483648\""),
       "Error: The attribute \"groundLine\" of <ground> is \"-2147483648\": it must be between -2048 and 2047"},
      {"a sign of the largest int",
       Replaced(PlantElement(100, 60, STONE_LAYER), "centerX=\"36\"", "centerX=\"2147483647\""),
       "Error: The attribute \"centerX\" of <disallowed> is \"2147483647\": it must be between -2048 and 2047"},
      {"a layer of no kind", PlantElement(100, 60, "<pebble textureId=\"shop_stone\" x=\"0\" y=\"0\"/>"),
       "Error: <pebble> may not stand in <layers>, which holds <mesh>, <rotation>, <flare> and <static>"},
  };
  for (const auto& row : rows) {
    const testsupport::ReportedFailure failure = testsupport::CaptureFailure([&] { LoadPlants(row.plant); });
    EXPECT_EQ(failure.Head(), row.head) << row.name;
    // Besides the words of the error, the report must say which element was being read when it
    // came up.
    EXPECT_NE(failure.Place().find("While reading <"), std::string::npos) << row.name << ": " << failure.message;
    // The rebuild was cut short: the rest of the stored layout goes unread.
    PermanentStorage::GetLocalXml(tanktest::TANK)->MarkAllVisited();
    DropTank();
  }
}

TEST_F(PlantTest, APurchaseThatCouldNeverBePlacedIsToldInWords) {
  LoadPlants("");
  std::string fixed = PlantElement(0, 0, STONE_LAYER, true, false, false);
  // The last "</" opens the closing tag of the plant itself, so the new element becomes the
  // plant's last child. The same insertion is used for each purchase in these tests.
  fixed.insert(fixed.rfind("</"), "<createInDragging x=\"500\" y=\"120\" replyTo=\"stone dispatcher\"/>");
  std::string unnamed = PlantElement(0, 0, STONE_LAYER);
  unnamed.insert(unnamed.rfind("</"), "<createInDragging x=\"500\" y=\"120\" replyTo=\"\"/>");
  const struct {
    const char* name;
    std::string plant;
    const char* head;
  } rows[] = {
      {"a fixed plant", fixed,
       "Error: <createInDragging> may not stand in <ExtendedWaterPlantControl>, which holds no <disallowed>: a plant "
       "without it is fixed"},
      {"no icon to report to", unnamed,
       "Error: The attribute \"replyTo\" of <createInDragging> is \"\": it must be the name of the icon the purchase "
       "reports to"},
  };
  for (const auto& row : rows) {
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(row.plant);
    ObjectSmartPointer<Control> built;
    // The plant is built directly as a child of the tank instead of through a stored layout,
    // because <createInDragging> belongs to a purchase, not to a plant the player already owns.
    const testsupport::ReportedFailure failure = testsupport::CaptureFailure(
        [&] { built = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(&Tank()), xe); });
    // The build stops at the error with parts of the element unread, so they are marked here
    // before the element goes.
    xe->MarkAllVisited();
    EXPECT_EQ(failure.Head(), row.head) << row.name;
  }
}

TEST_F(PlantTest, AnOwnedPlantDraggedWhenTheTankSavesIsSavedAtItsRestPositionAndAnUnplacedPurchaseIsNot) {
  tanktest::TestTarget icon("stone dispatcher");
  LoadPlants(PlantElement(100, 100, STONE_LAYER));
  ASSERT_TRUE(Press(136, 100));
  Move(300, 150, true);
  ASSERT_TRUE(Plant().IsInDragging());
  // While held, the plant has followed the mouse to row 150, yet what is saved is the place it
  // rested at before the drag.
  EXPECT_NE(Saved(Plant()).find("<position x=\"100\" y=\"100\"/>"), std::string::npos) << Saved(Plant());
  // A purchase under way beside it.
  std::string bought = PlantElement(0, 0, STONE_LAYER);
  bought.insert(bought.rfind("</"), "<createInDragging x=\"500\" y=\"120\" replyTo=\"stone dispatcher\"/>");
  ObjectSmartPointer<XmlElement> purchase = testsupport::ParseElement(bought);
  // The template has to be known before the message is sent, since "add bought stone" refers to it
  // by name.
  TemplateLib::AddTemplate("bought stone", purchase);
  Send("add bought stone");
  // The purchase is a child of the tank from the start, before it is placed. Leaving it out of the
  // layout is therefore a matter of saving, which the count of one below checks.
  ASSERT_EQ(Tank().GetChildren().size(), 2u);
  // The tank saves as the screen goes, both plants still held.
  DropTank();
  const std::string stored =
      XmlNodeToString(WeakObjectSmartPointer<XmlNode>(PermanentStorage::GetLocalXml(tanktest::TANK)));
  EXPECT_EQ(Occurrences(stored, "<ExtendedWaterPlantControl"), 1u) << stored;
  EXPECT_NE(stored.find("<position x=\"100\" y=\"100\"/>"), std::string::npos) << stored;
  // Templates are shared by the whole process, so this one is taken out again and does not reach
  // later tests.
  TemplateLib::RemoveTemplate("bought stone");
  // One entry for the owned plant's drag and one for the purchase's, and none for an end of
  // either, although the tank went while both were held.
  EXPECT_EQ(tanktest::Journal(), Texts({"dispatcher begin own", "dispatcher begin buy"})) << "nothing reported to the icon";

  // Placed anew, the plant saves its new place.
  LoadPlants(stored.substr(stored.find("<ExtendedWaterPlantControl"),
                           stored.rfind("</ZOrderControlState>") - stored.find("<ExtendedWaterPlantControl")));
  ASSERT_TRUE(Press(136, 100));
  Move(300, 150, true);
  Release(300, 150);
  // The y is the mouse's row, as the plant was taken at its foot. Its width changes with the floor
  // height, so the x is asked of the plant instead of being written as a number.
  EXPECT_NE(Saved(Plant()).find("<position x=\"" + std::to_string(Plant().GetRestPosition().x) + "\" y=\"150\"/>"),
            std::string::npos)
      << Saved(Plant());
}

}  // namespace
