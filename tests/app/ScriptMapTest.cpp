// The Lua host: files, text, calls by name, error reports with the caption "Error", stack balance.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <lua.hpp>
#include <luabind/luabind.hpp>

#include <algorithm>
#include <cfenv>
#include <cstdlib>
#include <functional>
#include <string>

#include "app/ScriptMap.h"
#include "core/AssertionFailed.h"
#include "core/DataFolder.h"
#include "support/RunFolder.h"
#include "support/TempFolder.h"

namespace {

// A rule that every result these tests ask for keeps, for the tests of what the rule does not decide.
const DataRule<double> ANY_RESULT = Between(-1.0e300, 1.0e300);

// A bound function whose engine check fails for values that are not positive.
float CheckedHalf(float value) {
  Assert(value > 0.0f);
  return value / 2.0f;
}

// A bound function that calls a script function by name, as a message to a "lua:" receiver does.
void CallBack(const std::string& name) { ScriptMap::CallFunction(name); }

class ScriptMapTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Another suite of the program may have opened the one state already.
    if (ScriptMap::luaState == nullptr) {
      ScriptMap::Open();
    }
    static bool registered = false;
    if (!registered) {
      luabind::module(ScriptMap::luaState)[luabind::def("CheckedHalf", &CheckedHalf),
                                           luabind::def("CallBack", &CallBack)];
      registered = true;
    }
  }
  void SetUp() override {
    Core::dataFolder = _folder.Path();
    _top = lua_gettop(ScriptMap::luaState);
  }
  void TearDown() override {
    EXPECT_EQ(_top, lua_gettop(ScriptMap::luaState)) << "the Lua stack height changed";
    Core::dataFolder = testsupport::RunFolder();
  }

  // Runs the action inside a catch scope and returns the reported message ("" when none).
  static std::string Report(const std::function<void()>& action) {
    AssertionCatchScope scope;
    try {
      action();
    } catch (const AssertionFailedException& e) {
      return e.Message();
    }
    return "";
  }

  // How often the text holds the part.
  static int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
      ++count;
    }
    return count;
  }

  // A global of the script state as text: its value when it is a string or number, else its type.
  static std::string Global(const char* name) {
    lua_State* state = ScriptMap::luaState;
    lua_getglobal(state, name);
    std::string result = lua_isstring(state, -1) ? lua_tostring(state, -1) : luaL_typename(state, -1);
    lua_pop(state, 1);
    return result;
  }

  std::string WriteScript(const std::string& name, const std::string& text) {
    _folder.Write(name, text);
    return _folder.File(name);
  }

  testsupport::TempFolder _folder;
  int _top = 0;
};

TEST_F(ScriptMapTest, OnlyBaseCoroutineStringAndMathAreOpen) {
  ScriptMap::RunString(
      "libs = type(string) .. ' ' .. type(math) .. ' ' .. type(coroutine) .. ' ' .. type(io) .. ' ' .. "
      "type(os) .. ' ' .. type(table) .. ' ' .. type(debug) .. ' ' .. type(require) .. ' ' .. type(print)");
  EXPECT_EQ("table table table nil nil nil nil nil function", Global("libs"));
}

// Scripts reach no file, and nothing loads a precompiled chunk, whose bytes Lua does not check.
TEST_F(ScriptMapTest, ScriptsReachNoFileAndLoadTextOnly) {
  const struct {
    const char* script;
    const char* result;
  } cases[] = {
      {"r = type(dofile) .. ' ' .. type(loadfile)", "nil nil"},
      {"r = load('return 6 * 7')()", "42"},
      {"r = loadstring('return 6 * 7')()", "42"},
      {"r = load(function() local p = piece piece = nil return p end)", "function"},
      {"local f, message = load(string.dump(function() end)) r = message",
       "attempt to load a binary chunk (mode is 't')"},
      {"local f, message = load(string.dump(function() end), 'b', 'b') r = message",
       "attempt to load a binary chunk (mode is 't')"},
      {"local f, message = loadstring(string.dump(function() end)) r = message",
       "attempt to load a binary chunk (mode is 't')"},
      {"local f = load('return x', 'chunk', 't', {x = 'own'}) r = f()", "own"},
  };
  for (const auto& c : cases) {
    ScriptMap::RunString("r = nil piece = 'return 1'\n" + std::string(c.script) + "\nr = type(r) == 'function' and 'function' or r");
    EXPECT_EQ(Global("r"), c.result) << c.script;
  }
  ScriptMap::RunString("bytes = string.dump(function() precompiledRan = true end)");
  std::size_t length = 0;
  lua_getglobal(ScriptMap::luaState, "bytes");
  const char* bytes = lua_tolstring(ScriptMap::luaState, -1, &length);
  const std::string precompiled = WriteScript("precompiled.lua", std::string(bytes, length));
  lua_pop(ScriptMap::luaState, 1);
  const std::string message = Report([&] { ScriptMap::RunFile(precompiled); });
  EXPECT_EQ(0u, message.find("Error: attempt to load a binary chunk (mode is 't')\n\n")) << message;
  EXPECT_NE(std::string::npos, message.find("\nWhile running the script \"" + precompiled + "\"")) << message;
  EXPECT_EQ("nil", Global("precompiledRan"));
}

