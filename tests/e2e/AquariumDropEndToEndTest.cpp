// End-to-end runs of a plant carried about the aquarium screen: let go where a basket stood it stays in
// sight there; let go over the "Shop" or the "Back" button it goes back to its place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DeveloperModeRun.h"
#include "GameRunFixture.h"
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

class AquariumDropEndToEndTest : public gamerun::DeveloperModeRun {
 protected:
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

TEST_F(AquariumDropEndToEndTest, APlantLetGoWhereABasketStoodStaysInSightAndOverAButtonGoesBack) {
  // A stone bought in the shop and placed at (400, 100); the game ends and saves.
  const std::string buy = gamerun::TO_THE_SHOP_WITH_A_HUNDRED + Move(10, ICON_X, ICON_Y) +
                          Move(11, ICON_X + 1, ICON_Y + 1) + Press(12) + Move(13, 660, 290) + Move(14, 640, 240) +
                          Move(15, 600, 180) + Move(16, 500, 130) + Move(17, PLACE_X, PLACE_Y) + Release(24) +
                          CloseAt(40);
  ASSERT_EQ(RunGame(Driven(buy)), 0) << Log();
  ASSERT_EQ(SavedPlace(), BOUGHT) << Storage();
  const std::string saved = Storage();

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

}  // namespace
