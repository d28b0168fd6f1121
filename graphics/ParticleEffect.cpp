// Particle effects, their library files, the owners' lists and the observer of running effects.
#include "graphics/ParticleEffect.h"

#include <tinyxml.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>

#include "core/AssertionFailed.h"
#include "core/HtmlLog.h"
#include "core/ReportText.h"
#include "graphics/LibraryCost.h"
#include "graphics/LibraryNesting.h"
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

// The library's text as the reader parses it, read once; fault says why it must not be parsed, or is
// empty. A read stops a little past the size limit.
std::string ReadLibraryText(const std::string& path, std::string& fault) {
  platform::OpenedFile file = platform::OpenToRead(path);
  if (file.handle == nullptr) {
    fault = file.error == ENOENT ? "file not found" : file.cause;
    return std::string();
  }
  std::string bytes;
  char buffer[65536];
  for (std::size_t got = 1; got > 0 && bytes.size() <= particles::MAX_LIBRARY_BYTES;) {
    got = std::fread(buffer, 1, sizeof buffer, file.handle.get());
    bytes.append(buffer, got);
  }
  if (std::ferror(file.handle.get()) != 0) {
    fault = std::strerror(errno);
    return std::string();
  }
  std::string text = particles::ReaderText(bytes);
  fault = particles::LibraryShapeFault(bytes.size(), text);
  return text;
}

// Why the reader's document must be left out, in words; empty when it may be used. The reader sets no
// error for a text without elements (a comment, a declaration or a DOCTYPE alone), so the root is
// checked on its own.
std::string DocumentFault(const TiXmlDocument& document) {
  if (document.Error()) {
    return document.ErrorDesc();
  }
  return document.RootElement() == nullptr ? "it has no root element" : std::string();
}

// Reads the file into the document, whose numbers the readers refuse into the tally; a file that is
// missing, does not parse, has no root element, is refused by LibraryShapeFault (too large, too deep,
// a cut character) or whose systems would cost more than a library may (cost, from its root) is logged
// once, naming it.
bool ReadLibraryFile(TiXmlDocument& document, particles::RefusedNumbers& refused, const std::string& path,
                     const char* kind, const std::function<std::size_t(const TiXmlElement&)>& cost) {
  document.SetUserData(&refused);
  std::string fault;
  const std::string text = ReadLibraryText(path, fault);
  if (fault.empty()) {
    document.Parse(text.c_str());
    fault = DocumentFault(document);
  }
  if (fault.empty()) {
    fault = particles::LibraryCostFault(cost(*document.RootElement()));
  }
  if (!fault.empty()) {
    Core::log.Error(EscapeControlCharacters(std::string(kind) + " file '" + path + "' could not be read: " + fault));
    return false;
  }
  return true;
}

// Logs the first number the readers refused in a library read whole, and how many more, in one line.
void LogRefusedNumbers(const particles::RefusedNumbers& refused, const std::string& path, const char* kind) {
  if (refused.count == 0) {
    return;
  }
  std::string text = std::string(kind) + " file '" + path + "', " + refused.first;
  if (refused.count > 1) {
    text += " (" + std::to_string(refused.count) + " numbers of the file were refused in all)";
  }
  Core::log.Error(EscapeControlCharacters(text));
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
  particles::RefusedNumbers refused;
  if (!ReadLibraryFile(document, refused, path, "Particle", particles::ParticlesCost)) {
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
  LogRefusedNumbers(refused, path, "Particle");
}

void ParticleLibrary::LoadEffects(const std::string& path) {
  TiXmlDocument document;
  particles::RefusedNumbers refused;
  const auto cost = [this](const TiXmlElement& root) { return particles::EffectsCost(root, systems); };
  if (!ReadLibraryFile(document, refused, path, "Effect", cost)) {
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
  LogRefusedNumbers(refused, path, "Effect");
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
