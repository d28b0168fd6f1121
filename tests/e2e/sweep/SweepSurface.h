// The script interface as the game registers it, read from its bindings: every global function and
// function of a global table, and every class with its constructors, methods and fields, each with the
// parameters of its overloads.
#pragma once

#include <string>
#include <vector>

#include "SweepScripts.h"

namespace sweep {

// The interface a script of the game reaches. The game's own registration runs on an interpreter of
// this process opened as the game opens its own (ScriptMap::Open, RegisterLuaBindings with the program's
// binders installed), and the bindings' own introspection then names what it holds: so a binding added
// later is swept without a list to edit. The libraries that the game opens (Lua's base, coroutine,
// string and math) are part of it, with parameters unknown. False, with the reason, when the interface
// cannot be read.
bool ReadScriptSurface(std::vector<ScriptEntry>& entries, std::string& error);

// The classes of the entries, in their order.
std::vector<std::string> ClassesOf(const std::vector<ScriptEntry>& entries);

}  // namespace sweep
