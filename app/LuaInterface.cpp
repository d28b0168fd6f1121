// The script interface: luabind registrations in their fixed order, and the few functions written for scripts.
#include "app/LuaInterface.h"

#include <lua.hpp>
#include <luabind/adopt_policy.hpp>
#include <luabind/luabind.hpp>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/Application.h"
#include "app/Controllers.h"
#include "app/Message.h"
#include "app/Screensaver.h"
#include "app/ScriptMap.h"
#include "app/ScriptNumbers.h"
#include "app/SoundSystem.h"
#include "core/AssertionFailed.h"
#include "core/Color.h"
#include "core/DataChecks.h"
#include "core/DataNumberText.h"
#include "core/HtmlLog.h"
#include "core/Math.h"
#include "core/Point.h"
#include "core/SplinePath.h"
#include "storage/PermanentStorage.h"

namespace {

// An int parameter as scripts pass it: any Lua number, truncated toward zero. Lua's own conversion
// rounds to the nearest integer, so plain int parameters would turn 3.9 into 4.
struct ScriptInt {
  int value;
  operator int() const { return value; }
};

}  // namespace

namespace luabind {

template <>
struct default_converter<ScriptInt> : native_converter_base<ScriptInt> {
  static int compute_score(lua_State* state, int index) { return lua_type(state, index) == LUA_TNUMBER ? 0 : -1; }
  static ScriptInt from(lua_State* state, int index) {
    const double number = lua_tonumber(state, index);
    // The rule holds the int the number truncates to, and no int stands for NaN; the report shows the
    // number as the script gave it.
    if (!scriptnumbers::INT_ARGUMENT.Holds(std::trunc(number))) {
      ReportBrokenRule("An int argument", DataNumberText(number), scriptnumbers::INT_ARGUMENT.Words());
      return ScriptInt{0};
    }
    return ScriptInt{static_cast<int>(number)};
  }
  static void to(lua_State* state, ScriptInt value) { lua_pushinteger(state, value.value); }
};

namespace detail {
// The no-match error lists the candidates; an int parameter reads as one.
template <>
struct type_to_string<ScriptInt> {
  static void get(lua_State* state) { lua_pushliteral(state, "int"); }
};
}  // namespace detail

}  // namespace luabind

