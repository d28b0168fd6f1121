// End-to-end run of the aquarium screen with fish in the player's tank: 2000 frames of swimming, diving in and schooling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AquariumPictures.h"
#include "GameRunFixture.h"
#include "SampleTank.h"
#include "core/Float.h"
#include "core/XmlElement.h"

namespace {

using gamerun::CloseAt;
using gamerun::Frame;

class AquariumEndToEndTest : public gamerun::GameRunTest {
 protected:
  // The player's stored tank: fish of the sample's kinds that dive in when the screen opens.
  void SeedTank() {
    SeedDataFolder(false);
    const std::string tank =
        gamerun::TankOfFish({"goldfish", "goldfish", "goldfish", "goldfish", "zebrafish", "hippocampus"});
    ASSERT_FALSE(tank.empty());
    std::string storage = Storage();
    ASSERT_TRUE(gamerun::AddPlayer(storage, "Player"));
    ASSERT_TRUE(gamerun::SetStoredXml(storage, "Player", "1 Aquarium bottom", tank));
    WriteStorage(storage);
  }
};

// The tank's swim box on the sample screen, and the rows between the panel above it and the floor.
constexpr float MIN_X = 60.0f, MAX_X = 740.0f, MIN_Y = 120.0f;
constexpr int BAND_FIRST_ROW = gamerun::WindowRow(500),
              BAND_LAST_ROW = gamerun::WindowRow(static_cast<int>(MIN_Y) - 20);

// Whether each pixel of a frame shows the goldfish's colour; the scenery and the caustic light never do.
std::vector<bool> Goldfish(const Frame& frame) {
  std::vector<bool> gold(800 * 600);
  for (int row = 0; row < 600; ++row) {
    for (int column = 0; column < 800; ++column) {
      gold[row * 800 + column] = gamerun::Near(frame.At(column, row), gamerun::Rgb(samples::GOLDFISH_COLOR), 24);
    }
  }
  return gold;
}

TEST_F(AquariumEndToEndTest, FishSwimTwoThousandFramesInsideTheirBoxAndAreDrawnInTheTank) {
  SeedTank();
  const std::string drive = gamerun::ToTheSample("aquarium") + CaptureAt(1500, "early") +
                            CaptureAt(2000, "late") + CloseAt(2001);
  ASSERT_EQ(RunGame(Driven(drive)), 0) << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();
  EXPECT_EQ(Log().find("Assertion"), std::string::npos) << Log();

  // Fish move inside the tank: between two frames many of the goldfish's pixels come or go in the band,
  // and none shows above or below it. The light's play changes the water everywhere, so only the fish's
  // own colour tells that they moved.
  const Frame early = Capture("early");
  const Frame late = Capture("late");
  ASSERT_FALSE(early.rgb.empty() || late.rgb.empty());
  const std::vector<bool> goldEarly = Goldfish(early), goldLate = Goldfish(late);
  int changedInTank = 0, outsideBand = 0;
  for (int row = 0; row < 600; ++row) {
    for (int column = 0; column < 800; ++column) {
      const size_t at = static_cast<size_t>(row) * 800 + column;
      if (row < BAND_FIRST_ROW || row > BAND_LAST_ROW) {
        outsideBand += (goldEarly[at] ? 1 : 0) + (goldLate[at] ? 1 : 0);
      } else if (column >= static_cast<int>(MIN_X) && column <= static_cast<int>(MAX_X)) {
        changedInTank += goldEarly[at] != goldLate[at] ? 1 : 0;
      }
    }
  }
  EXPECT_GT(changedInTank, 500);
  EXPECT_EQ(outsideBand, 0);

  // The layout saved at the end: every fish inside the swim box and above the floor.
  ObjectSmartPointer<XmlElement> layout = StoredXml("1 Aquarium bottom");
  ASSERT_TRUE(layout != NULL) << Storage();
  int fish = 0;
  for (WeakObjectSmartPointer<XmlElement> item = layout->GetFirstChildElement("FishControl"); item != NULL;
       item = item->GetNextElement("FishControl")) {
    ++fish;
    WeakObjectSmartPointer<XmlElement> state = item->GetFirstChildElement("state");
    for (const char* place : {"position", "currentDest"}) {
      WeakObjectSmartPointer<XmlElement> point = state->GetFirstChildElement(place);
      const float x = point->GetFloatAttribute("x");
      const float y = point->GetFloatAttribute("y");
      const int z = point->GetIntAttribute("z");
      EXPECT_TRUE(MIN_X <= x && x <= MAX_X) << place << " x " << x;
      EXPECT_GE(y, MIN_Y) << place;
      EXPECT_TRUE(0 <= z && z <= 200) << place << " z " << z;
    }
  }
  EXPECT_EQ(6, fish) << "followers are not saved";
}

}  // namespace
