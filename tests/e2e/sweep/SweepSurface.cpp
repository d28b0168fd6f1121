// The script interface read from the game's own bindings, through luabind's introspection.
#include "SweepSurface.h"

#include <lua.hpp>
#include <luabind/class_info.hpp>
#include <luabind/function_introspection.hpp>
#include <luabind/luabind.hpp>

#include <algorithm>
#include <sstream>

#include "app/LuaInterface.h"
#include "app/ScriptMap.h"
#include "program/ProgramSetup.h"

namespace sweep {

namespace {

// Walks the interpreter's globals after the bindings' introspection is bound, and gives a line for each
// entry: its form, its owner, its name, then each overload's signature as luabind writes it, or "?" when
// it is none of luabind's. The names the introspection itself adds are left out. Lua's table library is
// not opened in the game, so the walk sorts by hand.
const char* const WALK = R"lua(
local out = ""
local function sorted(t)
  local keys = {}
  for k in pairs(t) do if type(k) == "string" then keys[#keys + 1] = k end end
  for i = 2, #keys do
    local k, j = keys[i], i - 1
    while j >= 1 and keys[j] > k do keys[j + 1] = keys[j]; j = j - 1 end
    keys[j + 1] = k
  end
  return keys
end
local function overloads(f)
  local ok, list = pcall(function_info.get_function_overloads, f)
  if not ok or type(list) ~= "table" or #list == 0 then return "\t?" end
  local text = ""
  for _, signature in ipairs(list) do text = text .. "\t" .. signature end
  return text
end
local added = {class_info = true, class_names = true, function_info = true, _G = true}
local classes = {}
for _, name in ipairs(class_names()) do
  if name ~= "class_info_data" and _G[name] ~= nil then classes[name] = true end
end
for _, k in ipairs(sorted(_G)) do
  local v = _G[k]
  if not added[k] and not classes[k] then
    if type(v) == "function" then
      out = out .. "function\t\t" .. k .. overloads(v) .. "\n"
    elseif type(v) == "table" then
      for _, member in ipairs(sorted(v)) do
        if type(v[member]) == "function" then out = out .. "function\t" .. k .. "\t" .. member .. overloads(v[member]) .. "\n" end
      end
    end
  end
end
for _, c in ipairs(sorted(classes)) do
  local info = class_info(_G[c])
  for _, m in ipairs(sorted(info.methods)) do
    if m == "__init" then
      out = out .. "constructor\t" .. c .. "\t" .. c .. overloads(info.methods[m]) .. "\n"
    elseif m:sub(1, 2) ~= "__" then
      out = out .. "method\t" .. c .. "\t" .. m .. overloads(info.methods[m]) .. "\n"
    end
  end
  for _, a in ipairs(info.attributes) do out = out .. "field\t" .. c .. "\t" .. a .. "\n" end
end
return out
)lua";

std::vector<std::string> Split(const std::string& line, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(line);
  while (std::getline(in, part, separator)) {
    parts.push_back(part);
  }
  return parts;
}

// The parameters of a signature ("void f(std::string const&,SplinePath<float> const&)"), split at the
// commas outside angle brackets; the interpreter's state, which luabind passes by itself, left out.
std::vector<std::string> ParametersOf(const std::string& signature) {
  std::vector<std::string> parameters;
  const std::size_t open = signature.find('('), close = signature.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close <= open + 1) {
    return parameters;
  }
  int depth = 0;
  std::string parameter;
  for (std::size_t at = open + 1; at <= close; ++at) {
    const char c = signature[at];
    depth += c == '<' ? 1 : c == '>' ? -1 : 0;
    if ((c == ',' && depth == 0) || at == close) {
      if (parameter != "lua_State*") {
        parameters.push_back(parameter);
      }
      parameter.clear();
    } else {
      parameter += c;
    }
  }
  return parameters;
}

// The entry of one line of the walk; false for a line that is none.
bool EntryOf(const std::string& line, ScriptEntry& entry) {
  const std::vector<std::string> parts = Split(line, '\t');
  if (parts.size() < 3) {
    return false;
  }
  const std::string& form = parts[0];
  entry.form = form == "method"        ? ScriptEntry::Form::METHOD
               : form == "constructor" ? ScriptEntry::Form::CONSTRUCTOR
               : form == "field"       ? ScriptEntry::Form::FIELD
                                       : ScriptEntry::Form::FUNCTION;
  entry.owner = parts[1];
  entry.member = parts[2];
  const bool onObject = entry.form == ScriptEntry::Form::METHOD || entry.form == ScriptEntry::Form::CONSTRUCTOR;
  for (std::size_t i = 3; i < parts.size() && parts[i] != "?"; ++i) {
    std::vector<std::string> parameters = ParametersOf(parts[i]);
    if (onObject && !parameters.empty()) {
      parameters.erase(parameters.begin());
    }
    entry.overloads.push_back(parameters);
  }
  return true;
}

}  // namespace

bool ReadScriptSurface(std::vector<ScriptEntry>& entries, std::string& error) {
  InstallProgram();
  ScriptMap::Open();
  RegisterLuaBindings();
  lua_State* state = ScriptMap::luaState;
  luabind::bind_class_info(state);
  luabind::bind_function_introspection(state);
  if (luaL_loadstring(state, WALK) != LUA_OK || lua_pcall(state, 0, 1, 0) != LUA_OK) {
    error = lua_tostring(state, -1) == nullptr ? "the walk failed" : lua_tostring(state, -1);
    lua_pop(state, 1);
    return false;
  }
  const std::string walked = lua_tostring(state, -1) == nullptr ? "" : lua_tostring(state, -1);
  lua_pop(state, 1);
  for (const std::string& line : Split(walked, '\n')) {
    ScriptEntry entry;
    if (EntryOf(line, entry)) {
      entries.push_back(entry);
    }
  }
  if (entries.empty()) {
    error = "the interpreter holds no binding";
    return false;
  }
  return true;
}

std::vector<std::string> ClassesOf(const std::vector<ScriptEntry>& entries) {
  std::vector<std::string> classes;
  for (const ScriptEntry& entry : entries) {
    if (entry.form != ScriptEntry::Form::FUNCTION &&
        std::find(classes.begin(), classes.end(), entry.owner) == classes.end()) {
      classes.push_back(entry.owner);
    }
  }
  return classes;
}

}  // namespace sweep
