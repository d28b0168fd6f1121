// The upper layers' part of the script interface: resources, control trees, messages, effects and the layered animation.
#include "program/ScriptBindings.h"

#include <lua.hpp>
#include <luabind/luabind.hpp>

#include <map>
#include <string>

#include "app/LuaInterface.h"
#include "app/ScriptArguments.h"
#include "app/ScriptMap.h"
#include "app/ScriptNumbers.h"
#include "controls/LayerSetScripts.h"
#include "controls/LayeredAnimation.h"
#include "core/AssertionFailed.h"
#include "graphics/ParticleEffect.h"
#include "graphics/ResourceManager.h"
#include "gui/ControlContainer.h"
#include "gui/MessageServer.h"

namespace {

using luabind::class_;
using luabind::def;
using luabind::module;
using ScriptMap::Scripted;

void LoadResource(const std::string& fileName) {
  Core::resourceManager.LoadFromFile(fileName);
}

void LoadParticles(const std::string& fileName) { Core::particleLibrary.LoadParticles(fileName); }

void LoadEffects(const std::string& fileName) { Core::particleLibrary.LoadEffects(fileName); }

void UploadResourceGroup(const std::string& group) {
  Core::resourceManager.UploadGroup(group);
}

void ReleaseResourceGroup(const std::string& group) {
  Core::resourceManager.ReleaseGroup(group);
}

// A script's message and query, sent with the script's place for the report of a failed delivery.
void SendMessageFromScript(lua_State* state, const std::string& receiver, const std::string& message) {
  MessageServer::SendMessage(receiver, message, MessageOrigin::OfScriptCaller(state));
}

std::string SendMessageReplyFromScript(lua_State* state, const std::string& receiver, const std::string& message) {
  return MessageServer::SendMessageReply(receiver, message, MessageOrigin::OfScriptCaller(state));
}

// A running particle effect: scripts may hold one, but neither make nor change it.
void RegisterEffectClass(lua_State* state) { module(state)[class_<ParticleEffect>("Effect")]; }

void RegisterGlobalFunctions(lua_State* state) {
  module(state)[def("LoadControlTree", Scripted<&LoadControlTree>()),
                def("LoadResource", Scripted<&LoadResource>()),
                def("LoadParticles", Scripted<&LoadParticles>()),
                def("LoadEffects", Scripted<&LoadEffects>()),
                def("UploadResourceGroup", Scripted<&UploadResourceGroup>()),
                def("ReleaseResourceGroup", Scripted<&ReleaseResourceGroup>()),
                def("SendMessage", Scripted<&SendMessageFromScript>()),
                def("SendMessageReply", Scripted<&SendMessageReplyFromScript>()),
                def("IsReceiver", Scripted<&MessageServer::IsReceiver>())];
}

// The table each living set was exported as, so that its end can tell whether the global is still its.
std::map<const LayerSet*, luabind::object>& ExportedLayerSets() {
  static std::map<const LayerSet*, luabind::object> tables;
  return tables;
}

// The global named after a set holds, per layer under the layer's name, a table with the layer under
// "layer" and then each object under its name; later keys replace earlier ones. The values refer to
// the set's own layers and objects.
class LuaLayerSetScripts : public LayerSetScripts {
 public:
  void Export(LayerSet& set) override {
    lua_State* state = ScriptMap::luaState;
    Assert(state != NULL);
    luabind::object setTable = luabind::newtable(state);
    for (const std::unique_ptr<AnimLayer>& layer : set.layers) {
      luabind::object layerTable = luabind::newtable(state);
      layerTable["layer"] = layer.get();
      for (const std::unique_ptr<LayerObject>& object : layer->objects) {
        layerTable[object->name] = object.get();
      }
      setTable[layer->name] = layerTable;
    }
    luabind::globals(state)[set.name] = setTable;
    ExportedLayerSets()[&set] = setTable;
  }

