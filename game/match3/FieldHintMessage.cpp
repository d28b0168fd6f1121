// FieldHintMessage: the match-three field's hint bubbles.
#include "game/match3/FieldHintMessage.h"

// PLACEHOLDER: filled in with the hint file and the bubble's messages.
FieldHintMessage::FieldHintMessage() {}

bool FieldHintMessage::ShowHint(int, int, const std::string&, int, int, float) { return false; }
