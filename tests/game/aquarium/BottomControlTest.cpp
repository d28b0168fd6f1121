// Floor items: depth, scale and fog by floor height, the drag protocol with its reports, the glide back and mirroring.
#include <gtest/gtest.h>

#include <memory>

#include "TankFixture.h"

namespace {

using tanktest::BottomElement;
using tanktest::Journal;
using tanktest::TestBottom;
using tanktest::TestTarget;
using Texts = std::vector<std::string>;

class BottomControlTest : public tanktest::TankTest {
 protected:
  // One floor item at (x, y) in the tank, the drop targets registered and inactive.
  TestBottom& LoadItem(int x, int y, bool fog = true, const std::string& replyTo = "") {
    // The layout has to be stored before the tank is loaded, since the item comes from it. A
    // replyTo makes the item a purchase that reports to that receiver; without one it is already
    // owned.
    StoreLayout(BottomElement(x, y, fog, replyTo));
    LoadTank();
    Journal().clear();
    // The item belongs to the tank, so the reference is good until the tank is replaced or removes
    // the item.
    return Item<TestBottom>(0);
  }
  // The level a floor height gives: trunc((200 - y) x 1.1055555) in single precision.
  static float Depth(int level) { return static_cast<float>(level) * 0.005f + 0.0025f; }

  // The targets register under the names that the items send to, and they journal what they get.
  // They start inactive, so a drop counts as a drop on the floor unless a test activates one.
  struct Targets {
    TestTarget icon{"icon"};
    TestTarget cancel{"cancel target"};
    TestTarget sell{"sell target"};
    TestTarget kindDispatcher{"plant dispatcher"};
  };
  void SetUp() override {
    TankTest::SetUp();
    _targets = std::make_unique<Targets>();
  }
  void TearDown() override {
    // The tank goes before the targets, so an item that is torn down can still reach them.
    DropTank();
    _targets.reset();
    TankTest::TearDown();
  }

