// End-to-end determinism: one drive file run twice with the same seed and fixed step gives the same frames
// byte for byte and the same "Storage.xml", whether every frame is rasterised or only the captured ones;
// another seed gives other fish and chips.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "GameRunFixture.h"

namespace {

using gamerun::CloseAt;
using gamerun::TO_THE_GALLERY;

// The frames the drive file keeps: the first screen, the main menu's decorative tank and the match-three
// field before and after a drag over it.
const std::vector<std::string> FRAMES = {"first", "menu", "field", "dragged"};

class DeterminismEndToEndTest : public gamerun::GameRunTest {
 protected:
  // Runs the drive file with the given seed from a first start, rasterising every frame or, as the
  // other tests do, only the captured ones; returns the kept frames and then "Storage.xml", each as its
  // bytes.
  std::vector<std::string> Run(const std::string& seed, bool everyFrameDrawn = false) {
    std::filesystem::remove_all(Home() + "/.local");
    for (const std::string& name : FRAMES) {
      std::filesystem::remove(_home.File(name + ".ppm"));
    }
    // The first screen's link "Main menu", the menu's "Match three", then, once the field has faded in, a drag
  // across its middle.
    const std::string drive = TO_THE_GALLERY + CaptureAt(5, "first") +
                              gamerun::ClickLink(6, gamerun::MAIN_MENU_LINK_Y) + gamerun::ScreenShown("main_menu") +
                              CaptureAt(150, "menu") + gamerun::ClickMainMenuButton(151, gamerun::MATCH_THREE_Y) +
                              gamerun::ScreenShown("match3") + CaptureAt(250, "field") + gamerun::Move(251, 400, 299) +
                              gamerun::Press(252) + gamerun::Move(253, 420, 299) + gamerun::Move(254, 445, 299) +
                              gamerun::Release(255) + CaptureAt(300, "dragged") + CloseAt(310);
    std::map<std::string, std::string> variables = Driven(drive);
    variables["QUENBOR_SEED"] = seed;
    variables["QUENBOR_DRAW_ONLY_CAPTURES"] = everyFrameDrawn ? "0" : "1";
    EXPECT_EQ(RunGame(variables), 0) << Log();
    EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();
    std::vector<std::string> kept;
    for (const std::string& name : FRAMES) {
      kept.push_back(testsupport::ReadWholeFile(_home.File(name + ".ppm")));
      EXPECT_EQ(kept.back().size(), std::string("P6\n800 600\n255\n").size() + 800 * 600 * 3) << name;
    }
    kept.push_back(Storage());
    EXPECT_NE(kept.back().find("<Storage>"), std::string::npos);
    return kept;
  }
};

TEST_F(DeterminismEndToEndTest,
       OneDriveFileRunTwiceGivesTheSameFramesAndSaveAlsoWhenOnlyCapturesAreDrawnAndAnotherSeedOtherFish) {
  const std::vector<std::string> first = Run("1", true);
  const std::vector<std::string> second = Run("1");
  ASSERT_EQ(first.size(), FRAMES.size() + 1);
  ASSERT_EQ(second.size(), first.size());
  for (size_t i = 0; i < FRAMES.size(); ++i) {
    EXPECT_TRUE(first[i] == second[i]) << FRAMES[i] << " differs between two runs of one drive file";
  }
  EXPECT_EQ(first.back(), second.back()) << "Storage.xml";
  // The drag moved something on the field: the frames are the game's, not one picture.
  EXPECT_FALSE(first[2] == first[3]);

  // The seed reaches the game: the menu tank's fish and the field's chips come out otherwise.
  const std::vector<std::string> other = Run("2");
  ASSERT_EQ(other.size(), first.size());
  EXPECT_TRUE(other[0] == first[0]) << "the first screen draws nothing at random";
  EXPECT_FALSE(other[1] == first[1]) << "menu";
  EXPECT_FALSE(other[2] == first[2]) << "field";
}

}  // namespace