TEST_F(ScriptMapTest, RunFileRunsTheChunkAndGlobalsPersistAcrossCalls) {
  ScriptMap::RunFile(WriteScript("define.lua", "function Twice(x) return x * 2 end\nloaded = 'yes'\n"));
  EXPECT_EQ("yes", Global("loaded"));
  EXPECT_FLOAT_EQ(7.0f, ScriptMap::EvalFloatFunction("Twice", 3.5f));
}

// Engine paths use backslashes and may differ in case from the file system.
TEST_F(ScriptMapTest, RunFileResolvesEnginePaths) {
  ASSERT_EQ(0, mkdir(_folder.File("scripts").c_str(), 0700));
  WriteScript("scripts/mult.lua", "mapped = 'found'\n");
  ScriptMap::RunFile(_folder.Path() + "Scripts\\Mult.lua");
  EXPECT_EQ("found", Global("mapped"));
}

TEST_F(ScriptMapTest, MissingFileIsReportedWithLuasOpenMessage) {
  std::string path = _folder.File("absent.lua");
  std::string message = Report([&] { ScriptMap::RunFile(path); });
  EXPECT_EQ(0u, message.find("Error: cannot open " + path)) << message;
}

TEST_F(ScriptMapTest, SyntaxErrorIsReportedWithChunkAndLineAndNothingRuns) {
  std::string path = WriteScript("syntax.lua", "syntaxRan = 1\nif then\n");
  std::string message = Report([&] { ScriptMap::RunFile(path); });
  EXPECT_EQ(0u, message.find("Error: " + path + ":2: unexpected symbol near 'then'")) << message;
  EXPECT_EQ("nil", Global("syntaxRan"));
}

TEST_F(ScriptMapTest, RuntimeErrorHalfWayKeepsTheEffectsBeforeIt) {
  std::string path = WriteScript("half.lua", "before = 1\nerror('half way')\nafter = 1\n");
  std::string message = Report([&] { ScriptMap::RunFile(path); });
  EXPECT_EQ(0u, message.find("Error: " + path + ":2: half way")) << message;
  EXPECT_EQ("1", Global("before"));
  EXPECT_EQ("nil", Global("after"));
}

TEST_F(ScriptMapTest, RunStringNamesTheChunkByItsText) {
  std::string message = Report([] { ScriptMap::RunString("error('from text')"); });
  EXPECT_EQ(0u, message.find("Error: [string \"error('from text')\"]:1: from text")) << message;
}

TEST_F(ScriptMapTest, CallsByNamePassTheirArgumentsExactly) {
  ScriptMap::RunString(
      "calls = 0\n"
      "function Count() calls = calls + 1 end\n"
      "function Receive(text) received = text .. '|' .. type(text) end\n"
      "function Step(dt) stepped = dt end\n"
      "function TimeBonusK(level) asked = level return level / 2 end\n");
  ScriptMap::CallFunction("Count");
  ScriptMap::CallFunction("Count");
  EXPECT_EQ("2", Global("calls"));
  ScriptMap::CallFunctionWithString("Receive", "Screen saver done");
  EXPECT_EQ("Screen saver done|string", Global("received"));
  ScriptMap::CallFunctionWithFloat("Step", 0.25f);
  EXPECT_EQ("0.25", Global("stepped"));
  EXPECT_EQ(1.5f, ScriptMap::EvalFloatFunction("TimeBonusK", 3.0f));
  EXPECT_EQ("3", Global("asked"));
}

