// The Lua host: the one interpreter state, running script files and text, calling global functions by name.
#pragma once

#include <string>

#include "core/DataRule.h"

struct lua_State;

// Every script error (unreadable file, syntax error, runtime error, failed call) is reported through
// the failure reporter with the caption "Error" and Lua's own message, or words where it is no text
// (app/ScriptRun.h), and the line `While running the script "start.lua", line N` with the
// script's place. Every operation that returns leaves the Lua stack as it found it, also when the
// report throws inside a catch scope. While a script runs, any other failure (a bound call that
// reports) adds the same line with the line the script stands at, one per script call under way. A
// call stops at the instruction budget and the scripts' memory at its bound (app/ScriptLimits.h).
namespace ScriptMap {

// Null until Open; never closed.
extern lua_State* luaState;

// Creates the bounded state with the base (and coroutine), string and math libraries, then luabind.
// Scripts reach no file: the base library's dofile and loadfile are gone, and its load and loadstring
// take text only, as the host's own loading does: never a precompiled chunk.
void Open();

// Loads the file as a chunk and runs it with no arguments and no results.
void RunFile(const std::string& fileName);
// Loads the text as a chunk named by the text itself and runs it.
void RunString(const std::string& text);

// Call the global whose key is the whole name (dots are not followed into tables). A global that is no
// function is reported before any call, naming it: `The function "AnimationDo" that the engine calls is
// nil: it must be a function of the scripts`.
void CallFunction(const std::string& name);
void CallFunctionWithString(const std::string& name, const std::string& argument);
void CallFunctionWithFloat(const std::string& name, float argument);
// Calls with one number and returns the number result, which must be a number a float holds; 0 after
// a reported and caught failure of the call. A result of another type or one that breaks the rule
// (`The result of "TimeBonusK" is inf: it must be between -3.4e38 and 3.4e38`) is reported under the
// line `While reading the result of "TimeBonusK", defined in the script "start.lua", line N`.
float EvalFloatFunction(const std::string& name, float argument);
// The same, with the result held to the caller's rule (app/ScriptNumbers.h) instead.
float EvalFloatFunction(const std::string& name, float argument, const DataRule<double>& rule);

// A place in a script: Lua's short name of the chunk (the file, or [string "..."] for a text) and the line.
struct ScriptPlace {
  std::string chunk;  // empty: Lua knows no place
  int line = 0;
};

// Where the script function stands that called the bound function now running on state.
ScriptPlace CallerPlace(lua_State* state);

}  // namespace ScriptMap
