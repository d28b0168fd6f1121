// The script interface: the classes, global functions, the PermanentStorage table and the globals scripts see.
#pragma once

// Registers everything on ScriptMap::luaState, once, after ScriptMap::Open and before any script runs.
// Arguments match strictly by Lua type: a number for an int or float, a string for a string, a boolean
// for a bool, an object of the registered class for a class; anything else is luabind's no-match error.
// An int parameter takes the number truncated toward zero. A failed check inside a bound call reaches
// the script as an error carrying the check's text.
void RegisterLuaBindings();
