// The words of a script's call: naming the bound call from the stack, and the binding library's
// no-match error turned into what the call takes and what it was given.
#include "app/ScriptCallWords.h"

#include <lua.hpp>
#include <luabind/detail/class_rep.hpp>
#include <luabind/detail/object_rep.hpp>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "core/DataNumberText.h"
#include "core/DataReports.h"

namespace ScriptMap {

const char* const NO_MATCH_HEAD = "No matching overload found, candidates:\n";

namespace {

// ---------------------------------------------------------------------------------------------
// The one table of type words: how a parameter type the binding library prints reads in a sentence,
// and the Lua type a script's value needs for it. A type the table does not hold is a class's, said
// by its name; a binding added later is worded by this table with nothing to add for it.

struct TypeWords {
  const char* type;  // as the library prints it in a candidate's signature
  const char* one;   // "a text"
  const char* many;  // "texts", after a count
  int luaType;
};

constexpr TypeWords TYPE_WORDS[] = {
    {"std::string", "a text", "texts", LUA_TSTRING},
    {"int", "a number", "numbers", LUA_TNUMBER},
    {"float", "a number", "numbers", LUA_TNUMBER},
    {"double", "a number", "numbers", LUA_TNUMBER},
    {"custom [float]", "a number", "numbers", LUA_TNUMBER},
    {"custom [double]", "a number", "numbers", LUA_TNUMBER},
    {"bool", "a boolean", "booleans", LUA_TBOOLEAN},
};

// Parameters that take no argument of the script's: the state the binding passes by itself, and the
// object a constructor is making.
constexpr const char* UNSEEN_PARAMETERS[] = {"lua_State*", "luabind::argument const&"};

// A parameter as the sentences see it.
struct Parameter {
  std::string one;
  std::string many;
  int luaType = LUA_TNONE;    // LUA_TNONE: any value
  std::string className;      // a class's parameter: its name
  bool takesNil = false;      // a pointer to a class also takes nil
};

std::string WithArticle(const std::string& name) {
  const bool vowel = !name.empty() && std::strchr("AEIOUaeiou", name[0]) != nullptr;
  return (vowel ? "an " : "a ") + name;
}

// A type as printed, without the reference, the pointer and the const that the words do not tell.
std::string BareType(std::string type) {
  while (!type.empty() && (type.back() == '&' || type.back() == '*')) {
    type.pop_back();
  }
  const std::string CONST = " const";
  if (type.size() > CONST.size() && type.compare(type.size() - CONST.size(), CONST.size(), CONST) == 0) {
    type.erase(type.size() - CONST.size());
  }
  return type;
}

Parameter ParameterOf(const std::string& type) {
  Parameter parameter;
  const std::string bare = BareType(type);
  for (const TypeWords& words : TYPE_WORDS) {
    if (bare == words.type) {
      parameter.one = words.one;
      parameter.many = words.many;
      parameter.luaType = words.luaType;
      return parameter;
    }
  }
  parameter.takesNil = !type.empty() && type.back() == '*';
  parameter.className = bare;
  parameter.one = WithArticle(bare);
  parameter.many = bare + "s";
  parameter.luaType = LUA_TUSERDATA;
  return parameter;
}

// One candidate of a no-match error: "void SetMusicVolume(SoundSystem&,int)".
struct Signature {
  std::string name;
  std::vector<std::string> types;  // as printed, the unseen ones left out
};

// The types between the parentheses, split at the commas that no bracket holds.
std::vector<std::string> SplitTypes(const std::string& list) {
  std::vector<std::string> types;
  std::string type;
  int depth = 0;
  for (char c : list) {
    if (c == ',' && depth == 0) {
      types.push_back(type);
      type.clear();
      continue;
    }
    depth += (c == '<' || c == '[' || c == '(') ? 1 : (c == '>' || c == ']' || c == ')') ? -1 : 0;
    type += c;
  }
  if (!type.empty()) {
    types.push_back(type);
  }
  std::vector<std::string> seen;
  for (const std::string& each : types) {
    if (std::find_if(std::begin(UNSEEN_PARAMETERS), std::end(UNSEEN_PARAMETERS),
                     [&each](const char* unseen) { return each == unseen; }) == std::end(UNSEEN_PARAMETERS)) {
      seen.push_back(each);
    }
  }
  return seen;
}

std::vector<Signature> ParseCandidates(const std::string& text) {
  std::vector<Signature> candidates;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    start = end == std::string::npos ? text.size() : end + 1;
    const std::size_t open = line.find('(');
    const std::size_t close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) {
      continue;
    }
    const std::size_t space = line.rfind(' ', open);
    Signature signature;
    signature.name = line.substr(space == std::string::npos ? 0 : space + 1, open - (space == std::string::npos ? 0 : space + 1));
    signature.types = SplitTypes(line.substr(open + 1, close - open - 1));
    candidates.push_back(signature);
  }
  return candidates;
}

