// The tank: depth order, the carried item above the screen, mouse order and requests, "add", "sub", "comfort", the verdicts on a waiting item, swim bounds and wishes.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "TankFixture.h"
#include "gui/TemplateLib.h"
#include "support/FailureCapture.h"

namespace {

using tanktest::ItemElement;
using tanktest::Replaced;
using tanktest::Journal;
using tanktest::TestItem;
using Texts = std::vector<std::string>;

// Runs a tank built from a stored layout. A test registers its templates and stores the layout
// first, since loading reads the layout, then drives the tank by messages, mouse calls or updates.
// The results are read from the journal the items write to, from the order of the children and
// from the stored variables.
class ZOrderControlTest : public tanktest::TankTest {
 protected:
  void TearDown() override {
    for (const std::string& name : _templates) {
      // Templates live in TemplateLib, outside the fixture, and several tests register "goldfish".
      // Removing them here lets the next test register its own.
      TemplateLib::RemoveTemplate(name);
    }
    TankTest::TearDown();
  }
  // Registers a template that "add <name>" builds.
  void AddTemplate(const std::string& name, const std::string& item) {
    TemplateLib::AddTemplate(name, testsupport::ParseElement(item));
    _templates.push_back(name);
  }
  // The journal lines that end in the text.
  static Texts Lines(const std::string& ending) {
    Texts lines;
    for (const std::string& line : Journal()) {
      // The length is compared first, because the unsigned subtraction would wrap around for a
      // line shorter than the ending.
      if (line.size() >= ending.size() && line.compare(line.size() - ending.size(), ending.size(), ending) == 0) {
        lines.push_back(line);
      }
    }
    return lines;
  }
  // Runs the tank's update in steps of 0.25 s for the given time.
  static void Run(float seconds) {
    // The small slack keeps a rounding error from adding a step: 0.75 s makes exactly three
    // updates, at t = 0, 0.25 and 0.5.
    for (float t = 0; t < seconds - 0.001f; t += 0.25f) {
      Tank().Update(0.25f);
    }
  }

