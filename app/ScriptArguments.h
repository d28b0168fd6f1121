// A script's numbers as the engine's bound functions take them: an int or a float parameter takes any
// Lua number, narrowed without undefined behaviour, and Scripted<F>() gives any function or method
// with such parameters in the form to bind.
#pragma once

#include <lua.hpp>
#include <luabind/luabind.hpp>

#include <type_traits>

#include "app/ScriptCallWords.h"
#include "core/DataRule.h"

// An int parameter as scripts pass it: any Lua number, truncated toward zero (Lua's own conversion
// rounds to the nearest, so 3.9 would give 4). A number whose truncation no int holds (NaN, inf,
// 1e10) is told with the call and its place: `The first argument of Point is 1e+10: it must be
// between -2147483648 and 2147483647`.
struct ScriptInt {
  int value;
  operator int() const { return value; }
};

// A float parameter as scripts pass it: any Lua number, a finite one beyond a float's range becoming
// the infinity of its sign, as a float can hold it, where a plain narrowing is undefined.
struct ScriptFloat {
  float value;
  operator float() const { return value; }
};

namespace ScriptMap {

// The argument at the stack index of the bound call running on the state, as those parameters take it.
ScriptInt IntArgument(lua_State* state, int index);
ScriptFloat FloatArgument(lua_State* state, int index);

}  // namespace ScriptMap

namespace luabind {

template <>
struct default_converter<ScriptInt> : native_converter_base<ScriptInt> {
  static int compute_score(lua_State* state, int index) { return lua_type(state, index) == LUA_TNUMBER ? 0 : -1; }
  static ScriptInt from(lua_State* state, int index) { return ScriptMap::IntArgument(state, index); }
  static void to(lua_State* state, ScriptInt value) { lua_pushinteger(state, value.value); }
};

template <>
struct default_converter<ScriptFloat> : native_converter_base<ScriptFloat> {
  static int compute_score(lua_State* state, int index) { return lua_type(state, index) == LUA_TNUMBER ? 0 : -1; }
  static ScriptFloat from(lua_State* state, int index) { return ScriptMap::FloatArgument(state, index); }
  static void to(lua_State* state, ScriptFloat value) { lua_pushnumber(state, value.value); }
};

namespace detail {
// The names the no-match error gives them among a call's candidates, which the script's words read.
template <>
struct type_to_string<ScriptInt> {
  static void get(lua_State* state) { lua_pushliteral(state, "int"); }
};
template <>
struct type_to_string<ScriptFloat> {
  static void get(lua_State* state) { lua_pushliteral(state, "float"); }
};
}  // namespace detail

}  // namespace luabind

namespace ScriptMap {

// The parameter a script's value comes through for a parameter of type T.
template <typename T>
using ScriptParameter =
    std::conditional_t<std::is_same<std::decay_t<T>, float>::value, ScriptFloat,
                       std::conditional_t<std::is_same<std::decay_t<T>, int>::value, ScriptInt, T>>;

template <auto F>
struct ScriptCall;

template <typename R, typename... A, R (*F)(A...)>
struct ScriptCall<F> {
  static R Call(ScriptParameter<A>... arguments) { return F(arguments...); }
};

template <typename R, typename C, typename... A, R (C::*F)(A...)>
struct ScriptCall<F> {
  static R Call(C& object, ScriptParameter<A>... arguments) { return (object.*F)(arguments...); }
};

template <typename R, typename C, typename... A, R (C::*F)(A...) const>
struct ScriptCall<F> {
  static R Call(const C& object, ScriptParameter<A>... arguments) { return (object.*F)(arguments...); }
};

// value when it keeps the rule; otherwise the report `The second argument of SoundSystem:PlaySampleEx
// is 1000: it must be between -101 and 100` of the argument at place (1-based) of the bound call
// running on the state, and the rule's safe value.
template <typename T>
T CheckArgument(lua_State* state, int place, T value, const DataRule<T>& rule) {
  if (__builtin_expect(rule.Holds(value), 1)) {
    return value;
  }
  ReportBrokenRule(ArgumentSubject(state, place), DataNumberText(value), rule.Words());
  return rule.SafeValue();
}

// The function or method F as a binding takes it: every bound function and method goes through it,
// so that no script's number reaches a float or an int parameter by a plain narrowing.
template <auto F>
constexpr auto Scripted() {
  return &ScriptCall<F>::Call;
}

}  // namespace ScriptMap