TEST_F(ScriptMapTest, DottedNameIsOneGlobalKeyNotATableField) {
  ScriptMap::RunString(
      "_G['Game.Start'] = function(text) dotted = text end\n"
      "Game = { Start = function(text) field = text end }\n"
      "Menu = { Open = function() opened = true end }\n");
  ScriptMap::CallFunctionWithString("Game.Start", "go");
  EXPECT_EQ("go", Global("dotted"));
  EXPECT_EQ("nil", Global("field"));
  std::string message = Report([] { ScriptMap::CallFunction("Menu.Open"); });
  EXPECT_EQ(0u, message.find("Error: The function \"Menu.Open\" that the engine calls is nil: it must be a function "
                             "of the scripts"))
      << message;
  EXPECT_EQ("nil", Global("opened"));
}

// Every failing call by name reports through the reporter, and the stack stays where it was.
TEST_F(ScriptMapTest, FailedCallsByNameAreReportedAndLeaveTheStackAlone) {
  ScriptMap::RunString("function Fails(x) error('bad ' .. tostring(x)) end\nnotAFunction = 5\n");
  struct Case {
    const char* what;
    std::function<void()> call;
    const char* expected;
  };
  const Case cases[] = {
      {"missing", [] { ScriptMap::CallFunction("NoSuchFunction"); },
       "Error: The function \"NoSuchFunction\" that the engine calls is nil: it must be a function of the scripts"},
      {"number", [] { ScriptMap::CallFunction("notAFunction"); },
       "Error: The function \"notAFunction\" that the engine calls is the number 5: it must be a function of the "
       "scripts"},
      {"missing, with a text", [] { ScriptMap::CallFunctionWithString("NoSuchFunction", "m"); },
       "Error: The function \"NoSuchFunction\" that the engine calls is nil"},
      {"missing, with a number", [] { ScriptMap::CallFunctionWithFloat("NoSuchFunction", 1.0f); },
       "Error: The function \"NoSuchFunction\" that the engine calls is nil"},
      {"missing, for a result", [] { ScriptMap::EvalFloatFunction("NoSuchFunction", 1.0f); },
       "Error: The function \"NoSuchFunction\" that the engine calls is nil"},
      {"string", [] { ScriptMap::CallFunctionWithString("Fails", "s"); }, "Error: [string"},
      {"float", [] { ScriptMap::CallFunctionWithFloat("Fails", 2.0f); }, "Error: [string"},
      {"eval", [] { ScriptMap::EvalFloatFunction("Fails", 1.0f, ANY_RESULT); }, "Error: [string"},
  };
  for (const Case& c : cases) {
    int top = lua_gettop(ScriptMap::luaState);
    std::string message = Report(c.call);
    EXPECT_EQ(0u, message.find(c.expected)) << c.what << ": " << message;
    EXPECT_EQ(top, lua_gettop(ScriptMap::luaState)) << c.what;
  }
  AssertionCatchScope scope;
  float result = 99.0f;
  try {
    result = ScriptMap::EvalFloatFunction("Fails", 1.0f, ANY_RESULT);
  } catch (const AssertionFailedException&) {
  }
  EXPECT_EQ(99.0f, result) << "the report throws inside a catch scope; nothing is returned";
}

TEST_F(ScriptMapTest, EvalOfANonNumberResultIsReported) {
  ScriptMap::RunString("function Word(x) return 'many' end\nfunction Digits(x) return '2' end\n");
  EXPECT_EQ(0u, Report([] { ScriptMap::EvalFloatFunction("Word", 1.0f); })
                    .find("Error: The result of \"Word\" is the text \"many\": it must be a number"));
  EXPECT_NE("", Report([] { ScriptMap::EvalFloatFunction("Digits", 1.0f, ANY_RESULT); }));
}

