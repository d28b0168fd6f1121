// End-to-end runs on copies of the sample data whose first script goes wrong the ways a script can
// against the engine: a spline's largest segment, an endless loop, a huge text or table, wrong calls, an
// error value that is no text, the closed file functions, and no script at all. Each ends the game with
// code 1 and a report in words at the script's line, never a crash, a hang or gigabytes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BrokenDataRun.h"

namespace {

using namespace brokendata;

// The first script "start0.lua" with the line added before its one call.
std::function<std::string(const std::string&)> Before(const std::string& line) {
  return [line](const std::string& text) { return Replaced(text, "LoadControlTree(", line + "\nLoadControlTree("); };
}

const BrokenFile ROWS[] = {
    {"ASplinesLargestSegment", "start0.lua",
     Before("local s = Spline() s:addKey(0) s:addKey(1) local f = s:getFrame(2147483647, 0.5)"), Route::START,
     "getFrame(2147483647",
     {"Error: The first argument of Spline:getFrame is 2147483647: it must be between 0 and 0\n"}},
    {"AnEndlessLoop", "start0.lua", Before("while true do end"), Route::START, "while true do end",
     {"Error: A script call has run 300000000 instructions without returning, the most one may: it is stopped\n"}},
    {"AHugeText", "start0.lua", Before("local huge = string.rep('x', 2^30)"), Route::START, "string.rep",
     {"Error: The scripts would hold more than 64 MiB, the most they may: a block of "}},
    {"AHugeTable", "start0.lua", Before("local t = {} for i = 1, 50000000 do t[i] = i end"), Route::START,
     "for i = 1, 50000000",
     {"Error: The scripts would hold more than 64 MiB, the most they may: a block of "}},
    {"AWrongTypeToAFunction", "start0.lua", Before("WriteToLog(nil)"), Route::START, "WriteToLog(nil)",
     {"Error: WriteToLog takes a text: its first argument is nil\n"}},
    {"AWrongTypeToAMethod", "start0.lua", Before("Sound:SetMusicVolume('loud')"), Route::START, "SetMusicVolume",
     {"Error: SoundSystem:SetMusicVolume takes a number: its first argument is the text \"loud\"\n"}},
    {"TooFewArguments", "start0.lua", Before("local e = ease(0.5)"), Route::START, "ease(0.5)",
     {"Error: ease takes three numbers: it is given 1 argument\n"}},
    {"AnErrorThatIsATable", "start0.lua", Before("error({})"), Route::START, "error({})",
     {"Error: The error that the script raised is a table: it must be a text\n"}},
    {"AnErrorThatIsNil", "start0.lua", Before("error(nil)"), Route::START, "error(nil)",
     {"Error: The error that the script raised is nil: it must be a text\n"}},
    {"Dofile", "start0.lua", Before("dofile('start.lua')"), Route::START, "dofile(",
     {"Error: start0.lua:2: attempt to call global 'dofile' (a nil value)\n"}},
    {"Loadfile", "start0.lua", Before("local chunk = loadfile('start.lua')"), Route::START, "loadfile(",
     {"Error: start0.lua:2: attempt to call global 'loadfile' (a nil value)\n"}},
    {"AnEmptyFirstScript", "start0.lua", [](const std::string&) { return std::string(); }, Route::START, "",
     {"Error: The script \"start0.lua\" loaded no control tree: it must call LoadControlTree"}},
};

INSTANTIATE_TEST_SUITE_P(EachScriptFault, BrokenDataEndToEndTest, ::testing::ValuesIn(ROWS), CaseName<BrokenFile>);

}  // namespace
