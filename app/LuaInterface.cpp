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
#include "app/ScriptArguments.h"
#include "app/ScriptCallWords.h"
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

using luabind::adopt;
using luabind::class_;
using luabind::constructor;
using luabind::def;
using luabind::module;
using ScriptMap::CheckArgument;
using ScriptMap::Scripted;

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
// Methods whose arguments keep a rule of their use

// A segment of the spline, told at the script's call when it is none: the spline answers an index
// outside its segments with its nearest key, which a script asking for it has mistaken.
int CheckedSegment(lua_State* state, const SplinePath<float>& spline, int segment) {
  const int sectors = spline.getSectors();
  if (sectors < 1) {
    ReportBrokenRule(ScriptMap::ArgumentSubject(state, 1), DataNumberText(segment),
                     "a segment of the spline, which has none");
    return 0;
  }
  return CheckArgument(state, 1, segment, Between(0, sectors - 1));
}

float SplineFrame(lua_State* state, const SplinePath<float>& spline, ScriptInt segment, ScriptFloat t) {
  return spline.getFrame(CheckedSegment(state, spline, segment), t);
}

float SplineGradient(lua_State* state, const SplinePath<float>& spline, ScriptInt segment, ScriptFloat t) {
  return spline.getGradient(CheckedSegment(state, spline, segment), t);
}

// The manager owns the controller from here on; nil is no controller.
void AddController(lua_State* state, Core::ControllerManager& manager, IController* controller) {
  if (controller == NULL) {
    ReportError(WrongCallText(ScriptMap::DescribeBoundCall(state, 0).name, "an IController", "its first argument is nil"));
    return;
  }
  manager.addController(controller);
}

// A pan of -100 (left) to 100 (right), or -101 for the sample's own; the sound system scales it by
// the sample's pan factor as a float, which a pan far beyond would overflow.
constexpr DataRule<int> PAN_ARGUMENT = Between(Sound::SoundSystemImpl::DEFAULT_PAN, Sound::SoundSystemImpl::MAX_PAN);

void PlaySampleEx(lua_State* state, Sound::SoundSystemImpl& sound, const std::string& name, ScriptInt pan, bool loop) {
  sound.PlaySampleEx(name, CheckArgument(state, 2, pan.value, PAN_ARGUMENT), loop);
}

// The sound system's update compares the time and multiplies the level with every track's volume,
// with the game's floating-point traps on: both must be numbers it can compute with.
void SetLowVolumeTime(lua_State* state, Sound::SoundSystemImpl& sound, double time, double level) {
  const double checkedTime = CheckArgument(state, 1, time, scriptnumbers::LOW_VOLUME_TIME);
  sound.SetLowVolumeTime(static_cast<float>(checkedTime),
                         static_cast<float>(CheckArgument(state, 2, level, scriptnumbers::LOW_VOLUME_LEVEL)));
}

// ---------------------------------------------------------------------------------------------
// The registration, one part each

void RegisterValueClasses(lua_State* state) {
  typedef SplinePath<float> S;
  module(state)[class_<S>("Spline")
                    .def(constructor<>())
                    .def("addKey", Scripted<&S::addKey>())
                    .def("getFrame", Scripted<&SplineFrame>())
                    .def("getGlobalFrame", Scripted<&S::getGlobalFrame>())
                    .def("getGradient", Scripted<&SplineGradient>())
                    .def("getSectors", Scripted<&S::getSectors>())
                    .def("Clear", Scripted<&S::Clear>())
                    .def("CalculateGradient", Scripted<&S::CalculateGradient>()),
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
                    .def("is", Scripted<static_cast<bool (Message::*)(const std::string&, const std::string&) const>(
                                   &Message::is)>())
                    .def("is", Scripted<static_cast<bool (Message::*)(const std::string&) const>(&Message::is)>())];
}

void RegisterControllerClasses(lua_State* state) {
  module(state)[class_<Core::ControllerManager>("ControllerManager")
                    .def("addController", Scripted<&AddController>(), adopt(_3)),
                class_<IController>("IController")];
}

void RegisterGlobalFunctions(lua_State* state) {
  module(state)[def("CloseApplication", Scripted<&CloseApplication>()),
                def("lerp", Scripted<&Lerp>()),
                def("ease", Scripted<&Ease>()),
                def("getPeriod", Scripted<&GetPeriod>()),
                def("InstallScreensaver", Scripted<&InstallScreensaver>()),
                def("UninstallScreensaver", Scripted<&UninstallScreensaver>()),
                def("IsScreensaverEnabled", Scripted<&IsScreensaverEnabled>()),
                def("Pause", Scripted<&Pause>()),
                def("WriteToLog", Scripted<&WriteToLog>()),
                def("WriteToLogColor", Scripted<&WriteToLogColor>())];
}

