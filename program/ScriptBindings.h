// The script interface's names that belong to the layers above the shell.
#pragma once

struct lua_State;

// Adds the binders of the class "Effect", of the global functions that load resources and control
// trees and send messages, and of the layered animation's classes, each at its place in the
// registration's order, and lets the layered animation's sets reach the scripts. Before the
// interpreter state is opened; calling it again changes nothing.
void AddScriptBindings();

// The classes "LayerSet", "AnimLayer" and "LayerObject" of the layered animation, on the given state.
// Lookups of names that are not there give nil.
void RegisterLayeredAnimationClasses(lua_State* state);