  // Nothing once the interpreter is closed.
  void Forget(const LayerSet& set) override {
    auto exported = ExportedLayerSets().find(&set);
    if (exported == ExportedLayerSets().end()) {
      return;
    }
    lua_State* state = ScriptMap::luaState;
    // A set of the same name built since then holds the global now and keeps it.
    if (state != NULL && luabind::globals(state)[set.name] == exported->second) {
      luabind::globals(state)[set.name] = luabind::nil;
    }
    ExportedLayerSets().erase(exported);
  }
};

// The words of a layer's or a layer object's field in a report: `The field "x" of the layer object "front"`.
std::string FieldSubject(const AnimLayer& layer, const char* field) {
  return "The field \"" + std::string(field) + "\" of the layer \"" + layer.name + "\"";
}
std::string FieldSubject(const LayerObject& object, const char* field) {
  return "The field \"" + std::string(field) + "\" of the layer object \"" + object.name + "\"";
}

// A number field of a layer or a layer object as scripts read and set it: set only to a number that
// keeps the field's rule, which its drawing needs (an inf or 1e300 would trap there).
template <class Holder, float Holder::*FIELD, const char* NAME, const DataRule<double>& RULE>
struct LayerField {
  static float Get(const Holder& holder) { return holder.*FIELD; }
  static void Set(Holder& holder, double value) {
    holder.*FIELD = static_cast<float>(CheckScriptNumber(value, RULE, [&] { return FieldSubject(holder, NAME); }));
  }
};

// The fields' names as scripts spell them.
namespace fieldnames {
constexpr char X[] = "x";
constexpr char Y[] = "y";
constexpr char ROT_X[] = "rotX";
constexpr char ROT_Y[] = "rotY";
constexpr char SCALE[] = "scale";
constexpr char ANGLE[] = "angle";
}  // namespace fieldnames

using LayerX = LayerField<AnimLayer, &AnimLayer::x, fieldnames::X, scriptnumbers::LAYER_COORDINATE>;
using LayerY = LayerField<AnimLayer, &AnimLayer::y, fieldnames::Y, scriptnumbers::LAYER_COORDINATE>;
using LayerScale = LayerField<AnimLayer, &AnimLayer::scale, fieldnames::SCALE, scriptnumbers::LAYER_SCALE>;
using ObjectX = LayerField<LayerObject, &LayerObject::x, fieldnames::X, scriptnumbers::LAYER_COORDINATE>;
using ObjectY = LayerField<LayerObject, &LayerObject::y, fieldnames::Y, scriptnumbers::LAYER_COORDINATE>;
using ObjectRotX = LayerField<LayerObject, &LayerObject::rotX, fieldnames::ROT_X, scriptnumbers::LAYER_COORDINATE>;
using ObjectRotY = LayerField<LayerObject, &LayerObject::rotY, fieldnames::ROT_Y, scriptnumbers::LAYER_COORDINATE>;
using ObjectScale = LayerField<LayerObject, &LayerObject::scale, fieldnames::SCALE, scriptnumbers::LAYER_SCALE>;
using ObjectAngle = LayerField<LayerObject, &LayerObject::angle, fieldnames::ANGLE, scriptnumbers::LAYER_ANGLE>;

}  // namespace

void AddScriptBindings() {
  static LuaLayerSetScripts layerSetScripts;
  AddLuaBinder(LuaBindingPlace::AfterMessageClass, &RegisterEffectClass);
  AddLuaBinder(LuaBindingPlace::GlobalFunctions, &RegisterGlobalFunctions);
  AddLuaBinder(LuaBindingPlace::AfterSoundSystem, &RegisterLayeredAnimationClasses);
  SetLayerSetScripts(&layerSetScripts);
}

void RegisterLayeredAnimationClasses(lua_State* state) {
  module(state)[class_<LayerSet>("LayerSet").def("getLayer", Scripted<&LayerSet::GetLayer>()),
                class_<AnimLayer>("AnimLayer")
                    .property("x", &LayerX::Get, &LayerX::Set)
                    .property("y", &LayerY::Get, &LayerY::Set)
                    .property("scale", &LayerScale::Get, &LayerScale::Set)
                    .def_readwrite("isVisible", &AnimLayer::isVisible)
                    .def("getObject", Scripted<&AnimLayer::GetObject>()),
                class_<LayerObject>("LayerObject")
                    .property("x", &ObjectX::Get, &ObjectX::Set)
                    .property("y", &ObjectY::Get, &ObjectY::Set)
                    .property("rotX", &ObjectRotX::Get, &ObjectRotX::Set)
                    .property("rotY", &ObjectRotY::Get, &ObjectRotY::Set)
                    .property("scale", &ObjectScale::Get, &ObjectScale::Set)
                    .property("angle", &ObjectAngle::Get, &ObjectAngle::Set)
                    .def_readwrite("isVisible", &LayerObject::isVisible)
                    .def_readwrite("color", &LayerObject::color)
                    .def("Do", Scripted<&LayerObject::Do>())];
}