// ---------------------------------------------------------------------------------------------
// Values and classes on the stack

// The class of a bound object at the index, or null when the value is none.
const luabind::detail::class_rep* ClassOf(lua_State* state, int index) {
  if (lua_type(state, index) != LUA_TUSERDATA) {
    return nullptr;
  }
  const luabind::detail::object_rep* object = luabind::detail::get_instance(state, index);
  return object == nullptr ? nullptr : object->crep();
}

bool IsOrDerives(const luabind::detail::class_rep* rep, const std::string& className) {
  if (rep == nullptr) {
    return false;
  }
  if (className == rep->name()) {
    return true;
  }
  for (const luabind::detail::class_rep* base : rep->bases()) {
    if (IsOrDerives(base, className)) {
      return true;
    }
  }
  return false;
}

bool Takes(const Parameter& parameter, lua_State* state, int index) {
  if (parameter.luaType == LUA_TNONE) {
    return true;
  }
  if (!parameter.className.empty()) {
    return IsOrDerives(ClassOf(state, index), parameter.className) ||
           (parameter.takesNil && lua_type(state, index) == LUA_TNIL);
  }
  return lua_type(state, index) == parameter.luaType;
}

const char* const ORDINALS[] = {"first", "second", "third", "fourth", "fifth",
                                "sixth", "seventh", "eighth", "ninth", "tenth"};
const char* const COUNTS[] = {"no", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};

std::string Ordinal(int place) {
  return place >= 1 && place <= 10 ? ORDINALS[place - 1] : std::to_string(place) + "th";
}

// The frame's values (its arguments, for a bound function) pushed on the stack; gives how many. They
// are counted before any is pushed: the running function's values end at the top, which each push moves.
int PushFrameValues(lua_State* state, lua_Debug& frame) {
  int count = 0;
  while (lua_getlocal(state, &frame, count + 1) != nullptr) {
    lua_pop(state, 1);
    ++count;
  }
  if (lua_checkstack(state, count + 8) == 0) {
    return 0;
  }
  for (int i = 1; i <= count; ++i) {
    lua_getlocal(state, &frame, i);
  }
  return count;
}

// The key under which the table at tableIndex holds the value at valueIndex, as rawget finds it by
// name; false when it does not hold it there.
bool HoldsUnder(lua_State* state, int tableIndex, const char* name, int valueIndex) {
  lua_pushstring(state, name);
  lua_rawget(state, tableIndex);
  const bool held = lua_rawequal(state, -1, valueIndex) != 0;
  lua_pop(state, 1);
  return held;
}

// The global, or the field of a global table, that holds the function at the index: the name Lua
// called it by when a global or a global table's field of that name holds it, else the first such name
// in the order of the bytes. Empty when none holds it.
std::string GlobalNameOf(lua_State* state, int function, const char* calledAs) {
  function = lua_absindex(state, function);
  if (lua_checkstack(state, 8) == 0) {
    return calledAs != nullptr ? calledAs : "";
  }
  lua_pushglobaltable(state);
  const int globals = lua_gettop(state);
  if (calledAs != nullptr && HoldsUnder(state, globals, calledAs, function)) {
    lua_pop(state, 1);
    return calledAs;
  }
  std::string found;
  const auto consider = [&found](const std::string& name) {
    if (found.empty() || name < found) {
      found = name;
    }
  };
  std::string namedTable;
  lua_pushnil(state);
  while (lua_next(state, globals) != 0) {
    if (lua_type(state, -2) == LUA_TSTRING) {
      const std::string key = lua_tostring(state, -2);
      if (lua_rawequal(state, -1, function) != 0) {
        consider(key);
      } else if (lua_type(state, -1) == LUA_TTABLE && lua_rawequal(state, -1, globals) == 0) {
        const int table = lua_gettop(state);
        if (calledAs != nullptr && HoldsUnder(state, table, calledAs, function)) {
          if (namedTable.empty() || key < namedTable) {
            namedTable = key;
          }
        }
        lua_pushnil(state);
        while (lua_next(state, table) != 0) {
          if (lua_type(state, -2) == LUA_TSTRING && lua_rawequal(state, -1, function) != 0) {
            consider(key + "." + lua_tostring(state, -2));
          }
          lua_pop(state, 1);
        }
      }
    }
    lua_pop(state, 1);
  }
  lua_pop(state, 1);
  return namedTable.empty() ? found : namedTable + "." + calledAs;
}

