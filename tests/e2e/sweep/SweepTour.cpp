// The sweep's drives: the play-through to the played save and the tour of every screen.
#include "SweepTour.h"

#include <algorithm>
#include <sstream>

#include "Routes.h"
#include "WholeGameDrives.h"
#include "WinnableField.h"
#include "support/GameLaunch.h"

namespace sweep {

namespace {

using gamerun::Click;
using gamerun::ClickMainMenuButton;
using gamerun::ClickSampleButton;
using gamerun::CloseAt;
using gamelaunch::FRAMES_PER_SECOND;
using gamerun::FromTheMenuTo;
using gamerun::Line;
using gamerun::ScreenShown;

// A screen has come and settled (a dialog slid in, a tank's fish dived in) by this many frames, and a
// dialog slides in or out within SLID.
constexpr int SETTLED = 2 * FRAMES_PER_SECOND;
constexpr int SLID = FRAMES_PER_SECOND;

// The frames a short drive's last screen shows before it closes the game.
constexpr int CLOSED_AFTER = 10;

// The frames a screen's load and its way in may take beyond the last line of its section.
constexpr int LOAD_ALLOWANCE = 150;

// The main menu's button at game y, pressed once the menu has settled, and the screen it opens.
std::string FromTheMainMenu(int y, const std::string& screen) {
  return ClickMainMenuButton(SETTLED, y) + ScreenShown(screen);
}

// The players list and the options, each slid in from the main menu and left by its own button, then
// the screen's "Back".
std::string PlayersAndOptions() {
  using namespace gamerun::players;
  return FromTheMainMenu(gamerun::PLAYERS_Y, "players") + Click(SETTLED, LIST_CANCEL_X, LIST_CANCEL_Y) +
         Click(2 * SETTLED, BACK_X, BACK_Y) + ScreenShown("main_menu") + FromTheMainMenu(gamerun::OPTIONS_Y, "players") +
         Click(SETTLED, OPTIONS_OK_X, OPTIONS_BUTTONS_Y) + Click(2 * SETTLED, BACK_X, BACK_Y) +
         ScreenShown("main_menu");
}

// The level in progress won by its known swap, its results counted up and a click on to the next level;
// there a press on the field, which starts its timer, a swap tried once its chips lie still, and "Back" a
// few seconds later.
std::string LevelsPlayed() {
  const int x = winnable::CellX(3), y = winnable::CellY(3);
  return FromTheMainMenu(gamerun::MATCH_THREE_Y, "match3") + winnable::SwapLines(wholegame::SWAP_START) +
         Click(wholegame::RESULTS_DONE, gamerun::match3::RESULTS_ON_X, gamerun::match3::RESULTS_ON_Y) +
         ScreenShown("match3") + Click(wholegame::FIELD_LAID, x, y) +
         gamerun::Drag(wholegame::FIELD_LAID + SLID, x, y, x, y + winnable::CELL / 4) +
         Click(wholegame::FIELD_LAID + 4 * FRAMES_PER_SECOND, gamerun::match3::BACK_X, gamerun::match3::BACK_Y) +
         ScreenShown("main_menu");
}

// The tank, then the shop: a goldfish bought and sold again through its minus and the sell dialog, a
// seaweed dragged into the tank, the feeder bought and the compressor upgraded; back to the tank and home.
std::string TankAndShop() {
  using namespace gamerun::shop;
  int frame = wholegame::SHOP_OPEN;
  std::string drive = FromTheMainMenu(gamerun::AQUARIUM_Y, "aquarium") +
                      Click(SETTLED, gamerun::AQUARIUM_SHOP_X, gamerun::AQUARIUM_SHOP_Y) + ScreenShown("shop") +
                      Click(frame, GOLDFISH_X, GOLDFISH_Y) + Click(frame + 20, MINUS_X, MINUS_Y) +
                      Click(frame + 23 + SLID, SELL_X, SELL_Y);
  frame += 26 + 2 * SLID;
  drive += wholegame::BuySeaweed(frame);
  drive += Click(frame, FEEDER_X, DEVICE_Y) + Click(frame + SETTLED, COMPRESSOR_X, DEVICE_Y);
  frame += 2 * SETTLED;
  return drive + Click(frame, TANK_X, TANK_Y) + ScreenShown("aquarium") +
         Click(SETTLED, gamerun::AQUARIUM_BACK_X, gamerun::AQUARIUM_BACK_Y) + ScreenShown("main_menu");
}

// The sample screens the tour opens from the menu of samples, in its order, each looked at for its stay
// (gamerun::SAMPLE_STOPS); the motion screen leads on to the second one.
const char* const SAMPLES[] = {"textures", "settings", "frames", "lists",  "tooltips", "effects",
                               "zoom",     "progress", "credits", "title", "motion"};

// The gallery's first screen and its collection, the menu of samples and every sample screen from it,
// the second motion screen and the money screen, and last the intro, whose "Back" leads home.
std::string GalleryAndSamples() {
  std::string drive = FromTheMainMenu(gamerun::GALLERY_Y, "first") +
                      gamerun::ClickLink(SETTLED, gamerun::COLLECTION_LINK_Y) + ScreenShown("collection") +
                      Click(SETTLED, gamerun::COLLECTION_BACK_X, gamerun::COLLECTION_BACK_Y) + ScreenShown("first") +
                      gamerun::ClickLink(SETTLED, gamerun::SAMPLES_LINK_Y) + ScreenShown("menu");
  int stay = 0;  // of the sample before; 0 on the menu's first showing
  for (const char* screen : SAMPLES) {
    drive += stay == 0 ? FromTheMenuTo(screen, SETTLED)
                       : gamerun::FromTheSampleBack(stay) + ScreenShown("menu") + FromTheMenuTo(screen, 10);
    stay = gamerun::SampleStay(screen);
  }
  drive += Line(stay, "key Space") + ScreenShown("motion_next") +
           Click(gamerun::SampleStay("motion_next"), gamerun::MOTION_NEXT_BACK_X, gamerun::MOTION_NEXT_BACK_Y) +
           ScreenShown("menu") + FromTheMenuTo("money", 10) +
           ClickSampleButton(gamerun::SampleStay("money"), gamerun::MONEY_BACK_X, gamerun::MONEY_BACK_Y) +
           ScreenShown("menu") + FromTheMenuTo("intro", 10);
  return drive + gamerun::FromTheSampleBack(gamerun::SampleStay("intro")) + ScreenShown("main_menu");
}

}  // namespace

std::vector<PlayStep> PlayThrough() {
  using namespace wholegame;
  int shopped = 0;
  const std::string shop = ShopAndBuy(shopped);
  return {
      {"a new player", ToNameBox() + Line(NAME_BOX_OPEN, "text " + PLAYER) +
                           Click(NAME_BOX_OPEN + 5, gamerun::players::NAME_OK_X, gamerun::players::NAME_OK_Y) +
                           ScreenShown("intro") + CloseAt(2)},
      {"the first level opened and left", gamerun::TO_THE_FIELD + CloseAt(FIELD_LAID), "1"},
      {"the level won", gamerun::TO_THE_FIELD + winnable::SwapLines(SWAP_START) +
                            Click(RESULTS_DONE, gamerun::match3::RESULTS_ON_X, gamerun::match3::RESULTS_ON_Y) +
                            ScreenShown("match3") + CloseAt(FIELD_LAID)},
      {"the purchases in the shop", shop + CloseAt(shopped), "2"},
  };
}

std::string Tour() {
  return gamerun::TO_THE_MAIN_MENU + PlayersAndOptions() + LevelsPlayed() + TankAndShop() + GalleryAndSamples() +
         ClickMainMenuButton(SETTLED, gamerun::EXIT_Y);
}

std::string FreshStart() {
  using namespace wholegame;
  return ToNameBox() + Line(NAME_BOX_OPEN, "text " + PLAYER) +
         Click(NAME_BOX_OPEN + 5, gamerun::players::NAME_OK_X, gamerun::players::NAME_OK_Y) + ScreenShown("intro") +
         gamerun::FromTheSampleBack(gamerun::SampleStay("intro")) + ScreenShown("main_menu") +
         FromTheMainMenu(gamerun::MATCH_THREE_Y, "match3") + CloseAt(FIELD_LAID);
}

std::string ToTheMainMenu() { return gamerun::TO_THE_MAIN_MENU + CloseAt(CLOSED_AFTER); }

std::string ToTheSamplesMenu() { return gamerun::TO_THE_MENU + CloseAt(CLOSED_AFTER); }

int FrameBudget(const std::string& drive) {
  std::istringstream lines(drive);
  std::string line;
  int budget = 0, last = 0;
  while (std::getline(lines, line)) {
    if (line.compare(0, 7, "screen ") == 0) {
      budget += last + LOAD_ALLOWANCE;
      last = 0;
    } else if (!line.empty() && line[0] != '#') {
      last = std::max(last, std::atoi(line.c_str()));
    }
  }
  return budget + last + LOAD_ALLOWANCE;
}

}  // namespace sweep
