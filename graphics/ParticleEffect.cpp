// Particle effects, their library files, the owners' lists and the observer of running effects.
#include "graphics/ParticleEffect.h"

#include <tinyxml.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/AssertionFailed.h"
#include "core/HtmlLog.h"
#include "core/XmlInText.h"
#include "graphics/ParticleAttributes.h"
#include "platform/FilePath.h"
#include "platform/MessageBox.h"

namespace Core {
EffectObserver effectObserver;
ParticleLibrary particleLibrary;
}  // namespace Core

namespace {

// The longest step an effect takes in one frame, however long the frame was.
constexpr float MAX_EFFECT_STEP = 0.1f;

void ShowError(const std::string& text) { ShowMessageBox(nullptr, text.c_str(), "Error!", MB_OK); }

// The XML reader of the libraries recurses once per level of nesting: deeper or larger files are
// left out before it sees them. The depth is the one the engine's own reader accepts.
constexpr int MAX_LIBRARY_DEPTH = XmlInText::MAX_DEPTH;
constexpr long MAX_LIBRARY_BYTES = 4L << 20;

// The position just past the first end after from; npos when there is none.
std::size_t SkipPast(const std::string& text, std::size_t from, const char* end) {
  std::size_t found = text.find(end, from);
  return found == std::string::npos ? found : found + std::strlen(end);
}

// The position of the '>' that closes the tag opened at from, quoted values skipped; npos when none.
std::size_t TagEnd(const std::string& text, std::size_t from) {
  for (std::size_t at = from; at < text.size(); ++at) {
    if (text[at] == '"' || text[at] == '\'') {
      at = text.find(text[at], at + 1);
      if (at == std::string::npos) {
        return at;
      }
    } else if (text[at] == '>') {
      return at;
    }
  }
  return std::string::npos;
}

// How deep the elements of the text nest (comments, sections, declarations and quoted values
// skipped). Only an estimate for a text that is not well formed; the reader judges the rest.
int NestingDepth(const std::string& text) {
  int depth = 0;
  int deepest = 0;
  for (std::size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at)) {
    if (text.compare(at, 4, "<!--") == 0) {
      at = SkipPast(text, at + 4, "-->");
    } else if (text.compare(at, 9, "<![CDATA[") == 0) {
      at = SkipPast(text, at + 9, "]]>");
    } else if (text.compare(at, 2, "<?") == 0 || text.compare(at, 2, "<!") == 0) {
      at = SkipPast(text, at + 2, ">");
    } else if (text.compare(at, 2, "</") == 0) {
      depth = std::max(0, depth - 1);
      at = SkipPast(text, at + 2, ">");
    } else {
      std::size_t end = TagEnd(text, at + 1);
      if (end != std::string::npos && text[end - 1] != '/') {
        deepest = std::max(deepest, ++depth);
      }
      at = end == std::string::npos ? end : end + 1;
    }
  }
  return deepest;
}

// Why the open file must not go to the reader, in words; empty when it may. The file is read
// whole and then wound back to its start.
std::string LibraryShapeFault(std::FILE* file) {
  std::string text(MAX_LIBRARY_BYTES + 1, '\0');
  text.resize(std::fread(&text[0], 1, text.size(), file));
  std::rewind(file);
  if (text.size() > static_cast<std::size_t>(MAX_LIBRARY_BYTES)) {
    return "larger than " + std::to_string(MAX_LIBRARY_BYTES >> 20) + " MiB";
  }
  if (NestingDepth(text) > MAX_LIBRARY_DEPTH) {
    return "elements nest deeper than " + std::to_string(MAX_LIBRARY_DEPTH) + " levels";
  }
  return std::string();
}

// Reads the file into the document; a missing, broken, too large or too deep file is logged once,
// naming it.
bool ReadLibraryFile(TiXmlDocument& document, const std::string& path, const char* kind) {
  platform::FileToRead file = platform::OpenToRead(path);
  std::string fault = file.handle == nullptr ? (file.error == ENOENT ? "file not found" : file.cause)
                                             : LibraryShapeFault(file.handle.get());
  if (fault.empty() && (!document.LoadFile(file.handle.get()) || document.RootElement() == nullptr)) {
    fault = document.ErrorDesc();
  }
  if (!fault.empty()) {
    Core::log.Error(std::string(kind) + " file '" + path + "' could not be read: " + fault);
    return false;
  }
  return true;
}

// The attributes that an effect keeps of one of its systems.
void ReadEffectAttributes(const TiXmlElement* element, ParticleSystem& system) {
  system.bornTime = 0.0f;
  system.needStartDeadCounter = false;
  system.deadCountTime = 0.0f;
  particles::ReadFloat(element, "bornTime", system.bornTime);
  particles::ReadBool(element, "needStartDeadCounter", system.needStartDeadCounter);
  particles::ReadFloat(element, "deadCountTime", system.deadCountTime);
}

}  // namespace

void ParticleEffect::Reset() {
  finished = false;
  time = 0.0f;
  for (ParticleSystem& system : systems) {
    system.finished = false;
    system.waiting = true;
    system.positionX = positionX;
    system.positionY = positionY;
    system.Restart();
  }
}