// ---------------------------------------------------------------------------------------------
// Naming the call

enum class CallKind { FUNCTION, METHOD, CONSTRUCTOR, FIELD };

struct NamedCall {
  CallKind kind = CallKind::FUNCTION;
  std::string name;        // as BoundCall::name
  std::string className;   // of a method, a constructor or a field
  int firstArgument = 1;
};

// The setter of a field runs under the class's __newindex, which holds the object and the key.
bool NameField(lua_State* state, int level, NamedCall& call) {
  lua_Debug caller;
  if (lua_getstack(state, level + 1, &caller) == 0 || lua_getinfo(state, "n", &caller) == 0 ||
      caller.name == nullptr || std::strcmp(caller.name, "__newindex") != 0) {
    return false;
  }
  const char* object = lua_getlocal(state, &caller, 1);
  if (object == nullptr) {
    return false;
  }
  const luabind::detail::class_rep* rep = ClassOf(state, -1);
  lua_pop(state, 1);
  const char* key = lua_getlocal(state, &caller, 2);
  if (key == nullptr) {
    return false;
  }
  const std::string field = lua_type(state, -1) == LUA_TSTRING ? lua_tostring(state, -1) : "?";
  lua_pop(state, 1);
  call.kind = CallKind::FIELD;
  call.className = rep != nullptr ? rep->name() : "an object";
  call.name = "The field " + Quoted(field) + " of " + call.className;
  call.firstArgument = 2;
  return true;
}

// The call at the level: frameValues is the stack index of its first value (PushFrameValues), count
// how many. signature: the library's candidate, when a no-match error gave one.
NamedCall NameCall(lua_State* state, int level, int frameValues, int count, const Signature* signature) {
  NamedCall call;
  lua_Debug frame;
  if (lua_getstack(state, level, &frame) == 0 || lua_getinfo(state, "nft", &frame) == 0) {
    return call;
  }
  const int function = lua_gettop(state);
  const bool fromC = frame.name == nullptr && frame.istailcall == 0;
  const luabind::detail::class_rep* first = count >= 1 ? ClassOf(state, frameValues) : nullptr;
  const bool constructor = signature != nullptr ? signature->name == "__init" : fromC && first != nullptr;
  const bool setter = signature == nullptr || signature->name == "<unknown>";
  if (fromC && setter && NameField(state, level, call)) {
    lua_pop(state, 1);
    return call;
  }
  if (constructor && first != nullptr) {
    call.kind = CallKind::CONSTRUCTOR;
    call.className = first->name();
    call.name = call.className;
    call.firstArgument = 2;
    lua_pop(state, 1);
    return call;
  }
  const std::string global = GlobalNameOf(state, function, frame.name);
  lua_pop(state, 1);
  const std::string bare = frame.name != nullptr ? frame.name : signature != nullptr ? signature->name : "";
  if (!global.empty()) {
    call.name = global;
    return call;
  }
  // A method: the signature's first type is its class; without one, the object the script called it on.
  std::string className = first != nullptr && frame.namewhat != nullptr && std::strcmp(frame.namewhat, "method") == 0
                              ? first->name()
                              : "";
  if (signature != nullptr && !signature->types.empty() && !ParameterOf(signature->types[0]).className.empty()) {
    className = ParameterOf(signature->types[0]).className;
  }
  if (!className.empty()) {
    call.kind = CallKind::METHOD;
    call.className = className;
    call.name = className + ":" + (signature != nullptr ? signature->name : bare);
    call.firstArgument = 2;
    return call;
  }
  call.name = bare;
  return call;
}

// ---------------------------------------------------------------------------------------------
// What a call takes

