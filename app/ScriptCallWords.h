// The words of a script's call to the engine: what the script gave it.
#pragma once

#include <string>

struct lua_State;

namespace ScriptMap {

// A value of the state as a sentence shows it: nil, true, the number 5, the text "loud", a table, a Point.
std::string ValueWords(lua_State* state, int index);

}  // namespace ScriptMap
