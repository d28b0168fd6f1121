// Drive lines for the game's test driver (platform/TestDriver.h), at game positions (y upward): the one
// place that spells the driver's language.
#pragma once

#include <string>

#include "Window.h"

namespace gamerun {

// A drive line of any action at the given frame of the current section.
inline std::string Line(int frame, const std::string& action) { return std::to_string(frame) + " " + action + "\n"; }
// The drive line that waits for the named screen; the lines after it count from its first frame.
inline std::string ScreenShown(const std::string& screen) { return "screen " + screen + "\n"; }

// The pointer moved to a game position.
inline std::string Move(int frame, int gameX, int gameY) {
  return Line(frame, "move " + std::to_string(gameX) + " " + std::to_string(WindowRow(gameY)));
}
// The pointer moved to a point of the window itself, in columns and rows from its top left, as a
// scaled full-screen window has them.
inline std::string MoveInWindow(int frame, int column, int row) {
  return Line(frame, "move " + std::to_string(column) + " " + std::to_string(row));
}
// A press and a release of the left button where the pointer last moved.
inline std::string Press(int frame) { return Line(frame, "down left"); }
inline std::string Release(int frame) { return Line(frame, "up left"); }
// A left click at a game position: the move at the given frame, the press and the release in the two
// frames after it.
inline std::string Click(int frame, int gameX, int gameY) {
  return Move(frame, gameX, gameY) + Press(frame + 1) + Release(frame + 2);
}
// A left drag: the move to game position (x, y) at the given frame, then the press, the move to
// (toX, toY) and the release in the three frames after it.
inline std::string Drag(int frame, int x, int y, int toX, int toY) {
  return Move(frame, x, y) + Press(frame + 1) + Move(frame + 2, toX, toY) + Release(frame + 3);
}
// The wheel turned by the given amount where the pointer stands.
inline std::string Wheel(int frame, int amount) { return Line(frame, "wheel " + std::to_string(amount)); }

// A whole press of the key (its SDL name: "A", "Down", "Escape"...), and typed text (UTF-8).
inline std::string Key(int frame, const std::string& name) { return Line(frame, "key " + name); }
inline std::string Text(int frame, const std::string& text) { return Line(frame, "text " + text); }

// The drive line that closes the window at the given frame, as the window's close box does: the game
// saves and ends.
inline std::string CloseAt(int frame) { return Line(frame, "close"); }

}  // namespace gamerun
