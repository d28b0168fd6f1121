// The drives of the sweep: the play-through that makes the played save, the tour through every screen of
// the sample game that most cases run, a fresh start, and the short drives of the script calls.
#pragma once

#include <string>
#include <vector>

namespace sweep {

// One run of the play-through: its drive lines, and the name of the level left in progress after it that
// is to be made winnable by one known swap (winnable::MakeWinnable), with the field's hint bubbles off
// (none: it is left as it is).
struct PlayStep {
  const char* what;
  std::string drive;
  const char* winnableLevel = nullptr;
};

// From a first start to the played save, as a player goes: a new player named on the players screen, the
// first level opened and left, then won by its known swap and its results counted up, the second level
// opened, and in the shop a goldfish, a seaweed and a compressor bought. The second level is then made
// winnable too, for the tour.
std::vector<PlayStep> PlayThrough();

// From the played save through every screen a player reaches, each one's buttons pressed as he presses
// them: the players list and the options, the level in progress won, its results counted up and the next
// level played and left, the aquarium and the shop (a fish bought and sold, a seaweed, a device bought and
// one upgraded), the gallery's first screen and its collection, every sample screen, and home, where
// "Exit" ends the game.
std::string Tour();

// A first start on the data as it is, as far as a fresh player reads what the played save keeps of its
// own: a new player named on the players screen, the intro, home, and the first level opened there and
// left once its chips lie still.
std::string FreshStart();

// From the played save to the main menu, and closed there: the script "start.lua" has run.
std::string ToTheMainMenu();

// From the played save to the samples menu, and closed there: its layered animation has run "mult.lua".
std::string ToTheSamplesMenu();

// The frames a run of the drive may take: each section's last frame and a load's allowance for it. A run
// whose screen never comes ends there, and the driver names the lines that never came.
int FrameBudget(const std::string& drive);

}  // namespace sweep
