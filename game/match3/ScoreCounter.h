// ScoreCounter: a level's points or money, whose shown value rolls up to the true total after each addition.
#pragma once

class ScoreCounter {
 public:
  // 0, with the roll-up finished: a counter at level start.
  ScoreCounter();

  // The shown value starts rolling from where it stands to the new total, which stops at the largest int.
  void Add(int points);
  // Advances the roll-up by dt seconds; true while it was rolling in this call.
  bool Update(float dt);

  int GetRealScore() const { return _realScore; }
  // The value to show now.
  int GetScore() const { return _score; }

 private:
  int _realScore;
  int _lastAdded;   // the amount of the last addition
  int _score;       // rolls from _startScore to _realScore
  int _startScore;  // the shown value when the last addition was made
  float MAX_LIFE_TIME;  // seconds of one roll-up
  float _lifeTime;      // 0..MAX_LIFE_TIME into the current roll-up
};
