// A field destroyed while a failure unwinds still saves, and a broken level file read on the way stops the reading.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "SavedFieldFixture.h"
#include "core/AssertionFailed.h"

namespace {

using savedfieldtest::SavedField;
using savedfieldtest::SavedFieldTest;

// Long enough for a field to go, short enough that a reading that never ends fails the test.
constexpr unsigned WATCHDOG_SECONDS = 20;

class FieldUnwindingTest : public SavedFieldTest {
 protected:
  void SetUp() override {
    SavedFieldTest::SetUp();
    WriteLevels({{"first", 50, {"AAAA", "aaaa", "ggaa"}}, {"g", 60, {"AAAA", "dddd", "aaaa"}}});
  }

  // A won level "first" on show, so that saving it reads the level file for the next level's id.
  void WinFirstLevel() {
    SavedField& field = BuildSaved();
    field._levelName = "first";
    field._allPaints = -1;
    field._levelTime = 0;
  }

  // The field goes while a caught failure unwinds past it; gives what it saved.
  std::string DestroyWhileAFailureUnwinds() {
    try {
      AssertionCatchScope scope;
      ObjectSmartPointer<Control> doomed = _field;
      _field = ObjectSmartPointer<Control>();
      AssertionFailed("Error", "the screen cannot be built", __FILE__, __LINE__);
    } catch (const AssertionFailedException&) {
    }
    return SavedFieldText();
  }
};

struct BrokenLevelFile {
  const char* name;
  const char* text;
  const char* saved;  // what the field then saves
};

void PrintTo(const BrokenLevelFile& row, std::ostream* out) { *out << row.name; }

const BrokenLevelFile ROWS[] = {
    {"CutInsideALevel", "<Levels><Level id=\"first\" time=\"50\" chips=\"\"><Line>AAAA</Line>",
     "<Field>\n\t<level name=\"\"/>\n</Field>"},
    {"AnEmptyFile", "", "<Field>\n\t<level name=\"\"/>\n</Field>"},
    {"AnUnclosedStartTag", "<Levels><Level id=\"first\"", "<Field>\n\t<level name=\"\"/>\n</Field>"},
    {"ANameThatIsNoName", "<Levels><Level id=\"first\" time=\"50\" chips=\"\"></Level><-/></Levels>",
     "<Field>\n\t<level name=\"\"/>\n</Field>"},
};

class BrokenLevelFileWhileUnwinding : public FieldUnwindingTest,
                                      public ::testing::WithParamInterface<BrokenLevelFile> {};

TEST_P(BrokenLevelFileWhileUnwinding, TheFieldSavesWithoutANextLevelAndTheReadingStops) {
  // The level file is broken in the child alone, a program of its own that wins the level again: the
  // field of this process saves on the sound one.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  WinFirstLevel();
  EXPECT_EXIT(
      {
        alarm(WATCHDOG_SECONDS);
        _folder.Write("VmLevels.xml", GetParam().text);
        const std::string saved = DestroyWhileAFailureUnwinds();
        std::fprintf(stderr, "saved %s\n", saved.c_str());
        std::fflush(stderr);
        _folder.RemoveNow();  // this program's own, as the whole set-up is
        _exit(0);             // the objects of the test's set-up are still alive
      },
      ::testing::ExitedWithCode(0), std::string("saved ") + GetParam().saved);
}

INSTANTIATE_TEST_SUITE_P(EachBrokenFile, BrokenLevelFileWhileUnwinding, ::testing::ValuesIn(ROWS),
                         [](const ::testing::TestParamInfo<BrokenLevelFile>& info) { return std::string(info.param.name); });

TEST_F(FieldUnwindingTest, OnASoundLevelFileTheFieldSavesTheNextLevelWhileAFailureUnwinds) {
  WinFirstLevel();
  EXPECT_EQ(DestroyWhileAFailureUnwinds(), "<Field>\n\t<level name=\"g\"/>\n</Field>");
}

}  // namespace
