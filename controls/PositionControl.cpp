// PositionControl: the one query it answers.
#include "controls/PositionControl.h"

// Replies with the absolute position at the time of asking, and leaves any other query to
// MessageReceiver.
std::string PositionControl::AcceptMessageWithReply(const std::string& message) {
  if (message == "get screen pos") {
    const Point at = GetAbsolutePosition();
    return std::to_string(at.x) + "," + std::to_string(at.y);
  }
  return MessageReceiver::AcceptMessageWithReply(message);
}
