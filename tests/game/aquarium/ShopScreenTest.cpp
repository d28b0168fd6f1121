// The sample shop screen driven by the mouse: a plant bought by drag and placed, misplaced or put back, sold through the basket, and the warning after five purchases.
#include <gtest/gtest.h>

#include <algorithm>

#include "ShopFixture.h"
#include "controls/MutableChildrenListControl.h"

namespace {

using shoptest::ShopTest;
using Texts = std::vector<std::string>;

// The stone's icon on the shop panel (48 x 48 at (652, 292), the decoration page's third) and its price.
constexpr int ICON_X = 676, ICON_Y = 316;
constexpr int STONE_COST = 20, STONE_SELL = 10;
// The buy-cancel and sell baskets, once slid in, are 96 x 72 at (20, 20).
constexpr int BASKET_X = 60, BASKET_Y = 50;
// The sell dialog's buttons.
constexpr int SELL_X = 330, KEEP_X = 470, DIALOG_BUTTON_Y = 260;

class ShopScreenTest : public ShopTest {
 protected:
  // Over the stone's icon, a press, and the drag off the panel until the stone is made in the tank.
  void TakeStone() {
    MoveTo(ICON_X, ICON_Y);
    PressAt(ICON_X, ICON_Y);
    MoveTo(660, 290);
    MoveTo(640, 240);
    MoveTo(600, 180);
  }
  // A whole purchase of a stone let go at (x, y).
  void BuyStone(int x, int y) {
    TakeStone();
    MoveTo(x, y);
    ReleaseAt(x, y);
    Run(1.0f);
  }
  static size_t GlassCount() {
    return MessageServer::GetReceiver("Screen").DynamicCast<MutableChildrenListControl>()->GetChildren().size();
  }
  // Where the movers stand: the shop panel, the buy-cancel and the sell basket.
  static std::vector<Point> Movers() {
    return {PositionOf("Shop panel mover"), PositionOf("Buy cancel mover"), PositionOf("Sell mover")};
  }
  static int BeautyLevel() { return PermanentStorage::GetLocalIntOrDef("1 Beauty level", 0); }
};

const std::vector<Point> AT_REST = {Point(650, 90), Point(20, -170), Point(20, -170)};

TEST_F(ShopScreenTest, APlantBoughtByDragIsPaidForOnlyWhenPlaced) {
  LoadShop();
  ASSERT_EQ(Movers(), AT_REST);
  TakeStone();
  ItemIconDispatcherControl& icon = Icon("stone");
  EXPECT_TRUE(icon.IsPlacing());
  ASSERT_EQ(Plants().size(), 1u);
  EXPECT_TRUE(Plants()[0]->IsInDragging());
  EXPECT_EQ(Money(), 100);
  EXPECT_EQ(BeautyLevel(), 0);
  // While the stone is carried, the panel slides out and the buy-cancel basket in.
  Run(1.0f);
  EXPECT_EQ(Movers(), std::vector<Point>({Point(810, 90), Point(20, 20), Point(20, -170)}));

  MoveTo(400, 100);
  ReleaseAt(400, 100);
  EXPECT_FALSE(icon.IsPlacing());
  EXPECT_EQ(Money(), 100 - STONE_COST);
  EXPECT_EQ(Amount("stone"), 1);
  // The generated shop gives every entry a utility equal to its price.
  EXPECT_EQ(BeautyLevel(), STONE_COST);
  ASSERT_EQ(Plants().size(), 1u);
  EXPECT_FALSE(Plants()[0]->IsInDragging());
  Run(1.0f);
  EXPECT_EQ(Movers(), AT_REST);
  const Texts played = Played();
  EXPECT_EQ(std::count(played.begin(), played.end(), "beauty_cancel -101"), 0);
}

// Off the floor, over the "Tank" button, or on the floor where the shop panel comes back when the drag
// ends, the stone would stand out of sight: it shows the sign while carried there, and let go there it
// is not bought.
TEST_F(ShopScreenTest, APlantLetGoOffTheFloorOrWhereAControlStandsIsDroppedWithTheCancelSoundAndCostsNothing) {
  const struct {
    const char* what;
    int x, y;
  } places[] = {{"off the floor", 400, 300}, {"over the Tank button", 500, 70}, {"under the panel", 700, 150}};
  for (const auto& place : places) {
    Core::rootContainer = ObjectSmartPointer<ControlContainer>();
    LoadShop();
    TakeStone();
    MoveTo(place.x, place.y);
    ASSERT_EQ(Plants().size(), 1u) << place.what;
    EXPECT_TRUE(Plants()[0]->IsSignShown()) << place.what;
    _bass.ClearCalls();
    ReleaseAt(place.x, place.y);
    Run(1.0f);
    EXPECT_TRUE(Plants().empty()) << place.what;
    EXPECT_FALSE(Icon("stone").IsPlacing()) << place.what;
    EXPECT_EQ(Money(), 100) << place.what;
    EXPECT_EQ(Amount("stone"), 0) << place.what;
    EXPECT_EQ(BeautyLevel(), 0) << place.what;
    ASSERT_FALSE(Played().empty()) << place.what;
    EXPECT_EQ(Played()[0], "beauty_cancel -101") << place.what;
    EXPECT_EQ(Movers(), AT_REST) << place.what;
  }
}

TEST_F(ShopScreenTest, APurchasePutBackInTheBasketGoesUnderGlassWithTheBasketsAnimationAndCostsNothing) {
  LoadShop();
  TakeStone();
  Run(1.0f);
  MoveTo(BASKET_X, BASKET_Y);
  _bass.ClearCalls();
  ReleaseAt(BASKET_X, BASKET_Y);
  EXPECT_EQ(Played(), Texts({"beauty_cancel -101"}));
  EXPECT_EQ(GlassCount(), 1u);
  EXPECT_TRUE(Icon("stone").IsPlacing()) << "until the basket's animation has played";
  Run(2.0f);
  EXPECT_EQ(GlassCount(), 0u);
  EXPECT_FALSE(Icon("stone").IsPlacing());
  EXPECT_TRUE(Plants().empty());
  EXPECT_EQ(Money(), 100);
  EXPECT_EQ(Amount("stone"), 0);
  Run(1.0f);
  EXPECT_EQ(Movers(), AT_REST);
}

TEST_F(ShopScreenTest, AnOwnedPlantDroppedOnTheSellBasketGlidesBackWhenKeptAndIsPaidForWhenSold) {
  LoadShop();
  BuyStone(400, 100);
  ASSERT_EQ(Plants().size(), 1u);
  const Point rest = Plants()[0]->GetRestPosition();

  // To the sell basket; the dialog's "Keep" glides it back.
  for (int attempt = 0; attempt < 2; ++attempt) {
    MoveTo(400, 100);
    PressAt(400, 100);
    MoveTo(300, 90);
    Run(1.0f);
    EXPECT_EQ(Movers(), std::vector<Point>({Point(810, 90), Point(20, -170), Point(20, 20)}));
    MoveTo(BASKET_X, BASKET_Y);
    ReleaseAt(BASKET_X, BASKET_Y);
    EXPECT_TRUE(Plants()[0]->IsSelling());
    Run(0.5f);
    if (attempt == 0) {
      MoveTo(KEEP_X, DIALOG_BUTTON_Y);
      PressAt(KEEP_X, DIALOG_BUTTON_Y);
      ReleaseAt(KEEP_X, DIALOG_BUTTON_Y);
      Run(1.0f);
      ASSERT_EQ(Plants().size(), 1u);
      EXPECT_FALSE(Plants()[0]->IsSelling());
      EXPECT_EQ(Plants()[0]->GetAbsolutePosition(), rest);
      EXPECT_EQ(Money(), 100 - STONE_COST);
      EXPECT_EQ(Movers(), AT_REST);
    }
  }
  _bass.ClearCalls();
  MoveTo(SELL_X, DIALOG_BUTTON_Y);
  PressAt(SELL_X, DIALOG_BUTTON_Y);
  ReleaseAt(SELL_X, DIALOG_BUTTON_Y);
  EXPECT_EQ(GlassCount(), 1u);
  const Texts played = Played();
  EXPECT_EQ(std::count(played.begin(), played.end(), "beauty_sell -101"), 1);
  Run(2.0f);
  EXPECT_EQ(GlassCount(), 0u);
  EXPECT_TRUE(Plants().empty());
  EXPECT_EQ(Money(), 100 - STONE_COST + STONE_SELL);
  EXPECT_EQ(Amount("stone"), 0);
  EXPECT_EQ(BeautyLevel(), 0);
  Run(1.0f);
  EXPECT_EQ(Movers(), AT_REST);
}

TEST_F(ShopScreenTest, TheFifthPurchaseInARowWarnsHigherUpWhileTheTipsPanelIsThere) {
  tanktest::TestTarget tips("ShopTips");
  LoadShop();
  for (int purchase = 1; purchase <= 5; ++purchase) {
    EXPECT_FALSE(MessageServer::IsReceiver("SpecialMessage")) << purchase;
    BuyStone(100 + 100 * purchase, 100);
  }
  EXPECT_EQ(Money(), 0);
  ASSERT_TRUE(MessageServer::IsReceiver("SpecialMessage"));
  EXPECT_EQ(PositionOf("SpecialMessage").y, 300 - 100);
  EXPECT_EQ(PermanentStorage::GetLocalInt("1 SameBuying"), 0);
  EXPECT_EQ(PermanentStorage::GetLocalString("1 LastBuying"), "stone");
  EXPECT_EQ(Plants().size(), 5u);
  EXPECT_EQ(Movers(), AT_REST);
}

}  // namespace
