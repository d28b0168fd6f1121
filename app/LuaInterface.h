// The script interface: the classes, global functions, the PermanentStorage table and the globals scripts see.
#pragma once

class LayerSet;
struct lua_State;

// Registers everything on ScriptMap::luaState, once, after ScriptMap::Open and before any script runs.
// Arguments match strictly by Lua type: a number for an int or float, a string for a string, a boolean
// for a bool, an object of the registered class for a class; anything else is luabind's no-match error.
// An int parameter takes the number truncated toward zero. A failed check inside a bound call reaches
// the script as an error carrying the check's text.
void RegisterLuaBindings();

// The classes "LayerSet", "AnimLayer" and "LayerObject" of the layered animation, on the given state.
// Lookups of names that are not there give nil.
void RegisterLayeredAnimationClasses(lua_State* state);

// Sets the global named after the set to a table: per layer, under the layer's name, a table holding the
// layer under "layer" and then each object under its name; later keys replace earlier ones. The values
// refer to the set's own layers and objects.
void ExportLayerSetToLua(LayerSet& set);
// Clears the global named after the set when it still holds this set's table, so that no script
// reaches the set's layers and objects once they are freed; nothing once the interpreter is closed.
void ForgetLayerSetInLua(const LayerSet& set);
