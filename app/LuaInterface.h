// The script interface: the classes, global functions, the PermanentStorage table and the globals scripts see.
#pragma once

struct lua_State;

// Registers everything on ScriptMap::luaState, once, after ScriptMap::Open and before any script runs.
// Arguments match strictly by Lua type: a number for an int or float, a string for a string, a boolean
// for a bool, an object of the registered class for a class; anything else, and a wrong count, is
// told in words of what the call takes (app/ScriptCallWords.h). Every function and method is bound
// through ScriptMap::Scripted (app/ScriptArguments.h): an int parameter takes the number truncated
// toward zero, which must fit an int, and a float one any number, narrowed without undefined
// behaviour. A failed check inside a bound call reaches the script as an error carrying the check's text.
void RegisterLuaBindings();

// The places in the registration's fixed order where the layers above the shell add their names.
enum class LuaBindingPlace {
  AfterMessageClass,  // after the class "Message", before the controllers' classes
  GlobalFunctions,    // after the shell's own global functions, before the table PermanentStorage
  AfterSoundSystem,   // after the class "SoundSystem", before the globals "Sound" and "kernel"
};

// Adds its names to the given state.
typedef void (*LuaBinder)(lua_State* state);

// RegisterLuaBindings runs the binder at its place, after those added there before; the same binder
// added twice at one place runs once. The program adds its binders before the state is opened.
void AddLuaBinder(LuaBindingPlace place, LuaBinder binder);