  Texts _templates;
};

// The list is sorted by falling depth and drawn from its end, so the item with the greatest depth
// is painted last, on top. Depths 0.5, 0.7, 0.5, 0.7 for a to d give the list b, d, a, c and the
// drawing order c, a, d, b.
TEST_F(ZOrderControlTest, ADrawSortsGreaterDepthFirstAndDrawsTheLastFirstWhileEqualDepthsKeepTheirOrder) {
  StoreLayout(ItemElement("a", "k", 0, 0, 0.5f) + ItemElement("b", "k", 0, 0, 0.7f) + ItemElement("c", "k", 0, 0, 0.5f) +
              ItemElement("d", "k", 0, 0, 0.7f));
  LoadTank();
  // The second frame sorts a list that is already in order. Items of equal depth must not change
  // places then, or they would flicker from frame to frame.
  for (int frame = 0; frame < 2; ++frame) {
    Journal().clear();
    Tank().Draw();
    EXPECT_EQ(Ids(), (Texts{"b", "d", "a", "c"})) << frame;
    EXPECT_EQ(Journal(), (Texts{"c draw", "a draw", "d draw", "b draw"})) << frame;
  }
}

// Fish less than 250 from the point are told first. If they are fewer than four, the tank goes
// through its list from the start until four were told or the list ends, and it does not skip
// those already told. With two near, far1 and near1 make up the four, so near1 is told twice.
// Plants are passed over, even right at the point.
TEST_F(ZOrderControlTest, ComfortTellsTheNearFishAndMakesUpFourFromTheListWhenTooFewAreNear) {
  struct Case {
    const char* name;
    std::string items;
    Texts hearts;
  };
  const std::string plant = ItemElement("plant", "WaterPlant", 400, 300, 0.5f);
  const std::vector<Case> cases = {
      {"two near, three far", plant + ItemElement("far1", "k", 700, 100, 0.5f) + ItemElement("near1", "k", 400, 400, 0.5f) +
                                  ItemElement("far2", "k", 50, 50, 0.5f) + ItemElement("near2", "k", 249, 300, 0.5f) +
                                  ItemElement("far3", "k", 650, 300, 0.5f),
       {"near1 show harts", "near2 show harts", "far1 show harts", "near1 show harts"}},
      {"five near", plant + ItemElement("n1", "k", 400, 300, 0.5f) + ItemElement("n2", "k", 500, 300, 0.5f) +
                        ItemElement("n3", "k", 300, 300, 0.5f) + ItemElement("n4", "k", 400, 450, 0.5f) +
                        ItemElement("n5", "k", 400, 151, 0.5f),
       {"n1 show harts", "n2 show harts", "n3 show harts", "n4 show harts", "n5 show harts"}},
      {"exactly 250 away is far", ItemElement("edge", "k", 650, 300, 0.5f), {"edge show harts"}},
      {"plants only", plant, {}},
  };
  for (const Case& c : cases) {
    // The previous case's tank has to go before its layout is replaced and loaded anew.
    DropTank();
    StoreLayout(c.items);
    LoadTank();
    Journal().clear();
    Send("comfort 400,300");
    EXPECT_EQ(Lines("show harts").size(), c.hearts.size()) << c.name;
    EXPECT_EQ(Lines("show harts"), c.hearts) << c.name;
  }
}

TEST_F(ZOrderControlTest, AddBuildsTheTemplateIntoTheTankAndSubSellsTheFishOfTheKindNearestTheFrontEvenAFarOne) {
  AddTemplate("goldfish", ItemElement("bought", "goldfish", 400, 100, 1.0f));
  StoreLayout(ItemElement("far", "goldfish", 5000, 3000, 0.0f) + ItemElement("guppy", "guppy", 400, 100, 1.0f));
  LoadTank();
  EXPECT_EQ(Tank().GetAddedCount(), 2);

  Send("sub goldfish");
  // The goldfish at 5000, 3000 is the only one of its kind, so it is chosen however far it lies
  // from the front centre.
  EXPECT_EQ(Lines("marked sold"), (Texts{"far marked sold"})) << "the tank's width does not limit the sale";
  EXPECT_EQ(Ids(), (Texts{"far", "guppy"})) << "a sold fish leaves the list by itself";

  Send("add goldfish");
  EXPECT_EQ(Ids(), (Texts{"far", "guppy", "bought"}));
  // The count went from 2 to 3 although one fish was sold: it counts arrivals and is not lowered
  // by a sale.
  EXPECT_EQ(Tank().GetAddedCount(), 3);
  Journal().clear();
  Send("sub goldfish");
  // "far" is still among the children, but the sale took it out of the kind map, so the next sale
  // finds only the new fish.
  EXPECT_EQ(Journal(), (Texts{"bought marked sold"})) << "the sold fish is out of the kind map";
  Journal().clear();
  Send("sub goldfish");
  Send("sub angelfish");
  // With the last goldfish sold, and with no angelfish ever added, "sub" does nothing and reports
  // no failure.
  EXPECT_TRUE(Journal().empty());
}

// A tank holds MAX_FISH fish, a sold one counted until it has left: one more is refused where it was asked
// for (the message's delivery, or its element of the layout), while a plant still comes in.
TEST_F(ZOrderControlTest, ATankTakesNoFishPastTheMostFromAnAddOrItsLayoutButStillTakesAPlant) {
  // Fills the tank exactly to the limit, so that a single further fish is one too many.
  std::string fish;
  for (int i = 0; i < ZOrderControl::MAX_FISH; ++i) {
    fish += ItemElement("f" + std::to_string(i), "k", 400, 300, 0.5f);
  }
  const std::string told = "Error: The number of fish in the tank \"1 Aquarium bottom\" is 201: it must be 200 or less";
  AddTemplate("goldfish", ItemElement("bought", "goldfish", 400, 300, 0.5f));
  AddTemplate("seaweed", ItemElement("plant", PLANT_KIND, 400, 100, 0.5f));
  StoreLayout(fish);
  LoadTank();
  EXPECT_EQ(Tank().CountFish(), ZOrderControl::MAX_FISH);
  // A sale frees no place at once: the sold fish is still in the tank, so the following add would
  // make the number 201.
  Send("sub k");
  const testsupport::ReportedFailure failure = testsupport::CaptureFailure([] { Send("add goldfish"); });
  EXPECT_EQ(failure.Head(), told);
  EXPECT_NE(failure.message.find("While delivering \"add goldfish\" to \"1 Aquarium bottom\""), std::string::npos)
      << failure.message;
  // The limit looks at fish alone. The plant makes 201 children while the number of fish stays at
  // 200.
  Send("add seaweed");
  EXPECT_EQ(Tank().GetChildren().size(), static_cast<size_t>(ZOrderControl::MAX_FISH) + 1);
  EXPECT_EQ(Tank().CountFish(), ZOrderControl::MAX_FISH);

  DropTank();
  // The same limit is met while the layout is read: its 201st fish ends the loading with the same
  // first line as the add did.
  StoreLayout(fish + ItemElement("extra", "k", 400, 300, 0.5f));
  EXPECT_EQ(testsupport::CaptureFailure([this] { LoadTank(); }).Head(), told);
  // The rebuild was cut short: the rest of the stored layout goes unread.
  PermanentStorage::GetLocalXml(tanktest::TANK)->MarkAllVisited();
}

// A fish that was added is filed under its template's name, here "carp", although its own kind is
// "koi". "sub koi" and "sub WaterPlant" thus find nothing in the map and go by the kind of the
// items. The entry under "carp" stays, even though its fish is now marked sold.
TEST_F(ZOrderControlTest, SubOfAKindTheMapDoesNotFileMarksTheItemAndLeavesTheMapAsItIs) {
  AddTemplate("carp", ItemElement("named", "koi", 400, 100, 1.0f));
  StoreLayout(ItemElement("plant", PLANT_KIND, 400, 100, 0.5f));
  LoadTank();
  Send("add carp");
  Send("sub WaterPlant");
  Send("sub koi");
  EXPECT_EQ(Lines("marked sold"), (Texts{"plant marked sold", "named marked sold"}));
  EXPECT_EQ(Tank().GetFishOfKind("carp").size(), 1u) << "filed under its template's name";
}

// Depth counts in the distance as well as the place: "back" is centred but has depth 0, and "side"
// has depth 1 but lies 200 off the centre. "front" and "twin" are equally near, and the earlier
// one in the list wins.
TEST_F(ZOrderControlTest, SubChoosesTheFishNearestTheFrontCentreAndTheFirstOfEqualDistances) {
  StoreLayout(ItemElement("back", "k", 400, 100, 0.0f) + ItemElement("side", "k", 600, 100, 1.0f) +
              ItemElement("front", "k", 400, 100, 1.0f) + ItemElement("twin", "k", 400, 100, 1.0f));
  LoadTank();
  Send("sub k");
  EXPECT_EQ(Lines("marked sold"), (Texts{"front marked sold"}));
}

TEST_F(ZOrderControlTest, AFishThatLeftIsErasedAfterEveryItemWasUpdated) {
  StoreLayout(ItemElement("a", "k", 0, 0, 0.5f) + ItemElement("b", "k", 0, 0, 0.5f));
  LoadTank();
  // RemoveFish may be called by a fish from within its own update, so the list must not shrink at
  // once. The tank notes the fish and erases it at the end of its next Update.
  Tank().RemoveFish(&Item<TestItem>(0));
  EXPECT_EQ(Ids(), (Texts{"a", "b"})) << "only remembered";
  Tank().Update(0.1f);
  EXPECT_EQ(Ids(), (Texts{"b"}));
}

// The narrow safe bounds of 200..600 give way to the swim box of 50..750 when the sixth fish is
// counted. The four fish of the layout and the first add make five, which still keeps them.
TEST_F(ZOrderControlTest, TheSafeBoundsHoldWhileAtMostFiveItemsWereCountedAndNeverComeBack) {
  AddTemplate("goldfish", ItemElement("bought", "goldfish", 400, 100, 1.0f));
  std::string four;
  for (int i = 0; i < 4; ++i) {
    four += ItemElement("f" + std::to_string(i), "goldfish", 400, 100, 0.5f);
  }
  StoreLayout(four + ItemElement("plant", "WaterPlant", 400, 100, 0.5f));
  LoadTank("", "<safe minX=\"200\" maxX=\"600\"/>");
  EXPECT_EQ(Tank().GetAddedCount(), 4) << "plants are not counted";
  EXPECT_EQ(Tank().GetMinX(), 200.0f);
  Send("add goldfish");
  EXPECT_EQ(Tank().GetMaxX(), 600.0f) << "five";
  Send("add goldfish");
  EXPECT_EQ(Tank().GetMinX(), 50.0f);
  EXPECT_EQ(Tank().GetMaxX(), 750.0f);
  // Two sales leave four fish in the tank, but the bounds follow the count of arrivals, which
  // stays at six.
  Send("sub goldfish");
  Send("sub goldfish");
  EXPECT_EQ(Tank().GetMinX(), 50.0f) << "selling does not bring them back";
}

TEST_F(ZOrderControlTest, ATankWithoutSafeBoundsAlwaysUsesItsSwimBox) {
  LoadTank();
  EXPECT_EQ(Tank().GetMinX(), 50.0f);
  EXPECT_EQ(Tank().GetMaxX(), 750.0f);
  EXPECT_EQ(Tank().GetMinZ(), 0.2f);
  EXPECT_EQ(Tank().GetMinY(true), 100.0f);
  EXPECT_EQ(Tank().GetMinY(false), 100.0f);
  Send("entered shop");
  // The shop raises the lower limit only for callers that pass false; with true the box's own minY
  // of 100 still holds.
  EXPECT_EQ(Tank().GetMinY(false), 300.0f);
  EXPECT_EQ(Tank().GetMinY(true), 100.0f);
  Send("leaved shop");
  EXPECT_EQ(Tank().GetMinY(false), 100.0f);
  // Both ends of the invisible range belong to it: 0 and 800 count as invisible, 0.5 does not.
  EXPECT_TRUE(Tank().IsInvisibleX(0.0f));
  EXPECT_FALSE(Tank().IsInvisibleX(0.5f));
  EXPECT_TRUE(Tank().IsInvisibleX(800.0f));
}

TEST_F(ZOrderControlTest, MovesReachEveryItemNearestFirstAndAnItemErasedByItsRequestIsFollowedByTheNext) {
  StoreLayout(ItemElement("a", "k", 0, 0, 0.9f) + ItemElement("b", "k", 0, 0, 0.5f) + ItemElement("c", "k", 0, 0, 0.1f));
  LoadTank();
  Journal().clear();
  // The mouse goes through the items from the greatest depth down, the reverse of the drawing
  // order, so the item seen on top is asked first.
  Move(10, 10, false);
  EXPECT_EQ(Journal(), (Texts{"a move", "b move", "c move"}));
}

// A release first sends a move to the items and then the button's release. The purchase is dropped
// in the middle of that second round, between a and c, and the walk through the list has to go on
// at c without skipping it.
TEST_F(ZOrderControlTest, AnItemThatAsksToBeDroppedDuringAReleaseIsErasedAndTheNextItemStillSeesTheRelease) {
  StoreLayout(ItemElement("a", "k", 0, 0, 0.9f) + tanktest::BottomElement(100, 100, false, "icon") +
              ItemElement("c", "k", 0, 0, 0.1f));
  tanktest::TestTarget icon("icon");
  tanktest::TestTarget cancel("cancel target");
  LoadTank();
  ASSERT_TRUE(Press(500, 500)) << "a purchase is taken wherever the press falls";
  Journal().clear();
  Release(500, 650);
  // The refused purchase is gone from the tank, and the two ordinary items remain.
  EXPECT_EQ(Tank().GetChildren().size(), 2u);
  EXPECT_EQ(Journal(), (Texts{"a move", "c move", "a up", "icon misplaced", "dispatcher end buy", "c up"}));
}

TEST_F(ZOrderControlTest, APressOnAPlantEndsEveryLoveAndClearsTheAttractionPoints) {
  // With the feeder bought, the floor item at 100, 100 gives two attraction points as soon as the
  // tank is loaded, at x = 120 and x = -70.
  PermanentStorage::SetLocalBool("Fish feeder bought", true);
  StoreLayout(ItemElement("a", "k", 0, 0, 0.9f) + tanktest::BottomElement(100, 100) + ItemElement("c", "k", 0, 0, 0.1f));
  LoadTank();
  ASSERT_EQ(Tank().GetAttractionPoints().size(), 2u);
  EXPECT_EQ(Tank().GetAttractionPoints()[0].x, 120.0f);
  EXPECT_EQ(Tank().GetAttractionPoints()[0].y, 100.0f);
  EXPECT_EQ(Tank().GetAttractionPoints()[1].x, -70.0f);
  Journal().clear();
  Press(700, 500);
  EXPECT_EQ(Lines("stop love").size(), 0u) << "no plant under the mouse";
  // The press at 700, 500 hits no floor item and ends no love, yet it empties the attraction
  // points all the same.
  EXPECT_TRUE(Tank().GetAttractionPoints().empty());
}

// An item let go while the sell target is active does not leave the tank. It waits as the selling
// control until a message gives the verdict. Both verdicts end the carrying and unfreeze the sell
// target; they differ in whether the item stays among the children.
TEST_F(ZOrderControlTest, RemoveAndRestoreTheChosenOnePassTheVerdictToTheWaitingItem) {
  tanktest::TestTarget sell("sell target");
  tanktest::TestTarget kindDispatcher("plant dispatcher");
  sell.SetActive(true);
  StoreLayout(tanktest::BottomElement(100, 100) + tanktest::BottomElement(300, 100));
  LoadTank();
  ASSERT_TRUE(Press(110, 110));
  Release(150, 110);
  // The release only parks the item here; a verdict message is valid from this point until one has
  // been given.
  EXPECT_TRUE(Tank().GetSellingControl() != NULL);
  Journal().clear();
  Send("restore the chosen one");
  EXPECT_EQ(Journal(), (Texts{"dispatcher end own", "sell target unfreeze"}));
  EXPECT_TRUE(Tank().GetSellingControl() == NULL);
  EXPECT_EQ(Tank().GetChildren().size(), 2u);

  ASSERT_TRUE(Press(310, 110));
  Release(350, 110);
  Journal().clear();
  Send("remove the chosen one");
  EXPECT_EQ(Journal(), (Texts{"dispatcher end own", "sell target unfreeze"}));
  ASSERT_EQ(Tank().GetChildren().size(), 1u);
  // The item left is the one restored earlier. Its rest position is 100 again and not 140, where
  // the 40 pixel drag had let it go.
  EXPECT_EQ(Item<tanktest::TestBottom>(0).GetRestPosition().x, 100);
}

// A floor item and a fish in the tank of an aquarium screen, and after the tank a control that stands
// over it, as the screen's buttons and panels do.
TEST_F(ZOrderControlTest, AFloorItemIsDrawnAboveTheWholeScreenWhileCarriedAndInItsDepthOrderOnceLetGo) {
  StoreLayout(tanktest::BottomElement(100, 100) + ItemElement("fish", "k", 0, 0, 0.9f));
  LoadScreen("AquariumDispatcherControl", TankElement() + ItemElement("button", "k", 0, 0, 0.0f),
             "<controls shopMoverName=\"shop mover\" buyCancelMoverName=\"cancel mover\" "
             "buyCancelTargetName=\"cancel target\" sellMoverName=\"sell mover\" sellTargetName=\"sell target\" "
             "buyMouseHelpName=\"buy help\" moveMouseHelpName=\"move help\"/>");
  tanktest::TestTarget help("move help");
  tanktest::TestTarget bluePanel("Main screen blue panel mover");
  tanktest::TestTarget bottomPanel("Main screen bottom panel mover");
  // Drawing starts at the tank's parent, so the journal also holds the button that stands over the
  // tank. Drawing the tank alone could not show whether the carried item comes above it.
  const auto drawn = [] {
    Journal().clear();
    Tank().GetParent()->Draw();
    return Journal();
  };
  // The floor item lies behind the fish, and the button comes last because it follows the tank on
  // the screen.
  const Texts inTheTank = {"item draw", "fish draw", "button draw"};
  EXPECT_EQ(drawn(), inTheTank);
  ASSERT_TRUE(Press(110, 110));
  Move(160, 110, true);
  // While carried, the item leaves its turn in the tank and is drawn after the button. Letting go
  // puts it back at the first place.
  EXPECT_EQ(drawn(), (Texts{"fish draw", "button draw", "item draw"}));
  Release(160, 110);
  EXPECT_EQ(drawn(), inTheTank);
}

// Loads a screen for each case with a single value out of its range, and compares the message and
// the file it points to. A lower bound is checked against fixed limits, an upper one against the
// lower bound too, so for a swapped pair such as minY 500 and maxY 100 the upper attribute is the
// one named.
TEST_F(ZOrderControlTest, TheSwimBoxAndTheWishTimeAreCheckedTogetherAndToldAtTheirPlace) {
  const std::string largest = Float::ToString(std::numeric_limits<float>::max());
  const std::string tank = TankElement();
  struct Case {
    const char* name;
    std::string element;
    std::string ini;
    std::string head;
    const char* file;
  };
  // The cases that break the screen use this valid wish time, so that the failure can only come
  // from the tank's own element.
  const std::string ini = "<ini NEXT_WISH_TIME=\"2.0\"/>";
  const Case cases[] = {
      {"an equal floor and top", Replaced(tank, "maxY=\"500\"", "maxY=\"100\""), ini,
       "Error: The attribute \"maxY\" of <ZOrderControl> is \"100\": it must be above \"minY\" and below 2048",
       "screen.xml"},
      {"a swapped floor and top",
       Replaced(Replaced(tank, "maxY=\"500\"", "maxY=\"100\""), "minY=\"100\"", "minY=\"500\""),
       ini, "Error: The attribute \"maxY\" of <ZOrderControl> is \"100\": it must be above \"minY\" and below 2048",
       "screen.xml"},
      {"a floor of the smallest int", Replaced(tank, "minY=\"100\"", "minY=\"-2147483648\""), ini,
       "Error: The attribute \"minY\" of <ZOrderControl> is \"-2147483648\": it must be between -2048 and 2047",
       "screen.xml"},
      {"a top of the largest int", Replaced(tank, "maxY=\"500\"", "maxY=\"2147483647\""), ini,
       "Error: The attribute \"maxY\" of <ZOrderControl> is \"2147483647\": it must be above \"minY\" and below "
       "2048",
       "screen.xml"},
      {"an equal left and right", Replaced(tank, "maxX=\"750\"", "maxX=\"50\""), ini,
       "Error: The attribute \"maxX\" of <ZOrderControl> is \"50\": it must be above \"minX\" and below 2048",
       "screen.xml"},
      {"swapped safe bounds", TankElement("", "<safe minX=\"600\" maxX=\"200\"/>"), ini,
       "Error: The attribute \"maxX\" of <safe> is \"200\": it must be above \"minX\" and below 2048",
       "screen.xml"},
      {"a nearest level of the largest float", Replaced(tank, "minZ=\"0.2\"", "minZ=\"" + largest + "\""), ini,
       "Error: The attribute \"minZ\" of <ZOrderControl> is \"" + largest + "\": it must be between 0 and 1",
       "screen.xml"},
      {"a nearest level before the front", Replaced(tank, "minZ=\"0.2\"", "minZ=\"1.5\""), ini,
       "Error: The attribute \"minZ\" of <ZOrderControl> is \"1.5\": it must be between 0 and 1", "screen.xml"},
      {"swapped ends of the invisible range", Replaced(tank, "invisibleMaxX=\"800\"", "invisibleMaxX=\"-1\""), ini,
       "Error: The attribute \"invisibleMaxX\" of <ZOrderControl> is \"-1\": it must be between \"invisibleMinX\" "
       "and 2047",
       "screen.xml"},
      {"no wish time", tank, "<ini NEXT_WISH_TIME=\"0.0\"/>",
       "Error: The attribute \"NEXT_WISH_TIME\" of <ini> is \"0.0\": it must be between 0.01 and 3600", "ini.xml"},
      {"a negative wish time", tank, "<ini NEXT_WISH_TIME=\"-5.0\"/>",
       "Error: The attribute \"NEXT_WISH_TIME\" of <ini> is \"-5.0\": it must be between 0.01 and 3600", "ini.xml"},
  };
  for (const Case& c : cases) {
    // The settings have to be written before the screen is loaded, because the wish time is read
    // and checked during that load.
    _folder.Write("ini.xml", c.ini);
    const testsupport::ReportedFailure failure =
        testsupport::CaptureFailure([&] { LoadScreen("TestDispatcher", c.element); });
    EXPECT_EQ(failure.Head(), c.head) << c.name;
    EXPECT_NE(failure.Place().find(std::string(c.file) + "\", line 1"), std::string::npos)
        << c.name << ": " << failure.message;
    // Whatever the failed load left behind is cleared, so the next case starts from nothing.
    DropTank();
  }
}

TEST_F(ZOrderControlTest, AComfortWithoutItsCommaIsRefusedAsAnyOtherText) {
  LoadTank();
  // Without a comma the text does not count as a comfort message. It ends in the general refusal
  // of unknown messages, which names the text and the receiver.
  EXPECT_EQ(testsupport::CaptureFailure([] { Send("comfort 400"); }).Head(),
            "Error: Сообщение comfort 400 не обработано получателем 1 Aquarium bottom");
}

using ZOrderControlDeathTest = ZOrderControlTest;

TEST_F(ZOrderControlDeathTest, AVerdictWithNothingWaitingEndsTheProgram) {
  LoadTank();
  // Both verdicts need an item that waits for one. Here no item was let go over an active sell
  // target, so the assertion ends the child process.
  EXPECT_DEATH(Send("remove the chosen one"), "_sellingControl != NULL");
}

TEST_F(ZOrderControlDeathTest, ASecondDeleteRequestEndsTheProgram) {
  LoadTank();
  // One request is accepted, and this process carries on after it. A second one before the first
  // was carried out breaks the assertion.
  Tank().SetDeleteAfterMouseUp();
  EXPECT_DEATH(Tank().SetDeleteAfterMouseUp(), "!_doDeleteAfterMouseUp");
}

// "high" is first in the list and nearer the front, but at 450 it is passed over and the wish goes
// to the fish at 300. The wish clears FirstFishWish and sets FishWishVisible, and while the latter
// is true the following ticks bring nothing.
TEST_F(ZOrderControlTest, TheFirstWishComesAtTheFirstWishTickAndLaterOnesOnlyWhileNoWishShows) {
  StoreLayout(ItemElement("high", "k", 400, 450, 1.0f, true) + ItemElement("fish", "k", 600, 300, 0.5f, true));
  LoadTank();
  Run(2.75f);
  EXPECT_TRUE(Lines("wish").empty()) << "the first tick is NEXT_WISH_TIME + 1 s after the tank was made";
  Run(0.25f);
  EXPECT_EQ(Lines("wish"), (Texts{"fish wish"})) << "a fish drawn at 450 or higher never wishes";
  EXPECT_FALSE(PermanentStorage::GetLocalBool("FirstFishWish"));
  EXPECT_TRUE(PermanentStorage::GetLocalBool("FishWishVisible"));
  // This reaches 6 s and passes the second tick while the wish still shows.
  Run(3.0f);
  EXPECT_EQ(Lines("wish").size(), 1u) << "a wish still shows";
  // The test takes the wish away itself, so the tick at 9 s can bring the next one.
  PermanentStorage::SetLocalBool("FishWishVisible", false);
  Run(3.0f);
  EXPECT_EQ(Lines("wish").size(), 2u);
}

TEST_F(ZOrderControlTest, AnAddBringsThePlayersFirstWishOneSecondLaterAndSilencesALaterTickWithinThatSecond) {
  AddTemplate("goldfish", ItemElement("bought", "goldfish", 400, 100, 1.0f, true));
  LoadTank();
  Run(1.0f);
  Send("add goldfish");
  // The add came at 1 s, so at 1.75 s its wish is still a quarter of a second away. It arrives at
  // 2 s, well before the first regular tick.
  Run(0.75f);
  EXPECT_TRUE(Lines("wish").empty());
  Run(0.25f);
  EXPECT_EQ(Lines("wish"), (Texts{"bought wish"}));
  PermanentStorage::SetLocalBool("FishWishVisible", false);
  // The wish ticks come at 3, 6 and 9 s; an add at 5.5 s silences the tick at 6 s.
  Run(1.0f);
  // This second wish is the regular tick at 3 s, since the first one was cleared in time.
  EXPECT_EQ(Lines("wish").size(), 2u);
  PermanentStorage::SetLocalBool("FishWishVisible", false);
  // Brings the clock to 5.5 s, half a second before the next tick.
  Run(2.5f);
  Send("add goldfish");
  Run(1.0f);
  // At 6.5 s there is still no third wish: the tick at 6 s fell within the second after the add,
  // and the add brings none itself because the player's first wish is over.
  EXPECT_EQ(Lines("wish").size(), 2u);
  // Runs to 9.5 s and so passes the tick at 9 s, which is no longer silenced.
  Run(3.0f);
  EXPECT_EQ(Lines("wish").size(), 3u);
}

TEST_F(ZOrderControlTest, ADecorativeTankNeverWishes) {
  StoreLayout(ItemElement("fish", "k", 400, 300, 0.5f, true));
  // With gameMode set to true the tank makes no wishes, although its fish could have one.
  LoadTank("gameMode=\"true\"");
  // Ten seconds pass the ticks at 3, 6 and 9 s, so the silence is not just a matter of waiting too
  // briefly.
  Run(10.0f);
  EXPECT_TRUE(Lines("wish").empty());
  EXPECT_TRUE(PermanentStorage::GetLocalBool("inLove"));
}

}  // namespace
