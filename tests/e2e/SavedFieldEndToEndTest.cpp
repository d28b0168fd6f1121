// End-to-end test of the match-three screen's saved field: the game quit in the middle of a level starts it again where it stood.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "GameRunFixture.h"
#include "core/Float.h"

namespace {

using gamerun::SKIP_SPLASH;

class SavedFieldEndToEndTest : public gamerun::GameRunTest {
 protected:
  // The player's stored "Game field" element, as the storage file holds it.
  std::string SavedFieldText() {
    const std::string storage = testsupport::ReadWholeFile(GameFile("Storage.xml"));
    const size_t begin = storage.find("<Field ");
    const size_t end = storage.find("</Field>", begin);
    return begin == std::string::npos || end == std::string::npos ? std::string()
                                                                  : storage.substr(begin, end + 8 - begin);
  }
  // The saved cells alone: every "Line" of the saved field.
  static std::string Cells(const std::string& field) {
    const size_t begin = field.find("<Line>");
    return begin == std::string::npos ? std::string() : field.substr(begin);
  }
  static float TimeLeft(const std::string& field) { return Float::Parse(Attribute(field, "levelTimeCounter")); }
  static std::string Attribute(const std::string& field, const std::string& name) {
    const size_t begin = field.find(" " + name + "=\"");
    if (begin == std::string::npos) {
      return std::string();
    }
    const size_t start = begin + name.size() + 3;
    return field.substr(start, field.find('"', start) - start);
  }
};

// A press on a cell in the middle of the field (its fourth column and row, in window coordinates) sets
// the level's clock going; the run closes the game PLAYED_SECONDS after it.
constexpr int PRESS_X = 154 + 44 * 3 + 22, PRESS_Y = 599 - (124 + 44 * 4 + 22);
constexpr int PRESS_FRAME = 50;
constexpr float PLAYED_SECONDS = 2.0f;
// What the level clock's sum of PLAYED_SECONDS in steps of a fiftieth may lose to rounding, at a
// hundred and twenty seconds.
constexpr float CLOCK_ROUNDING = 0.001f;

TEST_F(SavedFieldEndToEndTest, AGameQuitInTheMiddleOfALevelResumesItsCellsAndTimeAtTheNextStart) {
  SeedDataFolder(false);
  // The first screen's link "Match three", a press on the field, then the game is closed.
  const std::string drive =
      std::string(SKIP_SPLASH) + gamerun::ClickAt(1, 400, 192) + "screen match3\n" +
      gamerun::ClickAt(PRESS_FRAME, PRESS_X, PRESS_Y) +
      std::to_string(PRESS_FRAME + 1 + static_cast<int>(PLAYED_SECONDS) * gamerun::FRAMES_PER_SECOND) + " close\n";
  ASSERT_EQ(RunGame(Driven(drive)), 0) << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();
  EXPECT_EQ(Log().find("Assertion"), std::string::npos) << Log();
  const std::string first = SavedFieldText();
  ASSERT_NE(first, "") << "the level in progress was saved at exit";
  EXPECT_EQ(Attribute(first, "levelName"), "1");
  EXPECT_LT(TimeLeft(first), std::stof(Attribute(first, "levelTime"))) << "the press set the level's clock going";

  // The field's hint bubbles pause its clock: they are off for the next start, whose clock then runs
  // from its press to its close. It draws from another seed, so that a new level would lay other cells.
  std::string storage = testsupport::ReadWholeFile(GameFile("Storage.xml"));
  const std::string hintsOn = "<Variable name=\"Show game field hints\" type=\"bool\" value=\"true\"/>";
  const size_t hints = storage.find(hintsOn);
  ASSERT_NE(hints, std::string::npos) << storage;
  storage.replace(hints, hintsOn.size(), "<Variable name=\"Show game field hints\" type=\"bool\" value=\"false\"/>");
  _home.Write(gamerun::GAME_FOLDER.substr(1) + "Storage.xml", storage);
  std::map<std::string, std::string> variables = Driven(drive);
  variables["QUENBOR_SEED"] = "2";
  ASSERT_EQ(RunGame(variables), 0) << Log();
  EXPECT_EQ(Log().find("cannot be restored"), std::string::npos) << Log();
  const std::string second = SavedFieldText();
  EXPECT_EQ(Attribute(second, "levelName"), "1");
  EXPECT_EQ(Attribute(second, "chips"), Attribute(first, "chips")) << "no new colours were drawn";
  EXPECT_EQ(Cells(second), Cells(first)) << "the same cells, not a new level";
  EXPECT_NEAR(TimeLeft(first) - TimeLeft(second), PLAYED_SECONDS, CLOCK_ROUNDING)
      << "the time left goes on from where it stood";
  EXPECT_GT(TimeLeft(second), 0.0f);
}

}  // namespace
