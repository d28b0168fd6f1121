// Drive lines for the game's test driver (platform/TestDriver.h), at game positions (y upward): the one
// place that spells the driver's language.
#pragma once

#include <string>

#include "Window.h"

namespace gamerun {

// A drive line of any action at the given frame of the current section.
inline std::string Line(int frame, const std::string& action) { return std::to_string(frame) + " " + action + "\n"; }
// The pointer moved to a game position.
inline std::string Move(int frame, int gameX, int gameY) {
  return Line(frame, "move " + std::to_string(gameX) + " " + std::to_string(WindowRow(gameY)));
}
// A left click at a game position: the move at the given frame, the press and the release in the two
// frames after it.
inline std::string Click(int frame, int gameX, int gameY) {
  return Move(frame, gameX, gameY) + Line(frame + 1, "down left") + Line(frame + 2, "up left");
}
// A left drag: the move to game position (x, y) at the given frame, then the press, the move to
// (toX, toY) and the release in the three frames after it.
inline std::string Drag(int frame, int x, int y, int toX, int toY) {
  return Move(frame, x, y) + Line(frame + 1, "down left") + Move(frame + 2, toX, toY) + Line(frame + 3, "up left");
}
// The drive line that closes the window at the given frame, as the window's close box does: the game
// saves and ends.
inline std::string CloseAt(int frame) { return Line(frame, "close"); }
// The drive line that waits for the named screen; the lines after it count from its first frame.
inline std::string ScreenShown(const std::string& screen) { return "screen " + screen + "\n"; }

}  // namespace gamerun
