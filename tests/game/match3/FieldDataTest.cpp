// The level file read whole: its unread parts and a root of another name are told, and a level that cannot be played is told at its load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FieldLevelFixture.h"
#include "support/FailureCapture.h"

namespace {

using fieldleveltest::FieldLevelTest;
using Rows = std::vector<std::string>;

// The text with the first occurrence of from replaced by to.
std::string ReplacedOnce(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

// The level file of one level "only" on its own lines: the level on line 2, its Line n on line n + 2.
// levelAttributes: the level's attributes after its id and time.
std::string OneLevelFile(const Rows& lines, const std::string& levelAttributes = " chips=\"\"",
                         const std::string& afterLines = "") {
  std::string text = "<Levels>\n<Level id=\"only\" time=\"60\"" + levelAttributes + ">\n";
  for (const std::string& line : lines) {
    text += "<Line>" + line + "</Line>\n";
  }
  return text + afterLines + "</Level>\n</Levels>\n";
}

// The report that an unread part of a file was left, as its head begins.
std::string UnreadHead(const std::string& file, int line, const std::string& part) {
  return "Error: " + file + ", line " + std::to_string(line) + ": " + part + " was not read; ";
}

const std::string WITHOUT_PAINT =
    "Error: Level 'only' of \"VmLevels.xml\" has no silver or golden cell (d to i or D to I): a level is won when "
    "the last of them is cleared";
const std::string WITHOUT_BORN =
    "Error: Level 'only' of \"VmLevels.xml\" has no born cell (A to I): new chips enter the field there";
const std::string WITHOUT_MOVE =
    "Error: Level 'only' of \"VmLevels.xml\" has no move at its start: no swap of two lock-free chips side by side "
    "can line up three chips, whatever their colours";

// A level that cannot be played would be won at once, never refilled or never moved in: each is told
// as the level is loaded, at the level's element, naming the file and the level's id.
TEST_F(FieldLevelTest, ALevelThatCannotBePlayedIsToldAtItsLoadNamingTheFileAndTheLevel) {
  const struct {
    const char* what;
    Rows lines;
    std::string report;  // empty: the level loads
  } rows[] = {
      {"holes only", {"000", "000"}, WITHOUT_PAINT},
      {"one born cell", {"A"}, WITHOUT_PAINT},
      {"three born cells", {"AAA"}, WITHOUT_PAINT},
      {"plain cells and locks", {"AAA", "bca", "aaa"}, WITHOUT_PAINT},
      {"silver cells, none born", {"dddddddd"}, WITHOUT_BORN},
      {"locked painted cells, none born", {"eee", "fff", "ddd"}, WITHOUT_BORN},
      {"one silver born cell", {"D"}, WITHOUT_MOVE},
      {"three in a row alone", {"DDD"}, WITHOUT_MOVE},
      {"chips kept apart by holes", {"A0A0D", "a0a0a"}, WITHOUT_MOVE},
      {"locked chips only", {"BBB", "eee", "bbb"}, WITHOUT_MOVE},
      {"a line whose only neighbour outside it is locked", {"AAA", "00E"}, WITHOUT_MOVE},
      {"cells under a lock that no born cell reaches", {"0B0", "ddd", "ddd"}, WITHOUT_MOVE},
      {"three in a row and one chip beside the last", {"AAD", "00A"}, ""},
      {"two locked chips completed by a swap", {"BBA", "00D"}, ""},
      {"a chip that a swap brings into a column", {"A0", "DA", "A0"}, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    _folder.Write("VmLevels.xml", OneLevelFile(row.lines));
    const testsupport::ReportedFailure failure = testsupport::CaptureFailure([&] { Build(); });
    EXPECT_EQ(failure.Head(), row.report);
    EXPECT_EQ(failure.Place(), row.report.empty() ? "" : "While reading <Level> in \"VmLevels.xml\", line 2");
  }
}

// Every level of the file keeps the rules at every load, not only the one loaded.
TEST_F(FieldLevelTest, ALaterLevelThatCannotBePlayedIsToldAtTheLoadOfTheFirst) {
  WriteLevels({{"first", 60, {"AAA", "ddd"}}, {"dead", 60, {"D"}}});
  EXPECT_EQ(testsupport::CaptureFailure([&] { Build(); }).Head(),
            "Error: Level 'dead' of \"VmLevels.xml\" has no move at its start: no swap of two lock-free chips side "
            "by side can line up three chips, whatever their colours");
}

// Play tells a level that cannot be played as it loads it; the editor shows a level in the making as
// it stands.
TEST_F(FieldLevelTest, PlayTellsALevelThatCannotBePlayedYetAndTheEditorOpensIt) {
  WriteLevels({{"a", 60, {"AAA", "ddd"}}});
  fieldleveltest::LevelField& field = Build();
  WriteLevels({{"a", 60, {"AAA", "ddd"}}, {"new", 60, {"aaa"}}});
  std::string id = "new";
  EXPECT_EQ(testsupport::CaptureFailure([&] { field.LoadLevel(id); }).Head(),
            "Error: Level 'new' of \"VmLevels.xml\" has no silver or golden cell (d to i or D to I): a level is won "
            "when the last of them is cleared");
  EXPECT_EQ(field._levelName, "a") << "the field keeps its level";
  field.Editor().SetEditorMode(true);
  ASSERT_TRUE(field.LoadLevel(id));
  EXPECT_EQ(field.Grid(), (Rows{"..."}));
}

// The level file holds levels and their Lines, and nothing else; a level's chips are the editor's.
TEST_F(FieldLevelTest, APartOfTheLevelFileThatNoLoadReadsIsToldWithItsPlace) {
  const Rows lines = {"AAA", "ddd"};
  const struct {
    const char* what;
    std::string file;
    std::string head;  // as the report begins
  } rows[] = {
      {"an unknown attribute of a level", OneLevelFile(lines, " chips=\"\" colour=\"red\""),
       UnreadHead("VmLevels.xml", 2, "the attribute \"colour\" of <Level>")},
      {"an unknown attribute of a Line", OneLevelFile({"AAA"}, " chips=\"\"", "<Line x=\"1\">ddd</Line>\n"),
       UnreadHead("VmLevels.xml", 4, "the attribute \"x\" of <Line>")},
      {"an unknown child of a level", OneLevelFile(lines, " chips=\"\"", "<Row>aaa</Row>\n"),
       "Error: <Row> may not stand in <Level>, which holds <Line>"},
      {"a text in a level", OneLevelFile(lines, " chips=\"\"", "aaa\n"), UnreadHead("VmLevels.xml", 2, "a text inside <Level>")},
      {"an unknown element among the levels",
       "<Levels>\n<Level id=\"only\" time=\"60\"><Line>AAA</Line><Line>ddd</Line></Level>\n<Set id=\"x\"/>\n</Levels>\n",
       "Error: <Set> may not stand in <Levels>, which holds <Level>"},
      {"an unknown attribute of the root", "<Levels order=\"id\">\n<Level id=\"only\" time=\"60\"><Line>AAA</Line>"
                                           "<Line>ddd</Line></Level>\n</Levels>\n",
       UnreadHead("VmLevels.xml", 1, "the attribute \"order\" of <Levels>")},
      {"another root", "<Levls>\n<Level id=\"only\" time=\"60\"><Line>AAA</Line><Line>ddd</Line></Level>\n</Levls>\n",
       "Error: The root of \"VmLevels.xml\" is <Levls>: it must be <Levels>"},
      {"a level without an id", "<Levels>\n<Level time=\"60\"><Line>AAA</Line><Line>ddd</Line></Level>\n</Levels>\n",
       "Error: Required attribute \"id\" of <Level> not found"},
      {"a level without Lines", "<Levels>\n<Level id=\"only\" time=\"60\"/>\n</Levels>\n",
       "Error: Level 'only' of \"VmLevels.xml\" has no Line"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    _folder.Write("VmLevels.xml", row.file);
    EXPECT_EQ(testsupport::CaptureFailure([&] { Build(); }).Head().substr(0, row.head.size()), row.head);
  }
  for (const char* attributes : {"", " chips=\"012\""}) {
    _folder.Write("VmLevels.xml", OneLevelFile(lines, attributes));
    EXPECT_FALSE(testsupport::CaptureFailure([&] { Build(); }).failed) << "the editor's chips: " << attributes;
  }
}

}  // namespace