// A result asked for with no rule of its use must still be a number a float holds.
TEST_F(ScriptMapTest, EvalWithoutARuleRefusesAResultNoFloatHolds) {
  ScriptMap::RunString(
      "function Huge(x) return 1e300 end\n"
      "function Nan(x) return 0/0 end\n"
      "function Calls(x) return x end\n");
  EXPECT_EQ(-2.5f, ScriptMap::EvalFloatFunction("Calls", -2.5f));
  for (const char* name : {"Huge", "Nan"}) {
    const std::string message = Report([name] { ScriptMap::EvalFloatFunction(name, 1.0f); });
    EXPECT_EQ(0u, message.find(std::string("Error: The result of \"") + name + "\" is ")) << message;
    EXPECT_NE(std::string::npos, message.find(": it must be between -3.4e38 and 3.4e38\n")) << message;
    EXPECT_NE(std::string::npos, message.find(std::string("While reading the result of \"") + name +
                                              "\", defined in the script \"[string "))
        << message;
  }
}

TEST_F(ScriptMapTest, StackHeightIsUnchangedAfterSuccessfulCalls) {
  ScriptMap::RunString("function Nothing() end\nfunction Many(x) return 1, 2, 3 end\n");
  std::string path = WriteScript("ok.lua", "return 1, 2\n");
  for (int round = 0; round < 3; ++round) {
    ScriptMap::RunFile(path);
    ScriptMap::RunString("return 'discarded'");
    ScriptMap::CallFunction("Nothing");
    ScriptMap::CallFunction("Many");
    ScriptMap::CallFunctionWithString("Many", "x");
    ScriptMap::CallFunctionWithFloat("Many", 1.0f);
    EXPECT_EQ(1.0f, ScriptMap::EvalFloatFunction("Many", 1.0f));
    EXPECT_EQ(_top, lua_gettop(ScriptMap::luaState));
  }
}

// A failed engine check inside a bound call becomes a Lua error carrying the check's message.
TEST_F(ScriptMapTest, FailedCheckInsideBoundCallReachesLuaAsAnError) {
  ScriptMap::RunString(
      "function Guarded(x) local ok, message = pcall(CheckedHalf, x) caught = message return 0 end\n"
      "function Unguarded(x) return CheckedHalf(x) end\n");
  EXPECT_EQ(2.0f, ScriptMap::EvalFloatFunction("Unguarded", 4.0f));
  {
    AssertionCatchScope scope;
    ScriptMap::CallFunctionWithFloat("Guarded", -1.0f);
  }
  EXPECT_EQ(0u, Global("caught").find("Assertion failed: value > 0.0f")) << Global("caught");
  // The report reaches the engine as it was made, not told again.
  std::string message = Report([] { ScriptMap::EvalFloatFunction("Unguarded", -1.0f, ANY_RESULT); });
  EXPECT_EQ(0u, message.find("Assertion failed: value > 0.0f\n\n")) << message;
  EXPECT_EQ(1u, Count(message, "While running the script")) << message;
}

// A failure inside a bound call names the script's line of the call, once for each script call under
// way, the innermost first; an error of Lua's own is told at its place the same way.
TEST_F(ScriptMapTest, AFailureInsideABoundCallNamesTheLineOfTheCallInEachScriptUnderWay) {
  ScriptMap::RunString("function Inner()\n  local unused = 1\n  CheckedHalf(-1)\nend");
  const std::string message = Report([] { ScriptMap::RunString("local unused = 1\nCallBack('Inner')"); });
  EXPECT_NE(std::string::npos, message.find("Assertion failed: value > 0.0f")) << message;
  EXPECT_NE(std::string::npos, message.find("\nWhile running the script \"[string \"function Inner()...\"]\", line 3\n"
                                            "While running the script \"[string \"local unused = 1...\"]\", line 2"))
      << message;
  EXPECT_NE(std::string::npos, Report([] { ScriptMap::RunString("\nerror('own')"); })
                                   .find("\nWhile running the script \"[string \"...\"]\", line 2"));
  EXPECT_EQ(std::string::npos, Report([] { CheckedHalf(-1.0f); }).find("While running")) << "no script runs";
}

