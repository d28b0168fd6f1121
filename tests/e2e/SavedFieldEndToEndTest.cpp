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

TEST_F(SavedFieldEndToEndTest, AGameQuitInTheMiddleOfALevelResumesItsCellsAndTimeAtTheNextStart) {
  SeedDataFolder(false);
  // The first screen's link "Match three", then the game runs until the frame limit ends it.
  const std::string drive = std::string(SKIP_SPLASH) + "40 move 400 192\n41 down left\n42 up left\n";
  ASSERT_EQ(RunGame(Driven(drive, 160)), 0) << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();
  EXPECT_EQ(Log().find("Assertion"), std::string::npos) << Log();
  const std::string first = SavedFieldText();
  ASSERT_NE(first, "") << "the level in progress was saved at exit";
  EXPECT_EQ(Attribute(first, "levelName"), "1");

  ASSERT_EQ(RunGame(Driven(drive, 160)), 0) << Log();
  EXPECT_EQ(Log().find("cannot be restored"), std::string::npos) << Log();
  const std::string second = SavedFieldText();
  EXPECT_EQ(Attribute(second, "levelName"), "1");
  EXPECT_EQ(Attribute(second, "chips"), Attribute(first, "chips")) << "no new colours were drawn";
  EXPECT_EQ(Cells(second), Cells(first)) << "the same cells, not a new level";
  EXPECT_LE(TimeLeft(second), TimeLeft(first)) << "the time left goes on from where it stood";
  EXPECT_GT(TimeLeft(second), 0.0f);
}

}  // namespace
