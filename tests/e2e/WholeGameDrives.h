// The drives of the whole game as a player goes through it: a new player named, the first level
// played, purchases in the shop; the moments of each screen they wait for.
#pragma once

#include <string>

#include "DriveLines.h"
#include "Routes.h"
#include "support/GameLaunch.h"

namespace wholegame {

// The player the whole game names.
const std::string PLAYER = "Zoe";

using gamerun::Click;
using gamerun::Line;
using gamerun::Release;
using gamerun::Press;
using gamerun::Move;

using gamerun::shop::GOLDFISH_X;
using gamerun::shop::GOLDFISH_Y;
using gamerun::shop::SEAWEED_X;
constexpr int SEAWEED_Y = gamerun::shop::DECORATION_Y;
// Where the seaweed is let go in the tank.
constexpr int DROP_X = 240, DROP_Y = 110;

// The frame of the shop's section from which its panel stands still: its lists scroll into place in
// the first nine.
constexpr int SHOP_OPEN = 10;
// The frame of the players screen's section from which the name box stands open after ToNameBox: the
// list slides in for 20 frames after "Players", the box for 34 after "New".
constexpr int NAME_BOX_OPEN = 70;
// The frame of the match-three section at which a first opening of the level is left: its chips have
// fallen into place by frame 178.
constexpr int FIELD_LAID = 180;
// The frame of the match-three section of a saved level at which the known swap starts: the saved
// field stands from the first frame, and a second passes first.
constexpr int SWAP_START = gamelaunch::FRAMES_PER_SECOND;
// What the level won by that swap pays, as its results count it up: its tiles $15, its score bonus $30
// and its time bonus $500; they offer to go on by frame 540 of the section.
constexpr int WON_LEVEL_MONEY = 545;
constexpr int RESULTS_DONE = 600;

// From the splash to the aquarium through the menu; the lines after it count from the aquarium's first
// frame, from which it stands and takes clicks.
inline std::string ToAquarium() { return gamerun::TO_THE_AQUARIUM; }
// On to the shop; the lines after it count from the shop's first frame, and its panel stands from
// SHOP_OPEN on.
inline std::string ToShop() {
  return ToAquarium() + Click(1, gamerun::AQUARIUM_SHOP_X, gamerun::AQUARIUM_SHOP_Y) + gamerun::ScreenShown("shop");
}

// From the splash to the players screen's name box for a new player: the first screen's "Players",
// the screen's "Players" button and the list's "New"; the box stands from NAME_BOX_OPEN on.
inline std::string ToNameBox() {
  return gamerun::TO_THE_GALLERY + gamerun::ClickLink(1, gamerun::PLAYERS_LINK_Y) + gamerun::ScreenShown("players") +
         Click(1, gamerun::players::PLAYERS_X, gamerun::players::PLAYERS_Y) +
         Click(30, gamerun::players::NEW_X, gamerun::players::NEW_Y);
}

// Drive lines of the seaweed's purchase from frame on: a press on its icon, the drag off the panel into
// the tank, a right click there, which turns the dragged plant round, the release a tenth of a second
// later, and half a second for the plant to settle. frame ends after it.
inline std::string BuySeaweed(int& frame) {
  std::string lines = Move(frame, SEAWEED_X, SEAWEED_Y) + Move(frame + 1, SEAWEED_X + 1, SEAWEED_Y + 1) +
                      Press(frame + 2) + Move(frame + 3, 640, 330) + Move(frame + 4, 560, 260) +
                      Move(frame + 5, 420, 180) + Move(frame + 6, 320, 130) + Move(frame + 7, DROP_X, DROP_Y) +
                      Line(frame + 8, "down right") + Line(frame + 9, "up right") + Release(frame + 14);
  frame += 40;
  return lines;
}

// To the shop, then the purchases: a goldfish with a click on its icon, the seaweed, and a compressor
// with its button, whose look fades in for a second and a half; frame, in the shop's section, ends
// after them.
inline std::string ShopAndBuy(int& frame) {
  frame = SHOP_OPEN;
  std::string drive = ToShop() + Click(frame, GOLDFISH_X, GOLDFISH_Y);
  frame += 20;
  drive += BuySeaweed(frame);
  drive += Click(frame, gamerun::shop::COMPRESSOR_X, gamerun::shop::DEVICE_Y);
  frame += 3 + 3 * gamelaunch::FRAMES_PER_SECOND / 2;
  return drive;
}

}  // namespace wholegame