std::string ListWords(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    text += i == 0 ? "" : i + 1 == items.size() ? " and " : ", ";
    text += items[i];
  }
  return text;
}

// "a text, two numbers and a boolean"; "nothing" for no parameter.
std::string ParametersWords(const std::vector<Parameter>& parameters) {
  if (parameters.empty()) {
    return "nothing";
  }
  std::vector<std::string> groups;
  for (std::size_t i = 0; i < parameters.size();) {
    std::size_t same = i + 1;
    while (same < parameters.size() && parameters[same].one == parameters[i].one) {
      ++same;
    }
    const std::size_t count = same - i;
    groups.push_back(count == 1 ? parameters[i].one
                                : (count <= 10 ? std::string(COUNTS[count]) : std::to_string(count)) + " " +
                                      parameters[i].many);
    i = same;
  }
  return ListWords(groups);
}

// The parameters of each candidate that the script gives arguments for, the object left out of a
// method's and a field's, by their number, and in the order of their registration within a number
// (the library lists the last registered first).
std::vector<std::vector<Parameter>> Alternatives(const std::vector<Signature>& candidates, CallKind kind) {
  std::vector<std::vector<Parameter>> alternatives;
  const std::size_t skip = kind == CallKind::METHOD || kind == CallKind::FIELD ? 1 : 0;
  for (auto candidate = candidates.rbegin(); candidate != candidates.rend(); ++candidate) {
    const Signature& signature = *candidate;
    std::vector<Parameter> parameters;
    for (std::size_t i = skip; i < signature.types.size(); ++i) {
      parameters.push_back(ParameterOf(signature.types[i]));
    }
    alternatives.push_back(parameters);
  }
  std::stable_sort(alternatives.begin(), alternatives.end(),
                   [](const std::vector<Parameter>& a, const std::vector<Parameter>& b) { return a.size() < b.size(); });
  return alternatives;
}

std::string TakesWords(const std::vector<std::vector<Parameter>>& alternatives) {
  std::vector<std::string> said;
  for (const std::vector<Parameter>& parameters : alternatives) {
    const std::string words = ParametersWords(parameters);
    if (std::find(said.begin(), said.end(), words) == said.end()) {
      said.push_back(words);
    }
  }
  std::string text;
  for (std::size_t i = 0; i < said.size(); ++i) {
    text += (i == 0 ? "" : ", or ") + said[i];
  }
  return text;
}

// What is wrong with the arguments at [first, first + count) for the alternatives.
std::string FaultWords(lua_State* state, const std::vector<std::vector<Parameter>>& alternatives, int first, int count) {
  std::size_t latest = 0;
  bool counted = false;
  for (const std::vector<Parameter>& parameters : alternatives) {
    if (static_cast<int>(parameters.size()) != count) {
      continue;
    }
    std::size_t place = 0;
    while (place < parameters.size() && Takes(parameters[place], state, first + static_cast<int>(place))) {
      ++place;
    }
    if (!counted || place > latest) {
      latest = place;
    }
    counted = true;
  }
  if (counted && latest < static_cast<std::size_t>(count)) {
    return "its " + Ordinal(static_cast<int>(latest) + 1) + " argument is " +
           ValueWords(state, first + static_cast<int>(latest));
  }
  if (counted) {
    std::vector<std::string> given;
    for (int i = 0; i < count; ++i) {
      given.push_back(ValueWords(state, first + i));
    }
    return "it is given " + ListWords(given);
  }
  return "it is given " + (count == 0 ? std::string("nothing")
                                      : std::to_string(count) + (count == 1 ? " argument" : " arguments"));
}

// Whether the frame's function is one the binding library made: a C closure whose first upvalue is
// the library's record of its overloads. A script that raises the library's text again itself, from
// a pcall that caught it, raises a text of its own.
bool IsBoundFunction(lua_State* state, lua_Debug& frame) {
  if (lua_getinfo(state, "f", &frame) == 0) {
    return false;
  }
  const bool bound = lua_iscfunction(state, -1) != 0 && lua_getupvalue(state, -1, 1) != nullptr;
  if (bound) {
    const bool record = lua_type(state, -1) == LUA_TUSERDATA;
    lua_pop(state, 2);
    return record;
  }
  lua_pop(state, 1);
  return false;
}

}  // namespace

