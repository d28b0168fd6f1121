// End-to-end run of the shop: a stone bought by dragging its icon into the tank, placed and mirrored, stands there mirrored after a restart.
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

class ShopEndToEndTest : public gamerun::DeveloperModeRun {
 protected:
  // The first plant of the saved tank layout of the active player, or null.
  ObjectSmartPointer<XmlElement> SavedPlant() {
    ObjectSmartPointer<XmlElement> layout = StoredXml("1 Aquarium bottom");
    if (layout == NULL) {
      return ObjectSmartPointer<XmlElement>();
    }
    WeakObjectSmartPointer<XmlElement> plant = layout->GetFirstChildElement("ExtendedWaterPlantControl");
    return plant != NULL ? ObjectSmartPointer<XmlElement>(new XmlElement(plant)) : ObjectSmartPointer<XmlElement>();
  }
};

// The stone's icon on the shop panel (the decoration page's third), and where the stone is let go in the tank.
constexpr int ICON_X = gamerun::shop::STONE_X, ICON_Y = gamerun::shop::STONE_Y;
constexpr int DROP_X = 400, DROP_Y = 100;
// The stone's picture: 72 x 40, its left end full height, its right end 60 per cent of it; it stands 2
// rows deep in the floor and is drawn smaller the further back it stands (half size at floor height 200).
constexpr float STONE_WIDTH = 72.0f;
const std::vector<int> STONE = {128, 120, 112};

using gamerun::Line;
using gamerun::Release;
using gamerun::Press;
using gamerun::Move;

// The rows of the stone's colour in a column of the frame, game rows from..to.
int StoneRows(const Frame& frame, int x, int fromY, int toY) {
  int rows = 0;
  for (int y = fromY; y <= toY; ++y) {
    rows += gamerun::Near(frame.AtGame(x, y), STONE, 24) ? 1 : 0;
  }
  return rows;
}

TEST_F(ShopEndToEndTest, ABoughtStoneStandsWhereItWasPlacedMirroredAfterARestart) {
  // A hundred coins, the shop; over the stone's icon, a press, the drag off the panel into the tank and
  // the release; then a right-click on the stone, which mirrors it. The game ends and saves.
  std::string buy = gamerun::TO_THE_SHOP_WITH_A_HUNDRED + Move(10, ICON_X, ICON_Y) + Move(11, ICON_X + 1, ICON_Y + 1) +
                    Press(12) + Move(13, 660, 290) + Move(14, 640, 240) + Move(15, 600, 180) + Move(16, 500, 130) +
                    Move(17, DROP_X, DROP_Y) + Release(24) + Move(27, DROP_X, DROP_Y) + Line(28, "down right") +
                    Line(29, "up right") + CloseAt(40);
  ASSERT_EQ(RunGame(Driven(buy)), 0) << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();
  ObjectSmartPointer<XmlElement> plant = SavedPlant();
  ASSERT_TRUE(plant != NULL);
  EXPECT_EQ(plant->GetFirstChildElement("shopItem")->GetStringAttribute("tankItemId"), "stone");
  EXPECT_TRUE(plant->GetBoolAttribute("mirror"));
  const Point place = plant->GetFirstChildElement("position")->GetPoint();
  EXPECT_TRUE(20 <= place.y && place.y <= 200) << place.y;
  plant->MarkAllVisited();

  // The second start: the aquarium shows the stone where it was placed, its tall end now on the right.
  ASSERT_EQ(RunGame(Driven(gamerun::TO_THE_AQUARIUM + CaptureAt(30, "restarted") + CloseAt(31))), 0) << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();
  Frame restarted = Capture("restarted");
  ASSERT_FALSE(restarted.rgb.empty());
  const int foot = place.y - 2;
  const float width = STONE_WIDTH * (1.0f - static_cast<float>(place.y - 20) / 360.0f);
  const int left = StoneRows(restarted, place.x + static_cast<int>(width * 0.15f), foot, foot + 45);
  const int right = StoneRows(restarted, place.x + static_cast<int>(width * 0.85f), foot, foot + 45);
  EXPECT_GT(left, 5);
  EXPECT_GT(right, left + 4) << "left " << left << " right " << right;
  EXPECT_EQ(StoneRows(restarted, place.x - 6, foot, foot + 45), 0);
}

}  // namespace
