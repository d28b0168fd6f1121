// The words of a script's call: what the script gave it.
#include "app/ScriptCallWords.h"

#include <lua.hpp>
#include <luabind/detail/class_rep.hpp>
#include <luabind/detail/object_rep.hpp>

#include <cstddef>
#include <cstring>

#include "core/DataNumberText.h"
#include "core/DataReports.h"

namespace ScriptMap {

namespace {

std::string WithArticle(const std::string& name) {
  const bool vowel = !name.empty() && std::strchr("AEIOUaeiou", name[0]) != nullptr;
  return (vowel ? "an " : "a ") + name;
}

// The class of a bound object at the index, or null when the value is none.
const luabind::detail::class_rep* ClassOf(lua_State* state, int index) {
  if (lua_type(state, index) != LUA_TUSERDATA) {
    return nullptr;
  }
  const luabind::detail::object_rep* object = luabind::detail::get_instance(state, index);
  return object == nullptr ? nullptr : object->crep();
}

}  // namespace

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
