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
  // No bubble is open and the player's hints are on: ShowHint would show one.
  bool MayShowHint() const;
  // The hint file holds a text of this key.
  bool HasHintText(const std::string& key) const;
  // The hint file, as reports name it.
  static std::string HintFileName();

 protected:
  std::map<std::string, std::vector<std::string>> _hintsMap;  // key -> wrapped lines
  bool _isBubbleOpen = false;
  std::string _hintKey;  // of the last bubble shown
  int _arrowX = 0;
  int _arrowY = 0;
  float _arrowAngle = 0.0f;
};