void RegisterPermanentStorage(lua_State* state) {
  typedef PermanentStorage S;
  module(state, "PermanentStorage")[def("SetGlobalInt", Scripted<&S::SetGlobalInt>()),
                                    def("SetLocalInt", Scripted<&S::SetLocalInt>()),
                                    def("SetGlobalBool", Scripted<&S::SetGlobalBool>()),
                                    def("SetLocalBool", Scripted<&S::SetLocalBool>()),
                                    def("SetGlobalFloat", Scripted<&S::SetGlobalFloat>()),
                                    def("SetLocalFloat", Scripted<&S::SetLocalFloat>()),
                                    def("SetGlobalString", Scripted<&S::SetGlobalString>()),
                                    def("SetLocalString", Scripted<&S::SetLocalString>()),
                                    def("GetGlobalInt", Scripted<&S::GetGlobalInt>()),
                                    def("GetLocalInt", Scripted<&S::GetLocalInt>()),
                                    def("GetGlobalBool", Scripted<&S::GetGlobalBool>()),
                                    def("GetLocalBool", Scripted<&S::GetLocalBool>()),
                                    def("GetGlobalFloat", Scripted<&S::GetGlobalFloat>()),
                                    def("GetLocalFloat", Scripted<&S::GetLocalFloat>()),
                                    def("GetGlobalString", Scripted<&S::GetGlobalString>()),
                                    def("GetLocalString", Scripted<&S::GetLocalString>()),
                                    def("GetGlobalIntOrDef", Scripted<&S::GetGlobalIntOrDef>()),
                                    def("GetLocalIntOrDef", Scripted<&S::GetLocalIntOrDef>()),
                                    def("GetGlobalBoolOrDef", Scripted<&S::GetGlobalBoolOrDef>()),
                                    def("GetLocalBoolOrDef", Scripted<&S::GetLocalBoolOrDef>()),
                                    def("GetGlobalFloatOrDef", Scripted<&S::GetGlobalFloatOrDef>()),
                                    def("GetLocalFloatOrDef", Scripted<&S::GetLocalFloatOrDef>()),
                                    def("GetGlobalStringOrDef", Scripted<&S::GetGlobalStringOrDef>()),
                                    def("GetLocalStringOrDef", Scripted<&S::GetLocalStringOrDef>()),
                                    def("IsGlobalNameDefined", Scripted<&S::IsGlobalNameDefined>()),
                                    def("IsLocalNameDefined", Scripted<&S::IsLocalNameDefined>()),
                                    def("UndefGlobalName", Scripted<&S::UndefGlobalName>()),
                                    def("UndefLocalName", Scripted<&S::UndefLocalName>()),
                                    def("GetActivePlayerName", Scripted<&S::GetActivePlayerName>()),
                                    def("DoesPlayerExist", Scripted<&S::DoesPlayerExist>()),
                                    def("SetActivePlayer", Scripted<&S::SetActivePlayer>()),
                                    def("BackupActivePlayer", Scripted<&S::BackupActivePlayer>()),
                                    def("Commit", Scripted<&S::Commit>()),
                                    def("CreatePlayer", Scripted<&S::CreatePlayer>()),
                                    def("RenamePlayer", Scripted<&S::RenamePlayer>()),
                                    def("DeleteInactivePlayers", Scripted<&S::DeleteInactivePlayers>())];
}

void RegisterSoundSystemClass(lua_State* state) {
  typedef Sound::SoundSystemImpl S;
  module(state)[class_<S>("SoundSystem")
                    .def("PlaySample", Scripted<&S::PlaySample>())
                    .def("PlaySampleEx", Scripted<&PlaySampleEx>())
                    .def("FadeInTrack", Scripted<&S::FadeInTrack>())
                    .def("FadeOutTrack", Scripted<&S::FadeOutTrack>())
                    .def("FadeOutAllTracks", Scripted<&S::FadeOutAllTracks>())
                    .def("DelayPlayTrack", Scripted<&S::DelayPlayTrack>())
                    .def("PlayTrack", Scripted<&S::PlayTrack>())
                    .def("SetSoundVolume", Scripted<&S::SetSoundVolume>())
                    .def("SetMusicVolume", Scripted<&S::SetMusicVolume>())
                    .def("SetLowVolumeTime", Scripted<&SetLowVolumeTime>())];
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