// A result that breaks the rule the engine needs is told with the function's definition, and so is one
// that is no number; a result at a bound is taken.
TEST_F(ScriptMapTest, AResultOutsideItsRuleIsToldNamingWhereTheFunctionIsDefined) {
  ScriptMap::RunString(
      "-- results\n"
      "function Endless(x)\n"
      "  return 1 / 0\n"
      "end\n"
      "function Vast(x) return 1e300 end\n"
      "function Below(x) return -1 end\n"
      "function Nothing(x) end\n"
      "function Undefined(x) return 0 / 0 end\n"
      "function Day(x) return 86400 end\n");
  const DataRule<double> time = Between(1.0, 86400.0);
  const struct {
    const char* name;
    int line;
    const char* head;
  } cases[] = {
      {"Endless", 2, "Error: The result of \"Endless\" is inf: it must be between 1 and 86400"},
      {"Vast", 5, "Error: The result of \"Vast\" is 1e+300: it must be between 1 and 86400"},
      {"Below", 6, "Error: The result of \"Below\" is -1: it must be between 1 and 86400"},
      {"Nothing", 7, "Error: The result of \"Nothing\" is nil: it must be a number"},
      {"Undefined", 8, "Error: The result of \"Undefined\" is -nan: it must be between 1 and 86400"},
  };
  for (const auto& c : cases) {
    const std::string message = Report([&] { ScriptMap::EvalFloatFunction(c.name, 1.0f, time); });
    EXPECT_EQ(0u, message.find(std::string(c.head) + "\n\n")) << message;
    const std::string definition = "\nWhile reading the result of \"" + std::string(c.name) +
                                   "\", defined in the script \"[string \"-- results...\"]\", line " +
                                   std::to_string(c.line);
    EXPECT_EQ(message.substr(message.size() - std::min(message.size(), definition.size())), definition) << message;
  }
  EXPECT_EQ(86400.0f, ScriptMap::EvalFloatFunction("Day", 1.0f, time));
}

// An error value that is no text is told in words, at the line that raised it.
TEST_F(ScriptMapTest, AnErrorValueOfAnyKindIsToldAtItsLine) {
  const struct {
    const char* raise;
    const char* head;
  } cases[] = {
      {"error({})", "Error: The error that the script raised is a table: it must be a text"},
      {"error()", "Error: The error that the script raised is nil: it must be a text"},
      {"error(nil)", "Error: The error that the script raised is nil: it must be a text"},
      {"error(false)", "Error: The error that the script raised is false: it must be a text"},
      {"error(coroutine.create(print))", "Error: The error that the script raised is a coroutine: it must be a text"},
      {"error(42, 0)", "Error: 42"},
      {"error('said')", "Error: [string \"...\"]:3: said"},
  };
  for (const auto& c : cases) {
    const std::string message = Report([&] {
      ScriptMap::RunString("\nlocal function Raise()\n  " + std::string(c.raise) + "\nend\nRaise()");
    });
    EXPECT_EQ(0u, message.find(std::string(c.head) + "\n\n")) << message;
    EXPECT_NE(std::string::npos, message.find("\nWhile running the script \"[string \"...\"]\", line 3")) << message;
  }
}

// An endless loop is stopped after the budget, at its line; neither a script's own pcall nor a
// coroutine keeps it going.
TEST_F(ScriptMapTest, AnEndlessLoopIsStoppedAtItsLineWhereverItRuns) {
  const std::string stopped =
      "Error: A script call has run 300000000 instructions without returning, the most one may: it is stopped\n\n";
  const struct {
    const char* script;
    const char* place;
  } cases[] = {
      {"local n = 0\nwhile true do\n  n = n + 1\nend", "\"[string \"local n = 0...\"]\", line 3"},
      {"local function Spin()\n  while true do end\nend\nlocal co = coroutine.create(Spin)\ncoroutine.resume(co)\n"
       "while true do pcall(Spin) end",
       "\"[string \"local function Spin()...\"]\", line 2"},
  };
  for (const auto& c : cases) {
    const std::string message = Report([&] { ScriptMap::RunString(c.script); });
    EXPECT_EQ(0u, message.find(stopped)) << message;
    EXPECT_NE(std::string::npos, message.find("\nWhile running the script " + std::string(c.place))) << message;
  }
  ScriptMap::RunString("afterwards = 'runs'");
  EXPECT_EQ("runs", Global("afterwards")) << "the next call has its own budget";
}