BoundCall DescribeBoundCall(lua_State* state, int level) {
  lua_Debug frame;
  const int top = lua_gettop(state);
  if (lua_getstack(state, level, &frame) == 0) {
    return BoundCall();
  }
  const int count = PushFrameValues(state, frame);
  const NamedCall call = NameCall(state, level, top + 1, count, nullptr);
  lua_settop(state, top);
  return BoundCall{call.name, call.firstArgument, call.kind == CallKind::FIELD};
}

namespace {

std::string SubjectOf(const BoundCall& call, int place) {
  if (call.isField) {
    return "The value set to t" + call.name.substr(1);
  }
  return "The " + Ordinal(place) + " argument" + (call.name.empty() ? "" : " of " + call.name);
}

}  // namespace

std::string ArgumentSubject(lua_State* state, int place) { return SubjectOf(DescribeBoundCall(state, 0), place); }

std::string ArgumentSubjectAt(lua_State* state, int index) {
  const BoundCall call = DescribeBoundCall(state, 0);
  return SubjectOf(call, lua_absindex(state, index) - call.firstArgument + 1);
}

std::string WrongCallWords(lua_State* state, int level, const std::string& candidates) {
  const std::vector<Signature> signatures = ParseCandidates(candidates);
  lua_Debug frame;
  const int top = lua_gettop(state);
  if (signatures.empty() || lua_getstack(state, level, &frame) == 0 || !IsBoundFunction(state, frame)) {
    return std::string();
  }
  const int count = PushFrameValues(state, frame);
  const NamedCall call = NameCall(state, level, top + 1, count, &signatures.front());
  const std::vector<std::vector<Parameter>> alternatives = Alternatives(signatures, call.kind);
  const int first = top + call.firstArgument;
  const int given = std::max(0, count - call.firstArgument + 1);
  std::string fault;
  if (call.kind == CallKind::METHOD && !IsOrDerives(ClassOf(state, first - 1), call.className)) {
    fault = "it is called on " + (count == 0 ? std::string("nothing") : ValueWords(state, first - 1)) +
            ", not on " + WithArticle(call.className);
  } else if (call.kind == CallKind::FIELD) {
    fault = "it is set to " + ValueWords(state, first);
  } else {
    fault = FaultWords(state, alternatives, first, given);
  }
  const std::string text = WrongCallText(call.name, TakesWords(alternatives), fault);
  lua_settop(state, top);
  return text;
}

std::string NoConstructorWords(lua_State* state, int level, const std::string& message) {
  lua_Debug frame;
  if (message != "attempt to call a nil value" || lua_getstack(state, level, &frame) == 0 ||
      lua_getinfo(state, "nS", &frame) == 0 || frame.what == nullptr || std::strcmp(frame.what, "C") != 0 ||
      frame.name == nullptr) {
    return std::string();
  }
  // The library's class is a full userdata in its global; its call makes an object through the
  // constructor, which the library calls as a plain function.
  lua_getglobal(state, frame.name);
  const bool isClass = lua_type(state, -1) == LUA_TUSERDATA && ClassOf(state, -1) == nullptr;
  lua_pop(state, 1);
  return isClass ? WrongCallText(frame.name, "nothing that a script gives", "only the engine makes one") : std::string();
}

std::string ValueWords(lua_State* state, int index) {
  switch (lua_type(state, index)) {
    case LUA_TNONE:
    case LUA_TNIL:
      return "nil";
    case LUA_TBOOLEAN:
      return lua_toboolean(state, index) != 0 ? "true" : "false";
    case LUA_TNUMBER:
      return "the number " + DataNumberText(static_cast<double>(lua_tonumber(state, index)));
    case LUA_TSTRING: {
      std::size_t length = 0;
      const char* text = lua_tolstring(state, index, &length);
      constexpr std::size_t SHOWN = 40;
      return "the text " + Quoted(length <= SHOWN ? std::string(text, length) : std::string(text, SHOWN) + "...");
    }
    case LUA_TTABLE:
      return "a table";
    case LUA_TFUNCTION:
      return "a function";
    case LUA_TTHREAD:
      return "a coroutine";
    default: {
      const luabind::detail::class_rep* rep = ClassOf(state, index);
      return rep != nullptr ? WithArticle(rep->name()) : "a userdata";
    }
  }
}

}  // namespace ScriptMap
