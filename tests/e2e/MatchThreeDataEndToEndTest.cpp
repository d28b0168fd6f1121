// End-to-end runs of the match-three screen on data it cannot take: a part of the level file, the chip
// sets, the tuning or the score table that no reader takes, each file's root renamed, a saved level in
// progress holding more than its size, and levels that could not be played end the game with code 1 and a
// report naming the file, the line and the part, or the level by its id.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BrokenDataRun.h"
#include "StorageText.h"

using brokendata::BrokenDataEndToEndTest;

namespace {

using namespace brokendata;

// The text with both tags of its root element renamed.
std::function<std::string(const std::string&)> RootRenamed(const std::string& name, const std::string& to) {
  return [name, to](const std::string& text) {
    return ReplacedLast(Replaced(text, "<" + name + ">", "<" + to + ">"), "</" + name + ">", "</" + to + ">");
  };
}

// The sample level file with one more level, "6", of these Lines.
std::function<std::string(const std::string&)> WithLevelSix(const std::string& lines) {
  return [lines](const std::string& text) {
    return ReplacedLast(text, "</Levels>",
                        "\t<Level id=\"6\" time=\"60\" chips=\"\">" + lines + "</Level>\n</Levels>");
  };
}

// The seeded save with Keeper's level in progress: a field one row high and sizeX wide, of these cells,
// as the game writes a level it leaves, with more put before its row.
std::function<std::string(const std::string&)> SavedRow(int sizeX, const std::string& cells,
                                                         const std::string& beforeRow = "") {
  return [sizeX, cells, beforeRow](const std::string& storage) {
    std::string text = storage;
    const std::string field = "<Field matchCounter=\"0\" sizeX=\"" + std::to_string(sizeX) +
                              "\" sizeY=\"1\" levelName=\"1\" levelTime=\"60\" levelTimeCounter=\"30.0\" "
                              "chips=\"0123\">" + beforeRow + "<Line>" + cells + "</Line></Field>";
    return gamerun::SetStoredXml(text, KEEPER, "Game field", field) ? text : storage;
  };
}

const std::string SAVED_CELL = "<Cell color=\"1\" born=\"true\" painted=\"1\" locked=\"0\" bonus=\"0\"/>";
const std::string LEVEL_SIX = "Error: Level \"6\" of \"VmLevels.xml\" has no ";

const BrokenFile DATA_ROWS[] = {
    // The level file: a level's part that no reader takes, its root, and levels that could not be played
    // (won at once, never refilled, never moved in), each told at the first level's load.
    {"AnUnknownAttributeOfALevel", "VmLevels.xml",
     [](const std::string& t) { return Replaced(t, "<Level id=\"2\" time=\"110\"", "<Level id=\"2\" time=\"110\" colour=\"red\""); },
     Route::MATCH_THREE, "colour=\"red\"", {"the attribute \"colour\" of <Level> was not read"}},
    {"AnUnknownChildOfALevel", "VmLevels.xml",
     [](const std::string& t) { return Replaced(t, "<Line>adgdgdda</Line>", "<Line>adgdgdda</Line><Row>aaaaaaaa</Row>"); },
     Route::MATCH_THREE, "<Row>", {"Error: <Row> may not stand in <Level>, which holds <Line>"}},
    {"ALevelFileOfAnotherRoot", "VmLevels.xml", RootRenamed("Levels", "Levls"), Route::MATCH_THREE, "<Levls>",
     {"Error: The root of \"VmLevels.xml\" is <Levls>: it must be <Levels>"}},
    {"ALevelOfHolesOnly", "VmLevels.xml", WithLevelSix("<Line>000</Line><Line>000</Line>"), Route::MATCH_THREE,
     "<Level id=\"6\"", {LEVEL_SIX + "silver or golden cell (d to i or D to I): a level is won when the last of them is cleared"}},
    {"ALevelOfOneBornCell", "VmLevels.xml", WithLevelSix("<Line>A</Line>"), Route::MATCH_THREE, "<Level id=\"6\"",
     {LEVEL_SIX + "silver or golden cell"}},
    {"ALevelWithoutABornCell", "VmLevels.xml", WithLevelSix("<Line>dddddddd</Line>"), Route::MATCH_THREE,
     "<Level id=\"6\"", {LEVEL_SIX + "born cell (A to I): new chips enter the field there"}},
    {"ALevelWithoutAMove", "VmLevels.xml", WithLevelSix("<Line>D</Line>"), Route::MATCH_THREE, "<Level id=\"6\"",
     {LEVEL_SIX + "move at its start: no swap of two lock-free chips side by side can line up three chips, whatever "
                  "their colours"}},
    // The chip sets, read into a new player's bag.
    {"AnUnknownElementAmongTheChipSets", "ChipSets.xml",
     [](const std::string& t) { return Replaced(t, "<set chips=\"23456\"/>", "<sett chips=\"23456\"/>"); },
     Route::MATCH_THREE, "<sett", {"Error: <sett> may not stand in <ChipSets>, which holds <set>"}},
    {"AChipSetsFileOfAnotherRoot", "ChipSets.xml", RootRenamed("ChipSets", "Sets"), Route::MATCH_THREE, "<Sets>",
     {"Error: The root of \"ChipSets.xml\" is <Sets>: it must be <ChipSets>"}},
    // The tuning values: every one is an attribute of the root <ini>.
    {"AMisspeltTuningName", "ini.xml", [](const std::string& t) { return Replaced(t, " HIDE_TIME=", " HIDE_TIM="); },
     Route::MATCH_THREE, "<ini ", {"the attribute \"HIDE_TIM\" of <ini> was not read"}},
    {"AnUnknownChildOfTheTuning", "ini.xml",
     [](const std::string& t) {
       return Replaced(t, " TOO_LITTLE_PIECES=\"10\"/>", " TOO_LITTLE_PIECES=\"10\">\n<GRAVITY value=\"900.0\"/>\n</ini>");
     },
     Route::MATCH_THREE, "<GRAVITY value", {"the element <GRAVITY> was not read"}},
    {"ATuningFileOfAnotherRoot", "ini.xml", [](const std::string& t) { return Replaced(t, "<ini ", "<tuning "); },
     Route::MATCH_THREE, "<tuning ", {"Error: The root of \"ini.xml\" is <tuning>: it must be <ini>"}},
    // The score table: its scores once, and cups that the tanks have.
    {"ASecondPaintScores", "GameplayCost.xml",
     [](const std::string& t) { return Replaced(t, "\t<CupBonus>", "\t<paintScores lock=\"1\"/>\n\t<CupBonus>"); },
     Route::MATCH_THREE, "<paintScores lock=\"1\"/>", {"Error: The element <paintScores> is given twice in <GameplayCost>"}},
    {"ACupCodeNoTankHas", "GameplayCost.xml", [](const std::string& t) { return Replaced(t, "n=\"33\"", "n=\"43\""); },
     Route::MATCH_THREE, "n=\"43\"",
     {"Error: The attribute \"n\" of <cup> is \"43\": it must be \"11\", \"12\", \"13\", \"21\", \"22\", \"23\", "
      "\"31\", \"32\" or \"33\""}},
    {"AScoreTableOfAnotherRoot", "GameplayCost.xml", RootRenamed("GameplayCost", "Cost"), Route::MATCH_THREE,
     "<Cost>", {"Error: The root of \"GameplayCost.xml\" is <Cost>: it must be <GameplayCost>"}},
    // The field's scores rise in a font that only the effects' list names, long after the field is read.
    {"AFieldFontThatNoListLoads", "resources/match3_effects.xml",
     [](const std::string& t) { return Replaced(t, "<font name=\"20_scores\" aliasOf=\"money23\"/>", ""); },
     Route::MATCH_THREE, "",
     {"Error: Font 20_scores not found", "While reading <RifGameFieldControl> in \"screens\\match3.xml\", line 14"},
     Stand::TEXT, nullptr, nullptr, std::string(), "screens/match3.xml"},
    // A saved level in progress holds its size's cells and rows, and nothing else.
    {"AnExtraCellInASavedRow", "Storage.xml", SavedRow(2, SAVED_CELL + SAVED_CELL + SAVED_CELL), Route::MATCH_THREE,
     "<Line>", {"Error: <Line> holds 3 <Cell>, more than the \"sizeX\" 2 of <Field>", "While reading <Line>"},
     Stand::SAVE},
    {"ASavedSizeSmallerThanItsRow", "Storage.xml", SavedRow(1, SAVED_CELL + SAVED_CELL), Route::MATCH_THREE, "<Line>",
     {"Error: <Line> holds 2 <Cell>, more than the \"sizeX\" 1 of <Field>", "While reading <Line>"}, Stand::SAVE},
    {"ABagOutOfPlaceInASavedField", "Storage.xml", SavedRow(2, SAVED_CELL + SAVED_CELL, "<bag/>"), Route::MATCH_THREE,
     "<bag/>", {"Error: <bag> may not stand in <Field>, which holds <hints>, <waitingHint> and <Line>"}, Stand::SAVE},
};

INSTANTIATE_TEST_SUITE_P(MatchThreeData, BrokenDataEndToEndTest, ::testing::ValuesIn(DATA_ROWS), CaseName<BrokenFile>);

}  // namespace
