// The game's window as the tests see it: 800 x 600 pixels, rows counted down from the top, while the
// game's own y counts up from the bottom.
#pragma once

namespace gamerun {

constexpr int WINDOW_WIDTH = 800, WINDOW_HEIGHT = 600;

// The window row that shows game y: the one place where the two directions meet.
constexpr int WindowRow(int gameY) { return WINDOW_HEIGHT - 1 - gameY; }

}  // namespace gamerun
