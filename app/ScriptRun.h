// A call from the engine into the scripts: run under a message handler, held by the budget, and its
// fault reported once, in words, at the script's place.
#pragma once

#include <string>

struct lua_State;

namespace ScriptMap {

// Calls the function under its arguments on the state's stack, as lua_pcall does, and reports a fault
// with the caption "Error", then returns false with the error off the stack; the report throws inside a
// catch scope. While the call runs, a failure inside a bound call adds `While running the script
// "start.lua", line N`, the line its innermost script function stands at, one such line for each
// script call under way, the innermost first. A fault of the call itself gets the same line, at the
// place of the fault: Lua's own error, the binding library's wrong call in words, an error value that
// is no text, the instruction budget or the memory bound. The first call that does not nest in another
// begins the budget afresh.
bool CallProtected(lua_State* state, int argumentCount, int resultCount);

// Reports a chunk that Lua could not load (its message on top of the stack, which leaves it) at the
// place Lua's message names, or else at the chunk (its name as a place names it; empty: none).
void ReportLoadFailure(lua_State* state, int status, const std::string& chunk);

// Pushes a report that a bound call threw, as the error the binding library raises in the script; a
// fault that is a report already is passed on as it stands, not told again.
void PushReport(lua_State* state, const std::string& report);

}  // namespace ScriptMap
