// End-to-end runs on copies of the sample data whose start script asks for a float with a default that is
// no finite number, which no later start could read back. Each ends the game with code 1 and words at the
// script's line, and the save keeps the player.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BrokenDataRun.h"

namespace {

using namespace brokendata;

// The script with line put before its first line.
std::function<std::string(const std::string&)> FirstLine(const std::string& line) {
  return [line](const std::string& text) { return line + "\n" + text; };
}

const char* const NOT_A_FLOAT = ": it must be between -3.4e38 and 3.4e38";

const BrokenFile ROWS[] = {
    {"AGlobalFloatDefaultOfNaN", "start.lua", FirstLine("PermanentStorage.GetGlobalFloatOrDef(\"sweep\", 0/0)"),
     Route::MAIN_MENU, "GetGlobalFloatOrDef",
     {std::string("Error: The float \"sweep\" is -nan") + NOT_A_FLOAT, "the script \"start.lua\", line 1\n"}},
    {"AGlobalFloatDefaultOfInfinity", "start.lua", FirstLine("PermanentStorage.GetGlobalFloatOrDef(\"sweep\", 1/0)"),
     Route::MAIN_MENU, "GetGlobalFloatOrDef",
     {std::string("Error: The float \"sweep\" is inf") + NOT_A_FLOAT, "the script \"start.lua\", line 1\n"}},
    {"ALocalFloatDefaultOfNaN", "start.lua", FirstLine("PermanentStorage.GetLocalFloatOrDef(\"sweep\", 0/0)"),
     Route::MAIN_MENU, "GetLocalFloatOrDef",
     {std::string("Error: The float \"sweep\" is -nan") + NOT_A_FLOAT, "the script \"start.lua\", line 1\n"}},
    {"ALocalFloatDefaultOfMinusInfinity", "start.lua",
     FirstLine("PermanentStorage.GetLocalFloatOrDef(\"sweep\", -1/0)"), Route::MAIN_MENU, "GetLocalFloatOrDef",
     {std::string("Error: The float \"sweep\" is -inf") + NOT_A_FLOAT, "the script \"start.lua\", line 1\n"}},
};

INSTANTIATE_TEST_SUITE_P(EachFloatDefault, BrokenDataEndToEndTest, ::testing::ValuesIn(ROWS), CaseName<BrokenFile>);

}  // namespace
