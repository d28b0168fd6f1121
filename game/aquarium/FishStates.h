// FishStates: the state word of a fish, a set of bit flags.
#pragma once

// One of SWIMMING, TURNING and STUDYING is the movement state; SCHOOLING, ENTERING and SOLD are added
// to it. The value 32 is not used.
class FishStates {
 public:
  static constexpr int SWIMMING = 1;   // along the leg from the old to the current destination
  static constexpr int TURNING = 2;    // turning round before a leg that reverses the direction
  static constexpr int SCHOOLING = 4;  // following a school way or a leader
  static constexpr int STUDYING = 8;   // courting an attraction point
  static constexpr int ENTERING = 16;  // a bought fish diving in from the top edge of the screen
  static constexpr int SOLD = 64;      // swims off as a bubble and is removed

  explicit FishStates(int state) : _state(state) {}

  bool HasState(int flag) const { return (_state & flag) != 0; }
  void AddState(int flag) { _state |= flag; }
  void RemoveState(int flag) { _state &= ~flag; }
  // Clears one flag and sets another: the movement state changes.
  void ReplaceState(int from, int to) { _state = (_state & ~from) | to; }
  int GetState() const { return _state; }

 protected:
  int _state;  // saved as "stateId"
};
