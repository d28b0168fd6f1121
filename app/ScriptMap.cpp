// The Lua host: the bounded state with its libraries, chunk loading and guarded calls by name.
#include "app/ScriptMap.h"

#include <lua.hpp>
#include <luabind/exception_handler.hpp>
#include <luabind/luabind.hpp>

#include <cstddef>

#include "app/ScriptCallWords.h"
#include "app/ScriptLimits.h"
#include "app/ScriptNumbers.h"
#include "app/ScriptRun.h"
#include "core/AssertionFailed.h"
#include "core/DataReports.h"
#include "core/FailureContext.h"
#include "platform/FilePath.h"
#include "platform/FloatTrapGuard.h"

namespace ScriptMap {

lua_State* luaState = nullptr;

namespace {

using platform::FloatTrapGuard;

// Restores the stack height when the operation ends, however it ends.
class StackRestorer {
 public:
  explicit StackRestorer(lua_State* state) : _state(state), _top(lua_gettop(state)) {}
  ~StackRestorer() { lua_settop(_state, _top); }
  StackRestorer(const StackRestorer&) = delete;
  StackRestorer& operator=(const StackRestorer&) = delete;

 private:
  lua_State* _state;
  int _top;
};

// The function whose result is being read, named by a failure report while it is:
// `While reading the result of "F", defined in the script "chunk", line N`.
struct ResultReading {
  const std::string& name;
  int function;  // the function's index on the stack
};

std::string DescribeResultReading(const void* subject) {
  const ResultReading& reading = *static_cast<const ResultReading*>(subject);
  const std::string head = "While reading the result of " + Quoted(reading.name);
  lua_Debug definition;
  lua_pushvalue(luaState, reading.function);
  if (lua_getinfo(luaState, ">S", &definition) == 0 || definition.linedefined <= 0) {
    return head;
  }
  return head + ", defined in the script " + Quoted(definition.short_src) + ", line " +
         std::to_string(definition.linedefined);
}

void OpenLibrary(const char* name, lua_CFunction open) {
  luaL_requiref(luaState, name, open, 1);
  lua_pop(luaState, 1);
}

// Loads text as a chunk; never a precompiled one, whose bytes Lua does not check and which could make
// its machine do anything.
int LoadText(const char* text, std::size_t size, const char* chunkName) {
  return luaL_loadbufferx(luaState, text, size, chunkName, "t");
}

// Runs a chunk already loaded (status from the loader); reports a load or run failure. chunk: the
// script's name as a place names it, for a failure whose message names no place.
void RunLoadedChunk(int loadStatus, const std::string& chunk) {
  if (loadStatus != LUA_OK) {
    ReportLoadFailure(luaState, loadStatus, chunk);
    return;
  }
  CallProtected(luaState, 0, 0);
}

// The base library's load and loadstring as scripts have them: text only, whatever mode the script
// asks for. The library's own function is the upvalue; the arguments go on to it with the mode "t".
int LoadTextOnly(lua_State* state) {
  const int given = lua_gettop(state);
  constexpr int ARGUMENTS = 4;  // chunk, chunk name, mode, environment
  lua_settop(state, ARGUMENTS);
  lua_pushvalue(state, lua_upvalueindex(1));
  lua_pushvalue(state, 1);
  lua_pushvalue(state, 2);
  lua_pushliteral(state, "t");
  // An environment given, even nil, stays given.
  if (given >= ARGUMENTS) {
    lua_pushvalue(state, ARGUMENTS);
  }
  lua_call(state, given >= ARGUMENTS ? ARGUMENTS : ARGUMENTS - 1, LUA_MULTRET);
  return lua_gettop(state) - ARGUMENTS;
}

// Scripts reach no file of the machine: dofile and loadfile are gone, and load and loadstring take text.
void CloseTheBox() {
  for (const char* reader : {"dofile", "loadfile"}) {
    lua_pushnil(luaState);
    lua_setglobal(luaState, reader);
  }
  for (const char* loader : {"load", "loadstring"}) {
    lua_getglobal(luaState, loader);
    if (lua_isfunction(luaState, -1)) {
      lua_pushcclosure(luaState, &LoadTextOnly, 1);
      lua_setglobal(luaState, loader);
    } else {
      lua_pop(luaState, 1);
    }
  }
}

// A failed check inside a bound call ends the script call with the report's text as Lua's error.
void PushAssertionText(lua_State* state, const AssertionFailedException& failure) {
  PushReport(state, failure.Message());
}

// The chunk of a script file as the Lua library loads one: without a UTF-8 byte-order mark, and with a
// first line that starts with '#' left empty, so that line numbers stay those of the file.
std::string ChunkOfFile(const std::string& text) {
  std::string chunk = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? text.substr(3) : text;
  if (!chunk.empty() && chunk[0] == '#') {
    chunk.erase(0, chunk.find('\n') == std::string::npos ? chunk.size() : chunk.find('\n'));
  }
  return chunk;
}

// Whether the value at the index can be called: a function, or a value whose metatable gives __call.
bool IsCallable(int index) {
  if (lua_isfunction(luaState, index)) {
    return true;
  }
  const bool called = luaL_getmetafield(luaState, index, "__call") != LUA_TNIL;
  if (called) {
    lua_pop(luaState, 1);
  }
  return called;
}

// Pushes the global of that exact key, which the caller then pushes the arguments for and calls; false,
// after the report, when it is nothing to call (a script that lacks the function, Lua would tell only
// "attempt to call a nil value", naming neither the function nor a place).
bool PushGlobal(const std::string& name) {
  lua_pushglobaltable(luaState);
  lua_pushlstring(luaState, name.data(), name.size());
  lua_rawget(luaState, -2);
  lua_remove(luaState, -2);
  if (IsCallable(-1)) {
    return true;
  }
  ReportBrokenRule("The function " + Quoted(name) + " that the engine calls", ValueWords(luaState, -1),
                   "a function of the scripts");
  return false;
}

// Calls the pushed function with its arguments; false (after the report) when it failed.
bool CallPushed(int argumentCount, int resultCount) { return CallProtected(luaState, argumentCount, resultCount); }

}  // namespace

void Open() {
  FloatTrapGuard guard;
  luaState = NewBoundedState();
  Assert(luaState != NULL);
  OpenLibrary("_G", luaopen_base);
  OpenLibrary(LUA_COLIBNAME, luaopen_coroutine);
  OpenLibrary(LUA_STRLIBNAME, luaopen_string);
  OpenLibrary(LUA_MATHLIBNAME, luaopen_math);
  CloseTheBox();
  luabind::open(luaState);
  // The binding library keeps its handlers for the process, not for a state.
  static bool handlerRegistered = false;
  if (!handlerRegistered) {
    luabind::register_exception_handler<AssertionFailedException>(&PushAssertionText);
    handlerRegistered = true;
  }
}

void RunFile(const std::string& fileName) {
  // Read by the game's own opening, so that a pipe or a folder under the name is refused by name; the
  // chunk is named as the Lua library names a file's chunk, so its messages read the same.
  const std::string path = platform::MapPath(fileName);
  std::string text, cause;
  if (!platform::ReadWholeFile(path, text, cause)) {
    ReportError("cannot open " + path + ": " + cause);
    return;
  }
  const std::string chunk = ChunkOfFile(text);
  FloatTrapGuard guard;  // scripts may divide by zero; the game's traps stay off inside Lua
  StackRestorer restorer(luaState);
  RunLoadedChunk(LoadText(chunk.data(), chunk.size(), ("@" + path).c_str()), path);
}

void RunString(const std::string& text) {
  FloatTrapGuard guard;  // scripts may divide by zero; the game's traps stay off inside Lua
  StackRestorer restorer(luaState);
  RunLoadedChunk(LoadText(text.data(), text.size(), text.c_str()), std::string());
}

void CallFunction(const std::string& name) {
  FloatTrapGuard guard;  // scripts may divide by zero; the game's traps stay off inside Lua
  StackRestorer restorer(luaState);
  if (PushGlobal(name)) {
    CallPushed(0, 0);
  }
}

void CallFunctionWithString(const std::string& name, const std::string& argument) {
  FloatTrapGuard guard;  // scripts may divide by zero; the game's traps stay off inside Lua
  StackRestorer restorer(luaState);
  if (PushGlobal(name)) {
    lua_pushlstring(luaState, argument.data(), argument.size());
    CallPushed(1, 0);
  }
}

void CallFunctionWithFloat(const std::string& name, float argument) {
  FloatTrapGuard guard;  // scripts may divide by zero; the game's traps stay off inside Lua
  StackRestorer restorer(luaState);
  if (PushGlobal(name)) {
    lua_pushnumber(luaState, argument);
    CallPushed(1, 0);
  }
}

float EvalFloatFunction(const std::string& name, float argument) {
  return EvalFloatFunction(name, argument, scriptnumbers::FLOAT_RESULT);
}

float EvalFloatFunction(const std::string& name, float argument, const DataRule<double>& rule) {
  FloatTrapGuard guard;  // scripts may divide by zero; the game's traps stay off inside Lua
  StackRestorer restorer(luaState);
  if (!PushGlobal(name)) {
    return 0.0f;
  }
  // The function stays under the call, so that a report on its result can name its definition.
  const ResultReading reading{name, lua_gettop(luaState)};
  lua_pushvalue(luaState, reading.function);
  lua_pushnumber(luaState, argument);
  if (!CallPushed(1, 1)) {
    return 0.0f;
  }
  const FailureContext context(&DescribeResultReading, &reading);
  const std::string subject = "The result of " + Quoted(name);
  if (lua_type(luaState, -1) != LUA_TNUMBER) {
    const std::string value = ValueWords(luaState, -1);
    lua_pop(luaState, 1);
    ReportBrokenRule(subject, value, "a number");
    return 0.0f;
  }
  const double result = lua_tonumber(luaState, -1);
  return static_cast<float>(CheckScriptNumber(result, rule, [&] { return subject; }));
}

ScriptPlace CallerPlace(lua_State* state) {
  // Level 0 is the bound function itself, level 1 the function that called it.
  lua_Debug caller;
  if (lua_getstack(state, 1, &caller) == 0 || lua_getinfo(state, "Sl", &caller) == 0 || caller.currentline <= 0) {
    return ScriptPlace();
  }
  return ScriptPlace{caller.short_src, caller.currentline};
}

}  // namespace ScriptMap
