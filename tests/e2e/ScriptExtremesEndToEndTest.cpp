// End-to-end runs on copies of the sample data whose scripts hand the engine numbers beyond what their use
// needs: a layer field at inf or 1e300, a period of 0, an ease past its range, an int argument beyond an
// int, a level time of inf, a stored inf, a reminder's delay of 0. Each ends the game with code 1 and a
// report that names the rule and the script's line of the call (or the function's definition), and a
// message a script armed names where it was armed.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BrokenDataRun.h"

namespace {

using namespace brokendata;

// The script with its first occurrence of what replaced by by.
std::function<std::string(const std::string&)> Rewritten(const std::string& what, const std::string& by) {
  return [what, by](const std::string& text) { return Replaced(text, what, by); };
}

// The samples menu, whose layered animation runs "mult.lua".
const std::string TO_THE_MENU = gamerun::TO_THE_MENU + CloseAt(5);
// The first screen, long enough for the ticker's reminder (a quarter of a second) to go off.
const std::string THROUGH_THE_TICKERS_FIRST_WAVE = gamerun::TO_THE_GALLERY + CloseAt(40);

const BrokenFile ROWS[] = {
    {"AnInfiniteFieldOfALayerObject", "mult.lua",
     Rewritten("sea.fish.front.x = getPeriod(time * 60, LANE) - 48", "sea.fish.front.x = 1 / 0"), Route::FIRST_SCREEN,
     "sea.fish.front.x = 1 / 0",
     {"Error: The field \"x\" of the layer object \"front\" is inf: it must be between -100000 and 100000",
      "While running the script \"mult.lua\", line "},
     Stand::TEXT, nullptr, nullptr, TO_THE_MENU},
    {"AnAngleOfALayerObjectBeyondAMillionDegrees", "mult.lua",
     Rewritten("sea.weeds.left.angle = 8 * math.sin(time * 1.5)", "sea.weeds.left.angle = 1e300"), Route::FIRST_SCREEN,
     "sea.weeds.left.angle = 1e300",
     {"Error: The field \"angle\" of the layer object \"left\" is 1e+300: it must be between -1e+06 and 1e+06"},
     Stand::TEXT, nullptr, nullptr, TO_THE_MENU},
    {"APeriodOfZero", "mult.lua", Rewritten("getPeriod(time * 60, LANE)", "getPeriod(time * 60, 0)"),
     Route::FIRST_SCREEN, "getPeriod(time * 60, 0)",
     {"Error: The argument \"period\" of getPeriod is 0: it must be between 0.001 and 1e+06"}, Stand::TEXT, nullptr,
     nullptr, TO_THE_MENU},
    {"AnEaseBeyondItsWay", "mult.lua", Rewritten("sea.fish.back.y = 62", "sea.fish.back.y = 62 + ease(time + 2, 0, 0)"),
     Route::FIRST_SCREEN, "ease(time + 2, 0, 0)",
     {"Error: The argument \"t\" of ease is 2: it must be between 0 and 1"}, Stand::TEXT, nullptr, nullptr,
     TO_THE_MENU},
    // Run by the message that the script posted: the report names the line of the call, and the post apart.
    {"AnIntArgumentBeyondAnIntInAFunctionAPostedMessageRuns", "start.lua",
     Rewritten("DefineLocal(\"Menu scene\", PermanentStorage.SetLocalString, \"1\")",
               "PermanentStorage.SetLocalInt(\"Menu scene\", 1e10)"),
     Route::MAIN_MENU, "SetLocalInt(\"Menu scene\", 1e10)",
     {"Error: The second argument of PermanentStorage.SetLocalInt is 1e+10: it must be between -2147483648 and 2147483647",
      "While delivering \"main_menu\" to \"lua:ShowMainMenu\", posted from the script \"start.lua\", line "}},
    {"ALevelTimeOfInfinity", "start.lua", Rewritten("return math.max(fileTime, 30)", "return 1 / 0"),
     Route::MATCH_THREE, "function LevelTime(fileTime)",
     {"Error: The result of \"LevelTime\" is inf: it must be between 1 and 86400",
      "While reading the result of \"LevelTime\", defined in the script \"start.lua\", line "}},
    {"ALevelTimeOf1e300", "start.lua", Rewritten("return math.max(fileTime, 30)", "return 1e300"), Route::MATCH_THREE,
     "function LevelTime(fileTime)", {"Error: The result of \"LevelTime\" is 1e+300: it must be between 1 and 86400"}},
    {"AStoredInfinity", "start.lua",
     Rewritten("PermanentStorage.SetLocalInt(\"visits\",",
               "PermanentStorage.SetLocalFloat(\"sample progress\", 1 / 0)\n--"),
     Route::MAIN_MENU, "SetLocalFloat(\"sample progress\", 1 / 0)",
     {"Error: The float \"sample progress\" is inf: it must be between -3.4e38 and 3.4e38"}},
    {"AReminderDelayOfZero", "start.lua", Rewritten("\"set delay 0.25\"", "\"set delay 0.0\""), Route::FIRST_SCREEN,
     "\"set delay 0.0\"",
     {"Error: The value \"set delay\" is 0: it must be between 0.001 and 86400",
      "While delivering \"set delay 0.0\" to \"ticker reminder\", sent from the script \"start.lua\", line "}},
    {"AMessageArmedByAScriptToNobody", "start.lua", Rewritten("\"report to lua:Tick\"", "\"report to nobody\""),
     Route::FIRST_SCREEN, "\"set delay 0.25\"",
     {"Error: Message receiver 'nobody' not found",
      "While delivering \"tide\" to \"nobody\", armed from the script \"start.lua\", line "},
     Stand::TEXT, nullptr, nullptr, THROUGH_THE_TICKERS_FIRST_WAVE},
};

INSTANTIATE_TEST_SUITE_P(EachScriptExtreme, BrokenDataEndToEndTest, ::testing::ValuesIn(ROWS), CaseName<BrokenFile>);

}  // namespace
