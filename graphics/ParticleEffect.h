// Particle effects: named combinations of particle systems, the library that holds their prototypes,
// the owners' lists of running copies and the one observer that advances and deletes them.
#pragma once

#include <list>
#include <map>
#include <string>
#include <vector>

#include "app/Controllers.h"
#include "graphics/ParticleSystem.h"

class ParticleEffectList;

class ParticleEffect {
 public:
  // Starts afresh at time 0 at the effect's position; a paused effect stays paused.
  void Reset();
  // Starts each system at its born time and finishes once every system has finished.
  void Update(float dt);
  // Draws the started systems at the effect's position, in file order.
  void Draw();
  // Systems not yet started never start; started ones let their living particles die out.
  void StopEmitting();
  void Pause() { paused = true; }
  void Resume() { paused = false; }

  float positionX = 0.0f;  // where the systems are drawn and born; owners write it
  float positionY = 0.0f;
  float time = 0.0f;  // seconds since Reset, paused time excluded
  bool finished = false;  // the observer deletes the effect at its next update
  bool paused = false;
  std::vector<ParticleSystem> systems;
};

// The prototypes of systems and effects by name, loaded from the particle and effect files.
class ParticleLibrary {
 public:
  // A file that is missing, does not parse, that the reader cannot take or whose systems would cost
  // more than particles::MAX_LIBRARY_COST (LibraryCost.h) writes one error line naming it and is
  // otherwise ignored; the numbers its readers refuse are logged in one line after loading.
  void LoadParticles(const std::string& path);
  void LoadEffects(const std::string& path);
  // A missing name shows an "Error!" box, then an empty default is inserted under it and returned.
  ParticleSystem& FindSystem(const std::string& name);
  ParticleEffect& FindEffect(const std::string& name);
  // Effects first, then systems.
  void Clear();

  std::map<std::string, ParticleSystem> systems;
  std::map<std::string, ParticleEffect> effects;
};

namespace Core {

// Advances every running effect once a frame, by at most 0.1 s, and deletes the finished ones after
// taking them out of their owners' lists. It never finishes, so it stays among the controllers.
class EffectObserver : public IController {
 public:
  EffectObserver();
  // Frees the entries without deleting effects: every owner list must be gone by then.
  ~EffectObserver() override = default;

  void Update(float dt) override;
  bool IsFinished() override { return false; }

  // Enters a running effect that the list owns on the observer's behalf.
  void Add(ParticleEffect* effect, ParticleEffectList* owner);
  size_t GetEffectCount() const { return _entries.size(); }
  // Hands the observer to the controller list once; the manager never deletes it, as it never finishes.
  void JoinControllers();

 private:
  struct Entry {
    ParticleEffect* effect;  // owned; deleted when finished
    ParticleEffectList* owner;
  };
  std::list<Entry> _entries;
  bool _joined = false;
};

// The one observer of running effects.
extern EffectObserver effectObserver;
// The one library of prototypes.
extern ParticleLibrary particleLibrary;

}  // namespace Core

// The running effects that one control or game object started and draws.
class ParticleEffectList {
 public:
  ParticleEffectList() = default;
  // Finishes its effects and has the observer delete them at once.
  ~ParticleEffectList();
  ParticleEffectList(const ParticleEffectList&) = delete;
  ParticleEffectList& operator=(const ParticleEffectList&) = delete;

  // A reset copy of the library's effect at (0, 0); an owner that moves it resets it again.
  ParticleEffect* StartEffect(const std::string& name);
  void DrawAll();
  // The observer deletes them at its next update.
  void KillAll();
  void PauseAll();
  void ResumeAll();

  const std::vector<ParticleEffect*>& GetEffects() const { return _effects; }
  // Called by the observer just before it deletes the effect.
  void Remove(ParticleEffect* effect);

 private:
  std::vector<ParticleEffect*> _effects;  // owned by the observer
};
