// End-to-end run of the shop's fish: a goldfish bought with its icon and sold again through its minus and the dialog.
#include <gtest/gtest.h>

#include <string>

#include "DeveloperModeRun.h"
#include "GameRunFixture.h"

namespace {

using gamerun::CloseAt;

class FishShopEndToEndTest : public gamerun::DeveloperModeRun {};

using namespace gamerun::shop;

using gamerun::Click;
using gamerun::TO_THE_SHOP_WITH_A_HUNDRED;

TEST_F(FishShopEndToEndTest, AGoldfishBoughtWithItsIconIsSoldThroughItsMinusAndTheDialog) {
  ASSERT_EQ(RunGame(Driven(TO_THE_SHOP_WITH_A_HUNDRED + Click(10, GOLDFISH_X, GOLDFISH_Y) + CloseAt(30))), 0) << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();
  // The two goldfish given on the first visit, and the one bought.
  EXPECT_EQ(StoredValue("1 goldfish amount"), "3");
  EXPECT_EQ(StoredValue("Money"), "80");

  // The dialog stands long before its "Sell" is clicked.
  ASSERT_EQ(RunGame(Driven(TO_THE_SHOP_WITH_A_HUNDRED + Click(10, MINUS_X, MINUS_Y) + Click(40, SELL_X, SELL_Y) +
                           CloseAt(60))),
            0)
      << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();
  EXPECT_EQ(StoredValue("1 goldfish amount"), "2");
  // The Fish bar still counts the fish given on the first visit: 20 and 12 for the two goldfish, 45 for
  // the zebrafish and 60 for the hippocampus.
  EXPECT_EQ(StoredValue("1 Fish level"), "137");
  // A second hundred was earned on the way; the sale paid half the price.
  EXPECT_EQ(StoredValue("Money"), "190");
}

}  // namespace