// Each call the engine makes has its own budget; the calls a script makes back into the scripts
// through the engine share it.
TEST_F(ScriptMapTest, ACallFromTheEngineHasItsOwnBudgetWhichTheCallsInsideItShare) {
  ScriptMap::RunString(
      "function Spin(n) for i = 1, n do end end\n"
      "function Inner()\n  Spin(160000000)\nend\n"
      "function Outer(n)\n  Spin(n)\n  CallBack('Inner')\nend\n");
  EXPECT_EQ("", Report([] { ScriptMap::CallFunctionWithFloat("Spin", 160000000.0f); }));
  EXPECT_EQ("", Report([] { ScriptMap::CallFunctionWithFloat("Spin", 160000000.0f); }));
  const std::string message = Report([] { ScriptMap::CallFunctionWithFloat("Outer", 160000000.0f); });
  EXPECT_EQ(0u, message.find("Error: A script call has run 300000000 instructions")) << message;
  // Stopped in the inner call, whose loop stands at line 1, called from the outer call's line 7.
  const std::string chunk = "\"[string \"function Spin(n) for i = 1, n do end end...\"]\"";
  EXPECT_NE(std::string::npos, message.find("\nWhile running the script " + chunk + ", line 1\nWhile running the script " +
                                            chunk + ", line 7"))
      << message;
  EXPECT_EQ(2, Count(message, "While running the script")) << "the outer call tells nothing again: " << message;
}

// The scripts' memory has a bound: a huge string or table is refused at the line that asked for it,
// in words, and the state goes on.
TEST_F(ScriptMapTest, AScriptThatAsksForMoreMemoryThanTheBoundIsToldAtItsLine) {
  const struct {
    const char* script;
    const char* block;
  } cases[] = {
      {"local unused = 1\nhuge = string.rep('x', 2^30)", "1073741864"},
      {"local t = {}\nfor i = 1, 5e7 do t[i] = i end", "67108864"},
      {"local co = coroutine.wrap(function() return string.rep('x', 2^30) end)\nco()", "1073741864"},
  };
  for (const auto& c : cases) {
    const std::string message = Report([&] { ScriptMap::RunString(c.script); });
    EXPECT_EQ(0u, message.find("Error: The scripts would hold more than 64 MiB, the most they may: a block of " +
                               std::string(c.block) + " bytes is refused\n\n"))
        << message;
    EXPECT_NE(std::string::npos, message.find("\", line 2")) << message;
  }
  ScriptMap::RunString("collectgarbage() after = string.rep('y', 3)");
  EXPECT_EQ("yyy", Global("after"));
}

// The game runs with floating-point traps on; script arithmetic and the narrowing of a script's
// number to float must not raise them.
TEST_F(ScriptMapTest, ScriptsRunWithTheFloatingPointTrapsMasked) {
  ScriptMap::RunString("function Huge(x) return 1e300 end\nfunction Spin(x) inf = 1 / 0 nan = 0 / 0 end\n");
  EXPECT_EXIT(
      {
        feenableexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
        ScriptMap::RunString("a = 1 / 0 b = 0 / 0 c = 1e308 * 10 d = math.huge - math.huge");
        ScriptMap::CallFunctionWithFloat("Spin", 1.0f);
        float huge = ScriptMap::EvalFloatFunction("Huge", 1.0f, ANY_RESULT);
        bool trapsStillOn = (fegetexcept() & FE_DIVBYZERO) != 0;
        std::_Exit(trapsStillOn && huge > 3e38f ? 0 : 2);
      },
      ::testing::ExitedWithCode(0), "");
}

// Outside a catch scope a script error ends the process after a box captioned "Error".
TEST_F(ScriptMapTest, ErrorOutsideCatchScopeEndsTheProcess) {
  std::string path = _folder.File("absent.lua");
  EXPECT_EXIT(ScriptMap::RunFile(path), ::testing::ExitedWithCode(1), "^Error: cannot open");
  EXPECT_EXIT(ScriptMap::CallFunction("NoSuchFunction"), ::testing::ExitedWithCode(1),
              "^Error: The function \"NoSuchFunction\" that the engine calls is nil");
}

}  // namespace
