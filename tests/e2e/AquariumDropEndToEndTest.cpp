// End-to-end runs of a plant carried about the aquarium and the shop: let go where a basket stood it stays
// in sight there; let go over the "Shop" or the "Back" button it goes back to its place; carried over a
// button it shows its whole "not allowed" sign over it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "DeveloperModeRun.h"
#include "GameRunFixture.h"
#include "ShopPictures.h"
#include "core/Point.h"
#include "core/XmlElement.h"

namespace {

using gamerun::CloseAt;
using gamerun::Frame;
using gamerun::Line;
using gamerun::Release;
using gamerun::Press;
using gamerun::Move;

// The stone's icon on the shop panel (the decoration page's third), where the stone is let go in the
// tank, and the colour of its picture.
constexpr int ICON_X = gamerun::shop::STONE_X, ICON_Y = gamerun::shop::STONE_Y;
constexpr int PLACE_X = 400, PLACE_Y = 100;
const std::vector<int> STONE = {128, 120, 112};

// The rows of the stone's colour in a column of the frame, game rows from..to.
int StoneRows(const Frame& frame, int x, int fromY, int toY) {
  int rows = 0;
  for (int y = fromY; y <= toY; ++y) {
    rows += gamerun::Near(frame.AtGame(x, y), STONE, 24) ? 1 : 0;
  }
  return rows;
}

// The opaque pixels of the "not allowed" sign's picture.
int SignPixels() {
  int pixels = 0;
  for (const auto& picture : samples::ShopPictures()) {
    if (picture.first == "shop/placement_disallowed.png") {
      for (uint32_t pixel : picture.second.pixels) {
        pixels += pixel >> 24 == 0xFF ? 1 : 0;
      }
    }
  }
  return pixels;
}

class AquariumDropEndToEndTest : public gamerun::DeveloperModeRun {
 protected:
  // A stone bought in the shop and placed at (400, 100), stored at BOUGHT once the game has ended; the
  // saved storage then.
  std::string BuyAStone();
  // The place of the first plant of the active player's saved tank layout; (-1, -1) when there is none.
  Point SavedPlace() {
    ObjectSmartPointer<XmlElement> layout = StoredXml("1 Aquarium bottom");
    if (layout == NULL) {
      return Point(-1, -1);
    }
    WeakObjectSmartPointer<XmlElement> plant = layout->GetFirstChildElement("ExtendedWaterPlantControl");
    return plant != NULL ? plant->GetFirstChildElement("position")->GetPoint() : Point(-1, -1);
  }
};

// Where the stone is let go, in game coordinates, and the place it is stored at then: the places of the
// two baskets that the aquarium screen showed (the game points (68, 50) and (180, 59)), which are
// sand now, and the middles of its "Shop" and "Back" buttons, from which it goes back to its place.
struct Drop {
  const char* what;
  int x, y;
  Point stored;
};
// The stone's place once bought, as stored.
const Point BOUGHT(370, 84);

// The stone's icon pressed in the shop and carried off the panel, into the tank, to (x, y) at frame 17.
std::string CarryANewStone(int x, int y, int halfwayX, int halfwayY) {
  return Move(10, ICON_X, ICON_Y) + Move(11, ICON_X + 1, ICON_Y + 1) + Press(12) + Move(13, 660, 290) +
         Move(14, 640, 240) + Move(15, 600, 180) + Move(16, halfwayX, halfwayY) + Move(17, x, y);
}

std::string AquariumDropEndToEndTest::BuyAStone() {
  const std::string buy =
      gamerun::TO_THE_SHOP_WITH_A_HUNDRED + CarryANewStone(PLACE_X, PLACE_Y, 500, 130) + Release(24) + CloseAt(40);
  EXPECT_EQ(RunGame(Driven(buy)), 0) << Log();
  EXPECT_EQ(SavedPlace(), BOUGHT) << Storage();
  return Storage();
}

TEST_F(AquariumDropEndToEndTest, APlantLetGoWhereABasketStoodStaysInSightAndOverAButtonGoesBack) {
  const std::string saved = BuyAStone();
  ASSERT_FALSE(HasFailure());

  const Drop drops[] = {{"the lower-left basket's place", 68, 50, Point(31, 31)},
                        {"the right basket's place", 180, 59, Point(144, 41)},
                        {"the Shop button", gamerun::AQUARIUM_SHOP_X, gamerun::AQUARIUM_SHOP_Y, BOUGHT},
                        {"the Back button", gamerun::AQUARIUM_BACK_X, gamerun::AQUARIUM_BACK_Y, BOUGHT}};
  for (const Drop& drop : drops) {
    WriteStorage(saved);
    // On the aquarium screen: the stone taken where it was let go and carried to the point in four
    // steps, let go there, and the pointer moved off; a second later it has glided back if it goes.
    const int midX = (PLACE_X + drop.x) / 2, midY = (PLACE_Y + drop.y) / 2;
    const std::string carry = gamerun::TO_THE_AQUARIUM + Move(30, PLACE_X, PLACE_Y) + Move(31, PLACE_X + 1, PLACE_Y) +
                              Press(32) + Move(33, PLACE_X - 10, PLACE_Y) + Move(40, midX, midY) +
                              Move(47, drop.x, drop.y) + Release(54) + Move(60, 790, 590) + CaptureAt(110, "dropped") +
                              CloseAt(111);
    ASSERT_EQ(RunGame(Driven(carry)), 0) << drop.what << Log();
    EXPECT_EQ(Log().find("ERROR"), std::string::npos) << drop.what << Log();
    EXPECT_EQ(SavedPlace(), drop.stored) << drop.what;
    const Frame frame = Capture("dropped");
    ASSERT_FALSE(frame.rgb.empty()) << drop.what;
    // Grabbed a pixel right of its point at (400, 100), the stone stands with that point under the drop
    // point, in front of everything there, or has glided back under (400, 100): all 17 rows of the
    // column round the point show it.
    const bool stays = !(drop.stored == BOUGHT);
    const int x = stays ? drop.x : PLACE_X, y = stays ? drop.y : PLACE_Y;
    EXPECT_EQ(StoneRows(frame, x, y - 8, y + 8), 17) << drop.what;
  }
}

// A plant carried over a button, and the middle of that button, where the pointer stops.
struct CarriedOver {
  const char* what;
  std::string carry;
  int buttonX, buttonY;
};

TEST_F(AquariumDropEndToEndTest, APlantCarriedOverAButtonShowsItsWholeSignOverTheButton) {
  const std::string saved = BuyAStone();
  ASSERT_FALSE(HasFailure());
  // The owned stone is taken a pixel right of its point at (400, 100), as it was let go, and carried to
  // the button in three steps; the new one comes off the stone's icon.
  const auto takeTheStone = [](int x, int y) {
    return Move(30, PLACE_X, PLACE_Y) + Move(31, PLACE_X + 1, PLACE_Y) + Press(32) + Move(33, PLACE_X - 10, PLACE_Y) +
           Move(40, (PLACE_X + x) / 2, (PLACE_Y + y) / 2) + Move(47, x, y);
  };
  using gamerun::AQUARIUM_BACK_X;
  using gamerun::AQUARIUM_BACK_Y;
  using gamerun::shop::TANK_X;
  using gamerun::shop::TANK_Y;
  const CarriedOver cases[] = {
      {"an owned stone over the aquarium's Back",
       gamerun::TO_THE_AQUARIUM + takeTheStone(AQUARIUM_BACK_X, AQUARIUM_BACK_Y), AQUARIUM_BACK_X, AQUARIUM_BACK_Y},
      {"an owned stone over the shop's Tank", gamerun::TO_THE_SHOP_WITH_A_HUNDRED + takeTheStone(TANK_X, TANK_Y),
       TANK_X, TANK_Y},
      {"a stone being bought over the shop's Tank",
       gamerun::TO_THE_SHOP_WITH_A_HUNDRED + CarryANewStone(TANK_X, TANK_Y, 550, 120), TANK_X, TANK_Y},
  };
  const std::vector<int> sign = gamerun::Rgb(samples::DISALLOWED_COLOR);
  for (const CarriedOver& c : cases) {
    WriteStorage(saved);
    // Kept once the panels that make way for a drag have come to rest, while the plant is still held.
    ASSERT_EQ(RunGame(Driven(c.carry + CaptureAt(70, "carried") + CloseAt(71))), 0) << c.what << Log();
    EXPECT_EQ(Log().find("ERROR"), std::string::npos) << c.what << Log();
    const Frame frame = Capture("carried");
    ASSERT_FALSE(frame.rgb.empty()) << c.what;
    // Within the button's picture, the sign's colour makes one patch of all the sign's pixels: none of
    // it is hidden behind the button.
    const int left = c.buttonX - samples::BUTTON_WIDTH / 2, bottom = c.buttonY - samples::BUTTON_HEIGHT / 2;
    const std::vector<int> patches =
        gamerun::Patches(frame, left, bottom, left + samples::BUTTON_WIDTH - 1, bottom + samples::BUTTON_HEIGHT - 1,
                         [&sign](const std::vector<int>& pixel) { return pixel == sign; });
    EXPECT_EQ(patches, std::vector<int>{SignPixels()}) << c.what;
  }
}

}  // namespace
