// Drive lines for the game's test driver (platform/TestDriver.h): clicks, moves and the routes from the
// splash to the screens the tests look at.
#pragma once

#include <string>

namespace gamerun {

// Skips the splash picture as soon as it shows, so that the main script runs; the lines after it count
// from the main menu's first frame.
inline const char* const TO_THE_MAIN_MENU = "screen splash\n1 down left\n2 up left\nscreen main_menu\n";
// Drive lines for a left click at a window position: the move at the given frame, the press and the
// release in the two frames after it.
inline std::string ClickAt(int frame, int x, int y) {
  return std::to_string(frame) + " move " + std::to_string(x) + " " + std::to_string(y) + "\n" +
         std::to_string(frame + 1) + " down left\n" + std::to_string(frame + 2) + " up left\n";
}

// The main menu's buttons, MAIN_MENU_WIDTH x MAIN_MENU_HEIGHT, one above the other at x MAIN_MENU_X: the
// game y of each one's lower edge.
constexpr int MAIN_MENU_X = 40, MAIN_MENU_WIDTH = 200, MAIN_MENU_HEIGHT = 40;
constexpr int MATCH_THREE_Y = 480, AQUARIUM_Y = 390, PLAYERS_Y = 300, OPTIONS_Y = 210, GALLERY_Y = 120, EXIT_Y = 30;
// Drive lines for a click on the middle of the main menu's button whose lower edge stands at game y.
inline std::string ClickMainMenuButton(int frame, int y) {
  return ClickAt(frame, MAIN_MENU_X + MAIN_MENU_WIDTH / 2, 599 - (y + MAIN_MENU_HEIGHT / 2));
}

// The gallery's first screen's links, one under the other at x LINK_X: the window row of each one's
// middle ("To the collection", "Samples", "Players", "Match three", "Main menu").
constexpr int LINK_X = 400;
constexpr int COLLECTION_LINK_ROW = 102, SAMPLES_LINK_ROW = 132, PLAYERS_LINK_ROW = 162, MATCH_THREE_LINK_ROW = 192,
              MAIN_MENU_LINK_ROW = 222;
// Drive lines for a click on the first screen's link at the given window row.
inline std::string ClickLink(int frame, int row) { return ClickAt(frame, LINK_X, row); }

// From the splash through the main menu's "Gallery" to the gallery's first screen; the lines after it
// count from the first screen's first frame.
inline const std::string TO_THE_GALLERY =
    std::string(TO_THE_MAIN_MENU) + ClickMainMenuButton(1, GALLERY_Y) + "screen first\n";
// From the splash through the first screen's link "Match three" to the field; the lines after it count
// from the field screen's first frame.
inline const std::string TO_THE_FIELD = TO_THE_GALLERY + ClickLink(1, MATCH_THREE_LINK_ROW) + "screen match3\n";
// From the main menu through its "Match three" clicked at the given frame to the field; the lines after it
// count from the field screen's first frame.
inline std::string FromTheMainMenuToTheField(int frame) {
  return ClickMainMenuButton(frame, MATCH_THREE_Y) + "screen match3\n";
}
// From the splash through the main menu's "Match three" to the field; the lines after it count from the
// field screen's first frame.
inline const std::string TO_THE_FIELD_THROUGH_THE_MAIN_MENU = TO_THE_MAIN_MENU + FromTheMainMenuToTheField(1);
// From the splash to the menu of sample screens; the lines after it count from the menu's first frame.
inline const std::string TO_THE_MENU = TO_THE_GALLERY + ClickLink(1, SAMPLES_LINK_ROW) + "screen menu\n";

// Drive lines for a click on the middle of the sample menu's button whose lower-left corner stands at
// game position (x, y); the menu's buttons are 120 x 40.
inline std::string ClickMenuButton(int frame, int x, int y) { return ClickAt(frame, x + 60, 599 - (y + 20)); }

// A drive line of any action; a move and a click (as ClickAt) at a game position (y upward).
inline std::string Line(int frame, const std::string& action) { return std::to_string(frame) + " " + action + "\n"; }
inline std::string Move(int frame, int gameX, int gameY) {
  return Line(frame, "move " + std::to_string(gameX) + " " + std::to_string(599 - gameY));
}
inline std::string Click(int frame, int gameX, int gameY) { return ClickAt(frame, gameX, 599 - gameY); }
// The drive line that closes the window at the given frame, as the window's close box does: the game
// saves and ends.
inline std::string CloseAt(int frame) { return Line(frame, "close"); }

// The aquarium sample: the menu's button "Aquarium" and the aquarium's "Earn 100" (their lower-left
// corners), and the aquarium's "Shop" (its middle), game positions.
constexpr int SAMPLE_AQUARIUM_X = 620, SAMPLE_AQUARIUM_Y = 170;
constexpr int AQUARIUM_EARN_X = 660, AQUARIUM_EARN_Y = 478;
constexpr int AQUARIUM_SHOP_X = 380, AQUARIUM_SHOP_Y = 70;
// From the splash through the menu of samples to the aquarium; the lines after it count from the
// aquarium's first frame.
inline const std::string TO_THE_AQUARIUM =
    TO_THE_MENU + ClickMenuButton(1, SAMPLE_AQUARIUM_X, SAMPLE_AQUARIUM_Y) + "screen aquarium\n";
// On to a hundred earned in the aquarium and its shop; the lines after it count from the shop's first frame.
inline const std::string TO_THE_SHOP_WITH_A_HUNDRED = TO_THE_AQUARIUM +
                                                      ClickMenuButton(10, AQUARIUM_EARN_X, AQUARIUM_EARN_Y) +
                                                      Click(20, AQUARIUM_SHOP_X, AQUARIUM_SHOP_Y) + "screen shop\n";

}  // namespace gamerun
