// The words of a script's call to the engine: which function, method, constructor or field it reached,
// what that takes, and what the script gave it instead.
#pragma once

#include <string>

struct lua_State;

namespace ScriptMap {

// A bound function, method, constructor or field setter that a script called, as its sentences name it.
struct BoundCall {
  // "WriteToLog", "PermanentStorage.SetLocalInt", "SoundSystem:SetMusicVolume", "Point" (a constructor),
  // or `The field "x" of AnimLayer`; empty when nothing on the stack says it.
  std::string name;
  // The stack slot of the frame that holds the script's first argument: 2 where the object comes first.
  int firstArgument = 1;
  bool isField = false;  // a field's setter, whose one argument is the value set
};

// The call whose frame stands at the given level of the state's stack (0: the bound function running).
BoundCall DescribeBoundCall(lua_State* state, int level);

// `The first argument of Point`, `The value set to the field "x" of AnimLayer`: what a rule's sentence
// says of the argument at the given 1-based place of the bound call running on the state.
std::string ArgumentSubject(lua_State* state, int place);
// The same for the argument at the given stack index of the bound call running on the state.
std::string ArgumentSubjectAt(lua_State* state, int index);

// The sentence for the binding library's no-match error raised by the bound function at the given
// level: what the call takes and what it was given ("SoundSystem:SetMusicVolume takes a number: its
// first argument is the text "loud""). candidates: the error's list of signatures, one a line. Empty
// when the function at the level is none of the library's (a script raising the library's text again).
std::string WrongCallWords(lua_State* state, int level, const std::string& candidates);

// The sentence for a class that scripts cannot make, called as a constructor ("Effect takes nothing
// that a script gives: only the engine makes one"), when the error raised by the function at the
// given level is the binding library's call of the constructor that the class lacks; else empty.
std::string NoConstructorWords(lua_State* state, int level, const std::string& message);

// A value of the state as a sentence shows it: nil, true, the number 5, the text "loud", a table, a Point.
std::string ValueWords(lua_State* state, int index);

// The error text the binding library gives when no overload takes a call's arguments: its list of
// candidates follows it.
extern const char* const NO_MATCH_HEAD;

}  // namespace ScriptMap
