// FieldHintMessage: the match-three field's hint bubbles, read from the hint file and shown once per player.
#pragma once

#include <map>
#include <string>
#include <vector>

class FieldHintMessage {
 public:
  FieldHintMessage();

  // Opens the bubble of key at (x, y) with its arrow pointing at (arrowX, arrowY), turned by angle
  // degrees, all in screen coordinates; false when it was refused.
  bool ShowHint(int x, int y, const std::string& key, int arrowX, int arrowY, float angle);

 protected:
  std::map<std::string, std::vector<std::string>> _hintsMap;  // key -> wrapped lines
  bool _isBubbleOpen = false;
  std::string _hintKey;  // of the last bubble shown
  int _arrowX = 0;
  int _arrowY = 0;
  float _arrowAngle = 0.0f;
};
