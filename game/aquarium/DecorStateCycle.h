// DecorStateCycle: the endless cycle of named states, each visited for a random time, that the opening decorations share.
#pragma once

#include <vector>

#include "core/ObjectSmartPointer.h"
#include "graphics/FlarePosition.h"

// One entry of a cycle: a state code of the owning decoration and the range of its visit's length.
struct DecorState {
  int state;
  ObjectSmartPointer<FlarePosition> timer;  // one-shot timer of the current (or last) visit
  float minTime;                            // seconds
  float maxTime;                            // seconds, never below minTime
};

// The entries run in the order they were added, from the first; the same state may come more than once.
// A visit lasts its drawn length plus the one update in which the cycle steps on.
class DecorStateCycle {
 public:
  // Appends an entry and draws its first visit's length. A maxTime below minTime is raised to it, so that
  // the draw never comes out below minTime by more than the generator's 0.001 s margin.
  void AddState(int state, float minTime, float maxTime);
  // 0 as a visit starts, rising to 1 at its end; 1 once the timer has run out.
  float GetProgress() const;
  // Spends dt on the current visit, or, once it has run out, steps to the next entry with a fresh
  // length (that update's dt is not spent on it).
  void Advance(float dt);

  // The state code of the current entry; the cycle must hold one.
  int GetState() const;
  unsigned GetIndex() const { return _index; }
  const std::vector<DecorState>& GetStates() const { return _states; }

 private:
  // A one-shot timer of minTime + r × (maxTime − minTime − 0.001) ÷ 32767 seconds.
  static ObjectSmartPointer<FlarePosition> DrawTimer(const DecorState& entry);

  std::vector<DecorState> _states;
  unsigned _index = 0;
};
