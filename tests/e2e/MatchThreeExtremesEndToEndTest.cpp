// End-to-end runs of the match-three screen on extreme numbers: the level timer's scale and threshold, the
// tuning values of "ini.xml" and a saved level in progress, each at 0, below it, the largest float or a
// denormal, end the game with code 1 and a report naming the file, the line and the rule.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BrokenDataRun.h"
#include "StorageText.h"

using brokendata::BrokenDataEndToEndTest;

namespace {

using namespace brokendata;

// The largest float and the smallest denormal as the engine writes floats.
const char* const LARGEST_FLOAT = "3.402823e+038/0x7F7FFFFF";
const char* const DENORMAL = "1.401298e-045/0x00000001";

// The sample's tuning file with the value of one key replaced.
std::function<std::string(const std::string&)> Tuning(const std::string& key, const std::string& value) {
  return [key, value](const std::string& text) {
    const size_t at = text.find(" " + key + "=\"");
    if (at == std::string::npos) {
      return text;
    }
    const size_t begin = at + key.size() + 3;
    return std::string(text).replace(begin, text.find('"', begin) - begin, value);
  };
}

// The seeded save with Keeper's level in progress: a field of one row whose attributes and cell are
// given, as the game writes a level it leaves.
std::function<std::string(const std::string&)> SavedLevel(const std::string& attributes, const std::string& cell) {
  return [attributes, cell](const std::string& storage) {
    std::string text = storage;
    const std::string field = "<Field matchCounter=\"0\" " + attributes + " levelName=\"1\" chips=\"0123\"><Line>" +
                              cell + "<Cell color=\"1\" born=\"true\" painted=\"1\" locked=\"0\" bonus=\"0\"/></Line>"
                              "</Field>";
    return gamerun::SetStoredXml(text, KEEPER, "Game field", field) ? text : storage;
  };
}

const std::string ATTRIBUTE = "Error: The attribute ";
const std::string PLAIN_CELL = "<Cell color=\"0\" born=\"true\" painted=\"0\" locked=\"0\" bonus=\"0\"/>";
const std::string LEVEL_TIMES = "levelTime=\"60\" levelTimeCounter=\"30.0\"";

const BrokenFile ROWS[] = {
    // The level timer divides by its hide threshold and by one minus it, and scales its marker.
    {"TheLargestFloatAsTheTimersMarkerScale", "screens/match3.xml",
     [](const std::string& t) { return Replaced(t, "minScale=\"0.5\"", std::string("minScale=\"") + LARGEST_FLOAT + "\""); },
     Route::MATCH_THREE, "minScale=\"3.402823e+038",
     {ATTRIBUTE + "\"minScale\" of <GameTimeCounter> is \"" + LARGEST_FLOAT + "\": it must be between 0 and 100"}},
    {"ADenormalAsTheTimersHideThreshold", "screens/match3.xml",
     [](const std::string& t) { return Replaced(t, "hideProcess=\"0.05\"", std::string("hideProcess=\"") + DENORMAL + "\""); },
     Route::MATCH_THREE, "hideProcess=\"1.401298e-045",
     {ATTRIBUTE + "\"hideProcess\" of <GameTimeCounter> is \"" + DENORMAL + "\": it must be between 0.001 and 0.999"}},
    // The tuning values: a pause that asks a hint again, a gravity that brings the falls down, a time
    // that the vanishing divides by.
    {"NoHintPauseInTheTuning", "ini.xml", Tuning("HINT_PAUSE", "0.0"), Route::MATCH_THREE, "<ini ",
     {ATTRIBUTE + "\"HINT_PAUSE\" of <ini> is \"0.0\": it must be between 0.5 and 60"}},
    {"ANegativeGravityInTheTuning", "ini.xml", Tuning("GRAVITY", "-1200.0"), Route::MATCH_THREE, "<ini ",
     {ATTRIBUTE + "\"GRAVITY\" of <ini> is \"-1200.0\": it must be between 100 and 100000"}},
    {"TheLargestFloatAsTheHideTimeInTheTuning", "ini.xml", Tuning("HIDE_TIME", LARGEST_FLOAT), Route::MATCH_THREE,
     "<ini ", {ATTRIBUTE + "\"HIDE_TIME\" of <ini> is \"" + LARGEST_FLOAT + "\": it must be between 0.001 and 10"}},
    {"TheSmallestIntAsTheCycleLevelInTheTuning", "ini.xml", Tuning("CYCLE_LEVEL", "-2147483648"), Route::MATCH_THREE,
     "<ini ", {ATTRIBUTE + "\"CYCLE_LEVEL\" of <ini> is \"-2147483648\": it must be 1 or more"}},
    // A level in progress that the save keeps: its size within the grid, its time left within its time,
    // its cells' colours those the grid holds.
    {"ASavedLevelWiderThanTheGrid", "Storage.xml", SavedLevel("sizeX=\"16\" sizeY=\"1\" " + LEVEL_TIMES, PLAIN_CELL),
     Route::MATCH_THREE, "sizeX=\"16\"",
     {ATTRIBUTE + "\"sizeX\" of <Field> is \"16\": it must be between 1 and 15", "While reading <Field>"},
     Stand::SAVE},
    {"TheLargestFloatAsASavedLevelsTimeLeft", "Storage.xml",
     SavedLevel(std::string("sizeX=\"2\" sizeY=\"1\" levelTime=\"60\" levelTimeCounter=\"") + LARGEST_FLOAT + "\"",
                PLAIN_CELL),
     Route::MATCH_THREE, "levelTimeCounter=\"3.402823e+038",
     {ATTRIBUTE + "\"levelTimeCounter\" of <Field> is \"" + LARGEST_FLOAT + "\": it must be between 0 and \"levelTime\""},
     Stand::SAVE},
    {"TheLargestIntAsASavedCellsColour", "Storage.xml",
     SavedLevel("sizeX=\"2\" sizeY=\"1\" " + LEVEL_TIMES,
                "<Cell color=\"2147483647\" born=\"true\" painted=\"0\" locked=\"0\" bonus=\"0\"/>"),
     Route::MATCH_THREE, "color=\"2147483647\"",
     {ATTRIBUTE + "\"color\" of <Cell> is \"2147483647\": it must be -2 (no cell), -1 (empty), a chip's 0 to 8 or a "
                  "bonus piece's 16 to 20",
      "While reading <Cell>"},
     Stand::SAVE},
};

INSTANTIATE_TEST_SUITE_P(MatchThreeExtremes, BrokenDataEndToEndTest, ::testing::ValuesIn(ROWS), CaseName<BrokenFile>);

}  // namespace