void ParticleEffect::Update(float dt) {
  if (paused) {
    return;
  }
  time += dt;
  if (systems.empty()) {
    finished = true;
    return;
  }
  bool allDone = true;
  for (ParticleSystem& system : systems) {
    // The flag as it was before this update: the effect finishes one update after its last system.
    if (!system.finished) {
      allDone = false;
    }
    if (time >= system.bornTime && !system.finished) {
      if (system.waiting) {
        system.Update(time - system.bornTime);
      }
      system.waiting = false;
    }
    if (system.waiting) {
      continue;
    }
    system.Update(dt);
    if (system.needStartDeadCounter && system.time >= system.deadCountTime) {
      system.countingDeaths = true;
      system.emitting = false;
    }
    if (system.deadCount == static_cast<int>(system.particles.size())) {
      system.waiting = true;
      system.finished = true;
    }
  }
  if (allDone) {
    finished = true;
  }
}

void ParticleEffect::Draw() {
  for (ParticleSystem& system : systems) {
    if (system.waiting) {
      continue;
    }
    system.positionX = positionX;
    system.positionY = positionY;
    system.Draw();
  }
}

void ParticleEffect::StopEmitting() {
  for (ParticleSystem& system : systems) {
    if (system.waiting) {
      system.finished = true;
    } else {
      system.emitting = false;
      system.countingDeaths = true;
    }
  }
}

void ParticleLibrary::LoadParticles(const std::string& path) {
  TiXmlDocument document;
  if (!ReadLibraryFile(document, path, "Particle")) {
    return;
  }
  for (const TiXmlElement* element = document.RootElement()->FirstChildElement("ParticleSystem"); element != nullptr;
       element = element->NextSiblingElement("ParticleSystem")) {
    std::string name;
    if (!particles::ReadString(element, "name", name)) {
      continue;
    }
    if (systems.count(name) != 0) {
      ShowError("Particle system " + name + " already exist!");
    }
    systems[name].Load(element);
  }
}

void ParticleLibrary::LoadEffects(const std::string& path) {
  TiXmlDocument document;
  if (!ReadLibraryFile(document, path, "Effect")) {
    return;
  }
  const TiXmlElement* root = document.RootElement();
  // With "version" every system is defined in place; without it, systems are named from the library.
  bool definesSystems = root->Attribute("version") != nullptr;
  for (const TiXmlElement* effectXml = root->FirstChildElement("Effect"); effectXml != nullptr;
       effectXml = effectXml->NextSiblingElement("Effect")) {
    std::string name;
    if (!particles::ReadString(effectXml, "name", name)) {
      continue;
    }
    if (definesSystems && effects.count(name) != 0) {
      ShowError("Effect " + name + " already exist!");
    }
    ParticleEffect& effect = effects[name];
    for (const TiXmlElement* systemXml = effectXml->FirstChildElement("ParticleSystem"); systemXml != nullptr;
         systemXml = systemXml->NextSiblingElement("ParticleSystem")) {
      ParticleSystem system;
      if (definesSystems) {
        system.Load(systemXml);
      } else {
        std::string systemName;
        if (particles::ReadString(systemXml, "name", systemName)) {
          system = FindSystem(systemName);
        }
      }
      ReadEffectAttributes(systemXml, system);
      effect.systems.push_back(system);
    }
  }
}

ParticleSystem& ParticleLibrary::FindSystem(const std::string& name) {
  auto found = systems.find(name);
  if (found != systems.end()) {
    return found->second;
  }
  ShowError("System " + name + " not found!");
  return systems[name];
}

ParticleEffect& ParticleLibrary::FindEffect(const std::string& name) {
  auto found = effects.find(name);
  if (found != effects.end()) {
    return found->second;
  }
  ShowError("Effect " + name + " not found!");
  return effects[name];
}

void ParticleLibrary::Clear() {
  effects.clear();
  systems.clear();
}

namespace Core {

EffectObserver::EffectObserver() : IController("EffectObserver") {}

void EffectObserver::Update(float dt) {
  dt = std::min(dt, MAX_EFFECT_STEP);
  for (Entry& entry : _entries) {
    entry.effect->Update(dt);
  }
  auto isFinished = [](const Entry& entry) { return entry.effect->finished; };
  for (auto found = std::find_if(_entries.begin(), _entries.end(), isFinished); found != _entries.end();
       found = std::find_if(_entries.begin(), _entries.end(), isFinished)) {
    found->owner->Remove(found->effect);
    delete found->effect;
    _entries.erase(found);
  }
}

void EffectObserver::Add(ParticleEffect* effect, ParticleEffectList* owner) { _entries.push_back(Entry{effect, owner}); }

void EffectObserver::JoinControllers() {
  if (!_joined) {
    _joined = true;
    controllerManager.addController(this);
  }
}

}  // namespace Core

ParticleEffectList::~ParticleEffectList() {
  for (ParticleEffect* effect : _effects) {
    effect->finished = true;
  }
  Core::effectObserver.Update(0.0f);
}

ParticleEffect* ParticleEffectList::StartEffect(const std::string& name) {
  ParticleEffect* effect = new ParticleEffect(Core::particleLibrary.FindEffect(name));
  effect->Reset();
  Core::effectObserver.Add(effect, this);
  _effects.push_back(effect);
  return effect;
}

void ParticleEffectList::DrawAll() {
  for (ParticleEffect* effect : _effects) {
    effect->Draw();
  }
}

void ParticleEffectList::KillAll() {
  for (ParticleEffect* effect : _effects) {
    effect->finished = true;
  }
}

void ParticleEffectList::PauseAll() {
  for (ParticleEffect* effect : _effects) {
    effect->paused = true;
  }
}

void ParticleEffectList::ResumeAll() {
  for (ParticleEffect* effect : _effects) {
    effect->paused = false;
  }
}

void ParticleEffectList::Remove(ParticleEffect* effect) {
  _effects.erase(std::remove(_effects.begin(), _effects.end(), effect), _effects.end());
}