  std::unique_ptr<Targets> _targets;
};

TEST_F(BottomControlTest, DepthScaleAndFogFollowTheFloorHeight) {
  struct Case {
    int y;
    float depth;
    float scale;
    float fog;
  };
  // The height is held to the band from 20 to 200, so -5 gives the values of 20 and 250 those of
  // 200. For 110 the level is trunc(90 x 1.1055555) = 99, and the scale is 0.5 + 90 / 360 = 0.75.
  // Nearer the front, at small y, the item is larger and the fog thinner.
  const std::vector<Case> cases = {
      {-5, 0.9975f, 1.0f, 0.0f},    {20, 0.9975f, 1.0f, 0.0f},   {21, Depth(197), 0.99722224f, 0.0f},
      {50, Depth(165), 0.9166667f, 0.0f}, {60, Depth(154), 0.8888889f, 0.0f}, {110, Depth(99), 0.75f, 0.112f},
      {120, Depth(88), 0.7222222f, 0.152f}, {199, Depth(1), 0.50277776f, 0.7f}, {200, 0.0025f, 0.5f, 0.7f},
      {250, 0.0025f, 0.5f, 0.7f},
  };
  for (const Case& c : cases) {
    // The old tank is let go before the next one loads, so two tanks are never alive together.
    Core::rootContainer = ObjectSmartPointer<ControlContainer>();
    TestBottom& item = LoadItem(300, c.y);
    EXPECT_EQ(item.GetDepth(), c.depth) << c.y;
    EXPECT_FLOAT_EQ(item.GetScale(), c.scale) << c.y;
    EXPECT_FLOAT_EQ(item.GetFogRate(), c.fog) << c.y;
    Core::rootContainer = ObjectSmartPointer<ControlContainer>();
    // Without fog in its element the item also keeps its full size; the depth still follows the
    // height.
    TestBottom& plain = LoadItem(300, c.y, false);
    EXPECT_EQ(plain.GetDepth(), c.depth) << c.y;
    EXPECT_EQ(plain.GetScale(), 1.0f) << c.y;
    EXPECT_EQ(plain.GetFogRate(), 0.0f) << c.y;
  }
}

TEST_F(BottomControlTest, APurchaseIsPlacedOnTheBandAndMisplacedAndDroppedOffIt) {
  struct Case {
    int y;
    bool placed;
  };
  // Both ends of the band belong to it: 20 and 200 are placed, while 19 and 201, one pixel
  // further, are not.
  for (const Case& c : std::vector<Case>{{20, true}, {200, true}, {19, false}, {201, false}}) {
    Core::rootContainer = ObjectSmartPointer<ControlContainer>();
    LoadItem(100, 100, false, "icon");
    ASSERT_TRUE(Press(700, 500)) << "taken wherever the press falls";
    // Grabbed at (600, 400) of the unscaled picture.
    Move(700, c.y + 400, true);
    Release(700, c.y + 400);
    const Texts expected = c.placed ? Texts{"dispatcher begin buy", "icon placed", "dispatcher end buy"}
                                    : Texts{"dispatcher begin buy", "icon misplaced", "dispatcher end buy"};
    EXPECT_EQ(Journal(), expected) << c.y;
    // A misplaced purchase is taken out of the tank, while a placed one stays and becomes an owned
    // item.
    ASSERT_EQ(Tank().GetChildren().size(), c.placed ? 1u : 0u) << c.y;
    if (c.placed) {
      EXPECT_TRUE(Item<TestBottom>(0).ReplyTo().empty()) << "now owned";
      EXPECT_EQ(Item<TestBottom>(0).GetRestPosition().y, c.y);
    }
  }
}

TEST_F(BottomControlTest, AnOwnedItemMovedThreePixelsReportsItsDragStartOnlyWithItsEnd) {
  TestBottom& item = LoadItem(100, 100, false);
  // The picture starts at x = 100, so 99 is one pixel beside it. Unlike a purchase, an owned item
  // has to be hit.
  EXPECT_FALSE(Press(99, 105)) << "outside the picture";
  ASSERT_TRUE(Press(105, 105));
  // A move of exactly three pixels is still within the tolerance, so nothing is reported yet. The
  // release then sends the start and the end together, and no end is ever without its start.
  Move(108, 105, true);
  EXPECT_TRUE(Journal().empty());
  Release(108, 105);
  EXPECT_EQ(Journal(), (Texts{"dispatcher begin own", "dispatcher end own"}));
  // The short move counts all the same: the item rests at 100 + 3 = 103.
  EXPECT_EQ(item.GetRestPosition().x, 103);

  // The next drag reports a start of its own, at the first move beyond three pixels.
  Journal().clear();
  ASSERT_TRUE(Press(108, 105));
  // Four pixels are past the tolerance, so the start comes with the move, and the release adds
  // just the end.
  Move(112, 105, true);
  EXPECT_EQ(Journal(), (Texts{"dispatcher begin own"}));
  Release(112, 105);
  EXPECT_EQ(Journal(), (Texts{"dispatcher begin own", "dispatcher end own"}));
}

TEST_F(BottomControlTest, AnOwnedItemReleasedOffTheBandGlidesBackAtAThousandPixelsPerSecond) {
  TestBottom& item = LoadItem(100, 100, false);
  ASSERT_TRUE(Press(105, 105));
  // The item was grabbed 5 pixels below its top, so it now stands at 206 - 5 = 201, one pixel off
  // the band.
  Move(105, 206, true);
  Release(105, 206);
  EXPECT_EQ(Journal(), (Texts{"dispatcher begin own", "dispatcher end own"}));
  EXPECT_EQ(item.GetInParentPos().y, 201);
  EXPECT_EQ(item.GetRestPosition().y, 100);
  std::vector<int> heights;
  for (int frame = 0; frame < 3; ++frame) {
    // Each update covers 1000 x 0.05 = 50 pixels: 201, 151, 101. The last step would overshoot to
    // 51 and is cut off at the resting place 100.
    item.Update(0.05f);
    heights.push_back(item.GetInParentPos().y);
  }
  EXPECT_EQ(heights, (std::vector<int>{151, 101, 100}));
  item.Update(0.05f);
  EXPECT_EQ(item.GetInParentPos().y, 100);
}

// The test screen keeps tanktest::KEPT_CLEAR, (600, 0) to (700, 50), clear: an item let go with the
// pointer there, on the band, is not placed; one pointer step beside it, it is.
TEST_F(BottomControlTest, AnItemLetGoWhereTheScreenKeepsClearIsNotPlacedThere) {
  struct Case {
    int x, y;
    bool purchase;
    bool placed;
  };
  // The clear area includes its left edge 600 but not its right edge 700, and it ends before y =
  // 50. All these drops stand on the band, at heights from 25 to 45, so the clear area alone
  // decides.
  const std::vector<Case> cases = {{600, 30, false, false}, {699, 49, false, false}, {700, 30, false, true},
                                   {650, 50, false, true},  {600, 30, true, false},  {699, 49, true, false},
                                   {700, 30, true, true},   {650, 50, true, true}};
  for (const Case& c : cases) {
    Core::rootContainer = ObjectSmartPointer<ControlContainer>();
    TestBottom& item = LoadItem(100, 100, false, c.purchase ? "icon" : "");
    // Grabbed at (5, 5) of the picture: the item's foot stands 5 pixels under the pointer.
    ASSERT_TRUE(Press(105, 105));
    Move(c.x, c.y, true);
    Release(c.x, c.y);
    const std::string kind = c.purchase ? "buy" : "own";
    const std::string report = !c.purchase ? "" : c.placed ? "icon placed" : "icon misplaced";
    Texts expected = {"dispatcher begin " + kind, "dispatcher end " + kind};
    if (!report.empty()) {
      // The verdict on a purchase is reported inside the drag, between its start and its end.
      expected.insert(expected.begin() + 1, report);
    }
    EXPECT_EQ(Journal(), expected) << c.x << " " << c.y;
    ASSERT_EQ(Tank().GetChildren().size(), c.purchase && !c.placed ? 0u : 1u) << c.x << " " << c.y;
    // The refused purchase has left the tank, so the reference to the item must not be used from
    // here on.
    if (c.purchase && !c.placed) {
      continue;
    }
    // A placed item rests 5 pixels left of the pointer, where it was grabbed: a drop at 700 gives
    // 695. A refused owned item keeps its old place at 100.
    const int restX = c.placed ? c.x - 5 : 100;
    EXPECT_EQ(item.GetRestPosition().x, restX) << c.x << " " << c.y;
    // Twenty updates of 0.05 seconds allow a glide of 1000 pixels, more than the way back from any
    // of these drops, so the item has come to rest.
    for (int frame = 0; frame < 20; ++frame) {
      item.Update(0.05f);
    }
    EXPECT_EQ(item.GetInParentPos().x, restX) << "where it rests, " << c.x << " " << c.y;
  }
}

TEST_F(BottomControlTest, ADropOnTheActiveBuyCancelTargetWaitsForTheVerdictAndEndsItsDragOnce) {
  LoadItem(100, 100, false, "icon");
  _targets->cancel.SetActive(true);
  ASSERT_TRUE(Press(105, 105));
  Release(105, 105);
  // The start is reported although the pointer never moved. There is no "end buy" yet: the drag
  // stays open until the verdict comes.
  EXPECT_EQ(Journal(), (Texts{"dispatcher begin buy", "cancel target texture plant_icon", "cancel target texture plant_icon",
                              "cancel target freeze", "icon cancelled"}));
  EXPECT_TRUE(Item<TestBottom>(0).IsCancellingPurchase());
  Journal().clear();
  Tank().Update(0.5f);
  EXPECT_EQ(Item<TestBottom>(0).GetInParentPos().y, 100) << "frozen, no glide";
  Send("remove the chosen one");
  // The verdict closes the drag first and then frees the icon at the target; after it the tank no
  // longer holds the item.
  EXPECT_EQ(Journal(), (Texts{"dispatcher end buy", "cancel target unfreeze"}));
  EXPECT_TRUE(Tank().GetChildren().empty());
}

TEST_F(BottomControlTest, AnOwnedItemDroppedOnTheActiveSellTargetAsksForTheSellDialog) {
  LoadItem(100, 100, false);
  _targets->sell.SetActive(true);
  ASSERT_TRUE(Press(105, 105));
  Move(150, 105, true);
  // The start of the drag was reported by the move, so clearing here leaves just what the release
  // sends.
  Journal().clear();
  Release(150, 105);
  // As with a cancelled purchase, no end of the drag is reported yet; the item is in its selling
  // state while the dialog is asked for.
  EXPECT_EQ(Journal(), (Texts{"sell target texture plant_icon", "sell target freeze",
                              "plant dispatcher show sell dialog on basket"}));
  EXPECT_TRUE(Item<TestBottom>(0).IsSelling());
}

TEST_F(BottomControlTest, AHoverOverThePictureIsClaimedAndARightPressOnItMirrorsIt) {
  LoadItem(100, 100, false);
  ObjectSmartPointer<MouseMoveEvent> hover(new MouseMoveEvent(110, 110, false));
  Tank().MouseMove(WeakObjectSmartPointer<MouseMoveEvent>(hover));
  EXPECT_TRUE(hover->IsMouseHandled());
  EXPECT_TRUE(hover->IsCursorSet());
  ObjectSmartPointer<MouseMoveEvent> right(new RightButtonDownEvent(110, 110, false));
  // The right press goes through the same MouseMove entry as the hover; the type of the event
  // tells them apart.
  Tank().MouseMove(WeakObjectSmartPointer<MouseMoveEvent>(right));
  ObjectSmartPointer<MouseMoveEvent> beside(new RightButtonDownEvent(10, 10, false));
  Tank().MouseMove(WeakObjectSmartPointer<MouseMoveEvent>(beside));
  // A single entry for two presses: the one at (10, 10) is off the picture and mirrors nothing.
  EXPECT_EQ(Journal(), (Texts{"item mirror"}));
}

TEST_F(BottomControlTest, APurchaseGrabbedSoHighThatTheBandIsOneRowFollowsTheMouseAtTheFrontScale) {
  TestBottom& item = LoadItem(100, 20, true, "icon");
  // The item stands at y = 20 with scale 1, so the press grabs it 360 pixels below its top. At the
  // back scale of 0.5 the same grab is 180 pixels.
  ASSERT_TRUE(Press(105, 380));
  Move(105, 380, true);
  EXPECT_EQ(item.GetInParentPos().x, 100);
  // At the front scale the pointer puts the item at 380 - 360 = 20, which is the front end of the
  // band.
  EXPECT_EQ(item.GetInParentPos().y, 20);
  Move(105, 381, true);
  // One pixel further the back scale applies, and the item jumps to 381 - 180 = 201, just past the
  // far end of the band.
  EXPECT_EQ(item.GetInParentPos().y, 201) << "above the band the back scale halves the grab";
}

}  // namespace