namespace {

using luabind::adopt;
using luabind::class_;
using luabind::constructor;
using luabind::def;
using luabind::module;

// ---------------------------------------------------------------------------------------------
// Functions whose body is written for scripts

// The frame loop ends after its current turn.
void CloseApplication() {
  Assert(Core::appInstance != NULL);
  Core::appInstance->_running = false;
}

// An argument of a function written for scripts, narrowed to the float it is used as once it keeps
// its rule: `The argument "period" of getPeriod is 0: it must be between 0.001 and 1e+06`.
float CheckedArgument(const char* function, const char* argument, double value, const DataRule<double>& rule) {
  return static_cast<float>(CheckScriptNumber(value, rule, [&] {
    return "The argument \"" + std::string(argument) + "\" of " + function;
  }));
}

// ease for scripts: t, a and b from 0 to 1 and a + b at most 1, each told in words when it is not.
float Ease(double t, double a, double b) {
  const float place = CheckedArgument("ease", "t", t, scriptnumbers::SHARE);
  const float speedingUp = CheckedArgument("ease", "a", a, scriptnumbers::SHARE);
  const float slowingDown = CheckedArgument("ease", "b", b, scriptnumbers::SHARE);
  CheckScriptNumber(speedingUp + slowingDown, scriptnumbers::SHARES_SUM,
                    [] { return std::string("The sum of the arguments \"a\" and \"b\" of ease"); });
  return ease(place, speedingUp, slowingDown);
}

float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

// The remainder with the sign of value: 7.5 and 2 give 1.5, -7.5 and 2 give -1.5.
float GetPeriod(float value, double period) {
  const float divisor = CheckedArgument("getPeriod", "period", period, scriptnumbers::PERIOD);
  return value - std::trunc(value / divisor) * divisor;
}

// Scripts may call it; it changes nothing.
void Pause() {}

void WriteToLog(const std::string& text) {
  Core::log.Write(text);
}

void WriteToLogColor(const std::string& text, const std::string& colour) {
  Core::log.WriteColor(text, colour);
}

// ---------------------------------------------------------------------------------------------
// Methods whose int parameters truncate the script's number

float SplineFrame(const SplinePath<float>& spline, ScriptInt segment, float t) {
  return spline.getFrame(segment, t);
}

float SplineGradient(const SplinePath<float>& spline, ScriptInt segment, float t) {
  return spline.getGradient(segment, t);
}

// The manager owns the controller from here on; nil is no controller.
void AddController(Core::ControllerManager& manager, IController* controller) {
  if (controller == NULL) {
    ReportError("addController needs a controller, not nil");
    return;
  }
  manager.addController(controller);
}

void PlaySampleEx(Sound::SoundSystemImpl& sound, const std::string& name, ScriptInt pan, bool loop) {
  sound.PlaySampleEx(name, pan, loop);
}

void SetSoundVolume(Sound::SoundSystemImpl& sound, ScriptInt volume) {
  sound.SetSoundVolume(volume);
}

void SetMusicVolume(Sound::SoundSystemImpl& sound, ScriptInt volume) {
  sound.SetMusicVolume(volume);
}

void SetGlobalInt(const std::string& name, ScriptInt value) {
  PermanentStorage::SetGlobalInt(name, value);
}

void SetLocalInt(const std::string& name, ScriptInt value) {
  PermanentStorage::SetLocalInt(name, value);
}

int GetGlobalIntOrDef(const std::string& name, ScriptInt defaultValue) {
  return PermanentStorage::GetGlobalIntOrDef(name, defaultValue);
}

int GetLocalIntOrDef(const std::string& name, ScriptInt defaultValue) {
  return PermanentStorage::GetLocalIntOrDef(name, defaultValue);
}

// ---------------------------------------------------------------------------------------------
// The registration, one part each

void RegisterValueClasses(lua_State* state) {
  module(state)[class_<SplinePath<float>>("Spline")
                    .def(constructor<>())
                    .def("addKey", &SplinePath<float>::addKey)
                    .def("getFrame", &SplineFrame)
                    .def("getGlobalFrame", &SplinePath<float>::getGlobalFrame)
                    .def("getGradient", &SplineGradient)
                    .def("getSectors", &SplinePath<float>::getSectors)
                    .def("Clear", &SplinePath<float>::Clear)
                    .def("CalculateGradient", &SplinePath<float>::CalculateGradient),
                // Each component keeps the low 8 bits of its truncated number: 256 gives 0, -1 gives 255.
                class_<Point>("Point").def(constructor<ScriptInt, ScriptInt>()),
                class_<Color>("Color")
                    .def(constructor<ScriptInt, ScriptInt, ScriptInt, ScriptInt>())
                    .def(constructor<ScriptInt, ScriptInt, ScriptInt>())];
}

void RegisterMessageClass(lua_State* state) {
  module(state)[class_<Message>("Message")
                    .def(constructor<const std::string&>())
                    .def(constructor<const std::string&, const std::string&>())
                    .def(constructor<const std::string&, ScriptInt>())
                    .def("is", static_cast<bool (Message::*)(const std::string&, const std::string&) const>(&Message::is))
                    .def("is", static_cast<bool (Message::*)(const std::string&) const>(&Message::is))];
}

void RegisterControllerClasses(lua_State* state) {
  module(state)[class_<Core::ControllerManager>("ControllerManager").def("addController", &AddController, adopt(_2)),
                class_<IController>("IController")];
}

void RegisterGlobalFunctions(lua_State* state) {
  module(state)[def("CloseApplication", &CloseApplication),
                def("lerp", &Lerp),
                def("ease", &Ease),
                def("getPeriod", &GetPeriod),
                def("InstallScreensaver", &InstallScreensaver),
                def("UninstallScreensaver", &UninstallScreensaver),
                def("IsScreensaverEnabled", &IsScreensaverEnabled),
                def("Pause", &Pause),
                def("WriteToLog", &WriteToLog),
                def("WriteToLogColor", &WriteToLogColor)];
}

void RegisterPermanentStorage(lua_State* state) {
  typedef PermanentStorage S;
  module(state, "PermanentStorage")[def("SetGlobalInt", &SetGlobalInt),
                                    def("SetLocalInt", &SetLocalInt),
                                    def("SetGlobalBool", &S::SetGlobalBool),
                                    def("SetLocalBool", &S::SetLocalBool),
                                    def("SetGlobalFloat", &S::SetGlobalFloat),
                                    def("SetLocalFloat", &S::SetLocalFloat),
                                    def("SetGlobalString", &S::SetGlobalString),
                                    def("SetLocalString", &S::SetLocalString),
                                    def("GetGlobalInt", &S::GetGlobalInt),
                                    def("GetLocalInt", &S::GetLocalInt),
                                    def("GetGlobalBool", &S::GetGlobalBool),
                                    def("GetLocalBool", &S::GetLocalBool),
                                    def("GetGlobalFloat", &S::GetGlobalFloat),
                                    def("GetLocalFloat", &S::GetLocalFloat),
                                    def("GetGlobalString", &S::GetGlobalString),
                                    def("GetLocalString", &S::GetLocalString),
                                    def("GetGlobalIntOrDef", &GetGlobalIntOrDef),
                                    def("GetLocalIntOrDef", &GetLocalIntOrDef),
                                    def("GetGlobalBoolOrDef", &S::GetGlobalBoolOrDef),
                                    def("GetLocalBoolOrDef", &S::GetLocalBoolOrDef),
                                    def("GetGlobalFloatOrDef", &S::GetGlobalFloatOrDef),
                                    def("GetLocalFloatOrDef", &S::GetLocalFloatOrDef),
                                    def("GetGlobalStringOrDef", &S::GetGlobalStringOrDef),
                                    def("GetLocalStringOrDef", &S::GetLocalStringOrDef),
                                    def("IsGlobalNameDefined", &S::IsGlobalNameDefined),
                                    def("IsLocalNameDefined", &S::IsLocalNameDefined),
                                    def("UndefGlobalName", &S::UndefGlobalName),
                                    def("UndefLocalName", &S::UndefLocalName),
                                    def("GetActivePlayerName", &S::GetActivePlayerName),
                                    def("DoesPlayerExist", &S::DoesPlayerExist),
                                    def("SetActivePlayer", &S::SetActivePlayer),
                                    def("BackupActivePlayer", &S::BackupActivePlayer),
                                    def("Commit", &S::Commit),
                                    def("CreatePlayer", &S::CreatePlayer),
                                    def("RenamePlayer", &S::RenamePlayer),
                                    def("DeleteInactivePlayers", &S::DeleteInactivePlayers)];
}

void RegisterSoundSystemClass(lua_State* state) {
  typedef Sound::SoundSystemImpl S;
  module(state)[class_<S>("SoundSystem")
                    .def("PlaySample", &S::PlaySample)
                    .def("PlaySampleEx", &PlaySampleEx)
                    .def("FadeInTrack", &S::FadeInTrack)
                    .def("FadeOutTrack", &S::FadeOutTrack)
                    .def("FadeOutAllTracks", &S::FadeOutAllTracks)
                    .def("DelayPlayTrack", &S::DelayPlayTrack)
                    .def("PlayTrack", &S::PlayTrack)
                    .def("SetSoundVolume", &SetSoundVolume)
                    .def("SetMusicVolume", &SetMusicVolume)
                    .def("SetLowVolumeTime", &S::SetLowVolumeTime)];
}

// The upper layers' binders by their place, each place in the order they were added.
std::vector<std::pair<LuaBindingPlace, LuaBinder>>& Binders() {
  static std::vector<std::pair<LuaBindingPlace, LuaBinder>> binders;
  return binders;
}

void RunBinders(LuaBindingPlace place, lua_State* state) {
  for (const std::pair<LuaBindingPlace, LuaBinder>& binder : Binders()) {
    if (binder.first == place) {
      binder.second(state);
    }
  }
}

}  // namespace

void AddLuaBinder(LuaBindingPlace place, LuaBinder binder) {
  Assert(binder != NULL);
  for (const std::pair<LuaBindingPlace, LuaBinder>& added : Binders()) {
    if (added.first == place && added.second == binder) {
      return;
    }
  }
  Binders().emplace_back(place, binder);
}

void RegisterLuaBindings() {
  lua_State* state = ScriptMap::luaState;
  Assert(state != NULL);
  RegisterValueClasses(state);
  RegisterMessageClass(state);
  RunBinders(LuaBindingPlace::AfterMessageClass, state);
  RegisterControllerClasses(state);
  RegisterGlobalFunctions(state);
  RunBinders(LuaBindingPlace::GlobalFunctions, state);
  RegisterPermanentStorage(state);
  RegisterSoundSystemClass(state);
  RunBinders(LuaBindingPlace::AfterSoundSystem, state);
  luabind::globals(state)["Sound"] = &Sound::soundSystem;
  luabind::globals(state)["kernel"] = &Core::controllerManager;
}
