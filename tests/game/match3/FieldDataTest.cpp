// The field's data files read whole: each names its unread parts and a root of another name, a chip set, a cup code or a saved field's part out of place is told, and a level that cannot be played is told at its load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FieldLevelFixture.h"
#include "storage/PermanentStorage.h"
#include "support/FailureCapture.h"
#include "support/ParsedXml.h"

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
    "Error: Level \"only\" of \"VmLevels.xml\" has no silver or golden cell (d to i or D to I): a level is won when "
    "the last of them is cleared";
const std::string WITHOUT_BORN =
    "Error: Level \"only\" of \"VmLevels.xml\" has no born cell (A to I): new chips enter the field there";
const std::string WITHOUT_MOVE =
    "Error: Level \"only\" of \"VmLevels.xml\" has no move at its start: no swap of two lock-free chips side by side "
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
            "Error: Level \"dead\" of \"VmLevels.xml\" has no move at its start: no swap of two lock-free chips side "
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
            "Error: Level \"new\" of \"VmLevels.xml\" has no silver or golden cell (d to i or D to I): a level is won "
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
       "Error: <Level> holds no element"},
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

// "ChipSets.xml", "ini.xml" and "GameplayCost.xml": each file's root, and each element and attribute
// that no reader takes.
TEST_F(FieldLevelTest, ThePartsOfTheChipSetsTuningAndScoreFilesThatNoReaderTakesAreToldWithTheirPlace) {
  const std::string sampleCost = testsupport::ReadWholeFile(fieldleveltest::DATA_FOLDER + "/GameplayCost.xml");
  const auto cost = [&sampleCost](const std::string& from, const std::string& to) {
    return ReplacedOnce(sampleCost, from, to);
  };
  const std::string cupCodes =
      ": it must be \"11\", \"12\", \"13\", \"21\", \"22\", \"23\", \"31\", \"32\" or \"33\"";
  const struct {
    const char* what;
    const char* file;
    std::string text;
    std::string head;  // as the report begins
  } rows[] = {
      {"a chip set's unknown attribute", "ChipSets.xml", "<ChipSets>\n<set chips=\"012\" weight=\"2\"/>\n</ChipSets>\n",
       UnreadHead("ChipSets.xml", 2, "the attribute \"weight\" of <set>")},
      {"an unknown element among the chip sets", "ChipSets.xml",
       "<ChipSets>\n<set chips=\"012\"/>\n<sett chips=\"345\"/>\n</ChipSets>\n",
       "Error: <sett> may not stand in <ChipSets>, which holds <set>"},
      {"another root of the chip sets", "ChipSets.xml", "<Sets>\n<set chips=\"012\"/>\n</Sets>\n",
       "Error: The root of \"ChipSets.xml\" is <Sets>: it must be <ChipSets>"},
      {"a misspelt tuning name", "ini.xml", "<ini\n GRAVITY=\"1200.0\" HIDE_TIM=\"0.3\"/>\n",
       UnreadHead("ini.xml", 1, "the attribute \"HIDE_TIM\" of <ini>")},
      {"an unknown child of the tuning", "ini.xml", "<ini GRAVITY=\"1200.0\">\n<HIDE_TIME value=\"0.3\"/>\n</ini>\n",
       UnreadHead("ini.xml", 2, "the element <HIDE_TIME>")},
      {"another root of the tuning", "ini.xml", "<Levels GRAVITY=\"1200.0\"/>\n",
       "Error: The root of \"ini.xml\" is <Levels>: it must be <ini>"},
      {"a second paintScores", "GameplayCost.xml", cost("\t<CupBonus>", "\t<paintScores lock=\"1\"/>\n\t<CupBonus>"),
       "Error: The element <paintScores> is given twice in <GameplayCost>"},
      {"a second cup bonus table", "GameplayCost.xml", cost("</GameplayCost>", "<CupBonus/>\n</GameplayCost>"),
       "Error: The element <CupBonus> is given twice in <GameplayCost>"},
      {"a cup of a fourth tank", "GameplayCost.xml", cost("n=\"33\"", "n=\"43\""),
       "Error: The attribute \"n\" of <cup> is \"43\"" + cupCodes},
      {"a fourth cup of a tank", "GameplayCost.xml", cost("n=\"13\"", "n=\"14\""),
       "Error: The attribute \"n\" of <cup> is \"14\"" + cupCodes},
      {"a tank without its cup", "GameplayCost.xml", cost("n=\"11\"", "n=\"1\""),
       "Error: The attribute \"n\" of <cup> is \"1\"" + cupCodes},
      {"an unknown score", "GameplayCost.xml", cost("lock=\"20\"", "lock=\"20\" lockk=\"20\""),
       UnreadHead("GameplayCost.xml", 3, "the attribute \"lockk\" of <paintScores>")},
      {"an unknown element of the score table", "GameplayCost.xml", cost("</GameplayCost>", "<cups/>\n</GameplayCost>"),
       "Error: <cups> may not stand in <GameplayCost>, which holds <paintScores> and <CupBonus>"},
      {"another root of the score table", "GameplayCost.xml",
       ReplacedOnce(cost("<GameplayCost>", "<Cost>"), "</GameplayCost>", "</Cost>"),
       "Error: The root of \"GameplayCost.xml\" is <Cost>: it must be <GameplayCost>"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string sound = _folder.Read(row.file);
    _folder.Write(row.file, row.text);
    EXPECT_EQ(testsupport::CaptureFailure([&] { Build(); }).Head().substr(0, row.head.size()), row.head);
    _folder.Write(row.file, sound);
    // The bag a refused row began to fill goes with the row, read or not.
    if (PermanentStorage::IsLocalNameDefined("ChipSets")) {
      PermanentStorage::GetLocalXml("ChipSets")->MarkAllVisited();
      PermanentStorage::UndefLocalName("ChipSets");
    }
  }
  EXPECT_FALSE(testsupport::CaptureFailure([&] { Build(); }).failed) << "the sample's files, the tank's key included";
}

TEST_F(FieldLevelTest, AStoredChipSetOfAPartNoReaderTakesIsTold) {
  fieldleveltest::LevelField& field = Build();
  // The player's bag of sets still to draw as a hand changed it in the save, which reads it unmarked.
  PermanentStorage::GetLocalXml("ChipSets")->MarkAllVisited();
  PermanentStorage::SetLocalXml("ChipSets", testsupport::ParseElement("<Sets><set chips=\"01234\" colour=\"1\"/></Sets>"));
  PermanentStorage::GetLocalXml("ChipSets")->ClearAllVisited();
  const testsupport::ReportedFailure failure = testsupport::CaptureFailure([&] {
    std::string id = "1";
    field.LoadLevel(id);
  });
  EXPECT_NE(failure.message.find("the attribute \"colour\" of <set> was not read"), std::string::npos) << failure.message;
  PermanentStorage::GetLocalXml("ChipSets")->MarkAllVisited();
  PermanentStorage::UndefLocalName("ChipSets");
}

}  // namespace
