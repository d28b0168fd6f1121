// DecorStateCycle: drawing visit lengths, progress and stepping on through the entries.
#include "game/aquarium/DecorStateCycle.h"

#include <algorithm>

#include "core/AssertionFailed.h"
#include "core/Math.h"

// Runs a ring of timed states. AddState fills it and has to be called before Advance, GetState or
// GetProgress, which work on the current entry; Advance either spends time on that entry's timer
// or moves on and draws a new one.
void DecorStateCycle::AddState(int state, float minTime, float maxTime) {
  DecorState entry{state, ObjectSmartPointer<FlarePosition>(), minTime, std::max(minTime, maxTime)};
  entry.timer = DrawTimer(entry);
  _states.push_back(entry);
}

ObjectSmartPointer<FlarePosition> DecorStateCycle::DrawTimer(const DecorState& entry) {
  float duration = math::random(entry.minTime, entry.maxTime);
  return ObjectSmartPointer<FlarePosition>(new FlarePosition(duration, true, 0, 0, 0));
}

float DecorStateCycle::GetProgress() const {
  Assert(_index < _states.size());
  return _states[_index].timer->GetFlareProgress();
}

void DecorStateCycle::Advance(float dt) {
  Assert(_index < _states.size());
  FlarePosition* timer = _states[_index].timer.operator->();
  // The life test lets a visit of zero length step on instead of being updated.
  if (timer->IsFlaring() && timer->_flareLife > 0 && timer->GetFlareProgress() != 1.0f) {
    timer->Update(dt);
    return;
  }
  // With four entries index 3 wraps to 0; a single entry is visited again with a new length.
  _index = (_index + 1) % static_cast<unsigned>(_states.size());
  _states[_index].timer = DrawTimer(_states[_index]);
}

int DecorStateCycle::GetState() const {
  Assert(_index < _states.size());
  return _states[_index].state;
}
