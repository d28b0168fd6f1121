// End-to-end runs on copies of the sample data where a value cannot be kept or a name names nothing: a
// script's get-or-default of a float that is no finite number, a picture of the start-up list that is not
// there. Each ends the game with code 1 and words at the script's line or the list's element, and the
// save keeps the player.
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
    // Its pictures are read when the load screen first shows them, but told where the list names them.
    // The loader's report still nests the attempt at the picture's pair: its head is not checked here.
    {"AStartUpPictureThatIsNotThere", "resources/startup.xml",
     [](const std::string& t) { return Replaced(t, "path=\"textures\\startup_bar.png\"", "path=\"sweep_nothing.png\""); },
     Route::MAIN_MENU, "sweep_nothing.png",
     {"Error: Cannot open file sweep_nothing.png\nNo such file or directory",
      "While reading <texture> in \"resources\\startup.xml\""}},
};

INSTANTIATE_TEST_SUITE_P(EachNamedPlace, BrokenDataEndToEndTest, ::testing::ValuesIn(ROWS), CaseName<BrokenFile>);

}  // namespace
