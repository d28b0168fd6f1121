// Where the sample game's screens stand their buttons and pictures, in game coordinates (y upward):
// each screen's positions written once, for every test that clicks or reads them.
#pragma once

namespace gamerun {

// The main menu's buttons, MAIN_MENU_WIDTH x MAIN_MENU_HEIGHT, one above the other at x MAIN_MENU_X: the
// game y of each one's lower edge.
constexpr int MAIN_MENU_X = 40, MAIN_MENU_WIDTH = 200, MAIN_MENU_HEIGHT = 40;
constexpr int MATCH_THREE_Y = 480, AQUARIUM_Y = 390, PLAYERS_Y = 300, OPTIONS_Y = 210, GALLERY_Y = 120, EXIT_Y = 30;

// The gallery's first screen's links, one under the other at x LINK_X: the game y of each one's middle
// ("To the collection", "Samples", "Players", "Match three", "Main menu").
constexpr int LINK_X = 400;
constexpr int COLLECTION_LINK_Y = 497, SAMPLES_LINK_Y = 467, PLAYERS_LINK_Y = 437, MATCH_THREE_LINK_Y = 407,
              MAIN_MENU_LINK_Y = 377;
// The collection's link "Back" to the first screen, right-aligned under its title (its middle).
constexpr int COLLECTION_BACK_X = 765, COLLECTION_BACK_Y = 548;

// The buttons of the sample menu and of the sample screens are SAMPLE_BUTTON_WIDTH x SAMPLE_BUTTON_HEIGHT.
constexpr int SAMPLE_BUTTON_WIDTH = 120, SAMPLE_BUTTON_HEIGHT = 40;

// One button of the sample menu: the screen it opens, and its lower-left corner.
struct SampleMenuButton {
  const char* screen;
  int x, y;
};
// The sample menu's buttons, its two columns one under the other, then its "Back" to the first screen.
constexpr SampleMenuButton SAMPLE_MENU[] = {
    {"textures", 260, 470}, {"settings", 260, 410}, {"motion", 260, 350},   {"lists", 260, 290},
    {"zoom", 260, 230},     {"credits", 260, 170},  {"money", 260, 110},    {"frames", 620, 470},
    {"tooltips", 620, 410}, {"progress", 620, 350}, {"effects", 620, 290},  {"intro", 620, 230},
    {"aquarium", 620, 170}, {"title", 620, 110},    {"first", 400, 50}};

// The "Back" of the sample screens (the lower-left corner): most stand it at the right, the money
// screen in the middle.
constexpr int SAMPLE_BACK_X = 620, SAMPLE_BACK_Y = 50;
constexpr int MONEY_BACK_X = 400, MONEY_BACK_Y = 50;
// The second motion screen leads back to the sample menu on a click anywhere: the walks click here.
constexpr int MOTION_NEXT_BACK_X = 650, MOTION_NEXT_BACK_Y = 149;

// The settings sample: its pages stand at (100, 100) with their headers at y 420..459, 180 wide at x
// 110, 305 and 500 (a click at HEADER_Y brings one to the front); the first page's check box covers x
// 142..161 and y 342..361, and the music page's link "Show the volume" runs along y 338 from x 140.
namespace settings {
constexpr int HEADER_Y = 440;
constexpr int SOUND_HEADER_X = 120, MUSIC_HEADER_X = 315, PLAYER_HEADER_X = 510;
constexpr int CHECK_BOX_X = 152, CHECK_BOX_Y = 352;
constexpr int SHOW_VOLUME_X = 200, SHOW_VOLUME_Y = 338;
}  // namespace settings

// The aquarium: the sample's developer button "Earn 100" (its lower-left corner), and the screen's
// "Shop" and "Back" (their middles).
constexpr int AQUARIUM_EARN_X = 660, AQUARIUM_EARN_Y = 478;
constexpr int AQUARIUM_SHOP_X = 380, AQUARIUM_SHOP_Y = 70;
constexpr int AQUARIUM_BACK_X = 680, AQUARIUM_BACK_Y = 70;

// The shop of tank 1, its panel standing still (the middles of its icons and buttons).
namespace shop {
// The fish page's first icon, the goldfish, its minus, and its third, the sea horse.
constexpr int GOLDFISH_X = 676, GOLDFISH_Y = 218;
constexpr int MINUS_X = 710, MINUS_Y = 206;
constexpr int SEA_HORSE_X = 676, SEA_HORSE_Y = 145;
// The decoration page's first and second icons, the seaweed and the crystal, and its third, the stone.
constexpr int SEAWEED_X = 676, CRYSTAL_X = 744, DECORATION_Y = 398;
constexpr int STONE_X = 676, STONE_Y = 316;
// The comfort row's buttons under the icons ("Buy", then "Upgrade"): the air compressor's and the
// fish feeder's.
constexpr int COMPRESSOR_X = 306, FEEDER_X = 562, DEVICE_Y = 473;
// "Tank", back to the aquarium.
constexpr int TANK_X = 500, TANK_Y = 70;
// The sell dialog's "Sell" and "Keep"; "Keep" of a dialog that warns of a drop stands lower.
constexpr int SELL_X = 330, SELL_Y = 260;
constexpr int KEEP_X = 470, KEEP_Y = 260, KEEP_WARNED_Y = 230;
}  // namespace shop

// The players screen, each dialog in its "in" place once it has slid in (the middles of its buttons).
namespace players {
// The screen's own buttons "Players", "Options" and "Back".
constexpr int PLAYERS_X = 100, PLAYERS_Y = 460;
constexpr int OPTIONS_X = 100, OPTIONS_Y = 400;
constexpr int BACK_X = 164, BACK_Y = 70;
// The players list: its first and second rows, "New", "Delete" and "Cancel".
constexpr int NAME_X = 330, FIRST_NAME_Y = 484, SECOND_NAME_Y = 454;
constexpr int NEW_X = 660, NEW_Y = 400;
constexpr int DELETE_X = 660, DELETE_Y = 280;
constexpr int LIST_CANCEL_X = 660, LIST_CANCEL_Y = 220;
// The name box's "OK".
constexpr int NAME_OK_X = 330, NAME_OK_Y = 340;
// The options dialog's "OK" and "Cancel".
constexpr int OPTIONS_OK_X = 320, OPTIONS_CANCEL_X = 480, OPTIONS_BUTTONS_Y = 140;
// The dialogs over the list: "Keep" of the question, and the "OK" of the dialogs with one button.
constexpr int KEEP_X = 470, DIALOG_OK_X = 400, DIALOG_BUTTON_Y = 260;
}  // namespace players

// The match-three screen and its dialogs.
namespace match3 {
// The field's "Back".
constexpr int BACK_X = 720, BACK_Y = 40;
// The results' button that goes on to the next level.
constexpr int RESULTS_ON_X = 400, RESULTS_ON_Y = 39;
// The time-out dialog: its panel (320 x 160 from (240, 220)) left of its text, and its "Again" (120 x
// 40 from (340, 240)).
constexpr int TIME_OUT_PANEL_X = 260, TIME_OUT_PANEL_Y = 370;
constexpr int AGAIN_X = 400, AGAIN_Y = 260;
// "Hurry up!" over the field while a fifth of the level's time is left: its line hangs from (330, 560).
constexpr int HURRY_LEFT = 230, HURRY_RIGHT = 430, HURRY_BOTTOM = 525, HURRY_TOP = 565;
}  // namespace match3

}  // namespace gamerun
