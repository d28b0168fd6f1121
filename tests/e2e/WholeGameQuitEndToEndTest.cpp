// End-to-end runs that close the game's window in the middle of things: each exits cleanly and keeps everything bought before.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ComfortFlowPictures.h"
#include "FishWishPictures.h"
#include "SamplePictures.h"
#include "WholeGameRun.h"

namespace {

using namespace wholegame;

using gamerun::shop::MINUS_X;
using gamerun::shop::MINUS_Y;
using gamerun::shop::SELL_X;
using gamerun::shop::SELL_Y;

// A pixel of the seaweed's green, as the whole-game run tells it.
bool IsSeaweed(const std::vector<int>& pixel) { return pixel[1] > pixel[0] + 40 && pixel[1] > pixel[2] + 20; }
bool IsWhite(const std::vector<int>& pixel) { return pixel[0] > 225 && pixel[1] > 225 && pixel[2] > 225; }
bool IsWishCloud(const std::vector<int>& pixel) {
  for (uint32_t color : {samples::WISH_RED_COLOR, samples::WISH_GREEN_COLOR, samples::WISH_PURPLE_COLOR}) {
    if (gamerun::Near(pixel, gamerun::Rgb(color), 16)) {
      return true;
    }
  }
  return false;
}
bool IsDialogPanel(const std::vector<int>& pixel) { return pixel == gamerun::Rgb(samples::DIALOG_PANEL_COLOR); }
// The pale cyan glow of the ring that carries a sold fish away; the water's light and the bubbles
// around the shop's comfort row have none of it.
bool IsLeavingRing(const std::vector<int>& pixel) { return pixel[0] < 230 && pixel[1] > 240 && pixel[2] > 240; }

// The pixels of a frame in a rectangle of window coordinates that pass the test.
template <typename Test>
int CountPixels(const gamerun::Frame& frame, int left, int top, int right, int bottom, Test test) {
  int count = 0;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      count += test(frame.At(x, y)) ? 1 : 0;
    }
  }
  return count;
}

// One way of leaving the game: the drive lines up to the window's close and the frame of the close,
// in their last section; what the frame before the close shows of the state; and what the state itself
// changes in the books.
struct QuitState {
  const char* name;
  std::function<std::string(int& closeFrame)> drive;
  std::function<bool(const gamerun::Frame&)> shows;
  std::function<void(Books&)> changes;
  // What the state needs of the player's storage first; nothing when null.
  std::function<void(std::string& storage)> prepare;
};

// Test names and failures show the state by its name.
void PrintTo(const QuitState& state, std::ostream* out) { *out << state.name; }

void NoChange(Books&) {}

// The match-three cell that the states on the field press.
const int CELL_X = winnable::CellX(2), CELL_Y = winnable::CellY(2);

const QuitState QUIT_STATES[] = {
    {"MidDragOfAPlant",
     [](int& close) {
       close = SHOP_OPEN + 12;
       return ToShop() + Move(SHOP_OPEN, SEAWEED_X, SEAWEED_Y) + Move(SHOP_OPEN + 1, SEAWEED_X + 1, SEAWEED_Y + 1) +
              Press(SHOP_OPEN + 2) + Move(SHOP_OPEN + 3, 600, 300) + Move(SHOP_OPEN + 4, 400, 200) +
              Move(SHOP_OPEN + 5, DROP_X + 100, DROP_Y);
     },
     // The dragged seaweed hangs at the pointer, right of the one placed before.
     [](const gamerun::Frame& frame) { return CountPixels(frame, 280, 380, 420, 560, IsSeaweed) > 500; }, NoChange,
     nullptr},
    {"PointerOnAShopIconWithItsHelpShown",
     [](int& close) {
       // The help fades in 45 frames after the pointer came to rest.
       close = SHOP_OPEN + 2 + 3 * gamerun::FRAMES_PER_SECOND / 2;
       return ToShop() + Move(SHOP_OPEN, GOLDFISH_X, GOLDFISH_Y) + Move(SHOP_OPEN + 1, GOLDFISH_X + 1, GOLDFISH_Y);
     },
     // The help's second line, white on its plate left of the shop's panel.
     [](const gamerun::Frame& frame) { return CountPixels(frame, 300, 372, 550, 384, IsWhite) > 300; }, NoChange,
     nullptr},
    {"AFishWishing",
     [](int& close) {
       // The tank's wish timer has a fish wish for what the buy hints offer: its cloud stands whole from
       // frame 1220 of the shop on, to frame 1500 at least.
       close = SHOP_OPEN + 1300;
       return ToShop();
     },
     // A wish cloud in the water.
     [](const gamerun::Frame& frame) { return CountPixels(frame, 0, 0, 640, 440, IsWishCloud) > 300; }, NoChange,
     // No comfort yet: the buy hints have a device to wish for.
     [](std::string& storage) {
       SetPlayerVariable(storage, DEVICE_ID, "string", "None");
       SetPlayerVariable(storage, "1 Comfort level", "int", "0");
     }},
    {"AFishLeavingSold",
     [](int& close) {
       close = SHOP_OPEN + 45;
       return ToShop() + Click(SHOP_OPEN + 10, MINUS_X, MINUS_Y) + Click(SHOP_OPEN + 30, SELL_X, SELL_Y);
     },
     // The sold goldfish rises away in its ring from wherever it swam when it was sold: one patch of the
     // ring's glow in the water left of the shop's panel, below the surface's light. The bubbles and the
     // light on the water make only small patches of such pixels.
     [](const gamerun::Frame& frame) {
       const std::vector<int> patches = gamerun::Patches(frame, 0, 159, 640, 559, IsLeavingRing);
       return !patches.empty() && *std::max_element(patches.begin(), patches.end()) > 300;
     },
     // The sale is booked when "Sell" is clicked; the fish that rises away is no longer the player's, and
     // the fish level falls back to what the fish given on the first visit make: 20 and 12 for the two
     // goldfish, 45 for the zebrafish, 60 for the hippocampus.
     [](Books& books) {
       books.variables["Money"] = std::to_string(std::stoi(books.Variable("Money")) + 10);
       const std::string fish = FishAmountId(FISH_ID);
       books.variables[fish + " amount"] = std::to_string(books.Amount(fish) - 1);
       books.variables["1 Fish level"] = "137";
       --books.fish[FISH_ID];
     },
     nullptr},
    {"TheFishSellDialogOpen",
     [](int& close) {
       close = SHOP_OPEN + 13 + gamerun::FRAMES_PER_SECOND;
       return ToShop() + Click(SHOP_OPEN + 10, MINUS_X, MINUS_Y);
     },
     [](const gamerun::Frame& frame) { return IsDialogPanel(frame.AtGame(SELL_X - 60, SELL_Y + 60)); }, NoChange,
     nullptr},
    {"APlantMidMoveOnTheAquariumScreen",
     [](int& close) {
       close = 20;
       return ToAquarium() + Move(10, 231, 100) + Press(11) + Move(12, 300, 120) + Move(13, 360, 140);
     },
     [](const gamerun::Frame& frame) { return CountPixels(frame, 300, 300, 460, 520, IsSeaweed) > 500; }, NoChange,
     nullptr},
    {"APlantOnTheSellBasketWithItsDialogOpen",
     [](int& close) {
       close = SHOP_OPEN + 152;
       // The placed seaweed taken by a blade, carried to the basket that slides in, a third of a second
       // for each leg, dropped into it, and two seconds for the dialog.
       return ToShop() + Move(SHOP_OPEN, 231, 100) + Press(SHOP_OPEN + 1) + Move(SHOP_OPEN + 2, 200, 90) +
              Move(SHOP_OPEN + 18, 120, 70) + Move(SHOP_OPEN + 34, 68, 50) + Release(SHOP_OPEN + 50);
     },
     [](const gamerun::Frame& frame) { return CountPixels(frame, 0, 0, 799, 599, IsDialogPanel) > 2000; }, NoChange,
     nullptr},
    {"APlacedPlantMidMove",
     [](int& close) {
       close = SHOP_OPEN + 10;
       return ToShop() + Move(SHOP_OPEN, 231, 100) + Press(SHOP_OPEN + 1) + Move(SHOP_OPEN + 2, 300, 120) +
              Move(SHOP_OPEN + 3, 360, 140);
     },
     // The seaweed went with the pointer, away from its place.
     [](const gamerun::Frame& frame) { return CountPixels(frame, 300, 300, 460, 520, IsSeaweed) > 500; }, NoChange,
     nullptr},
    {"APurchaseSwallowedByTheCancelBasket",
     [](int& close) {
       close = SHOP_OPEN + 48;
       return ToShop() + Move(SHOP_OPEN, SEAWEED_X, SEAWEED_Y) + Move(SHOP_OPEN + 1, SEAWEED_X + 1, SEAWEED_Y + 1) +
              Press(SHOP_OPEN + 2) + Move(SHOP_OPEN + 3, 500, 200) + Move(SHOP_OPEN + 19, 200, 80) +
              Move(SHOP_OPEN + 35, 68, 50) + Release(SHOP_OPEN + 41);
     },
     // The basket holds the seaweed while its lid closes.
     [](const gamerun::Frame& frame) { return CountPixels(frame, 20, 500, 120, 585, IsSeaweed) > 50; }, NoChange,
     nullptr},
    {"ADeviceFadingInAfterItsUpgrade",
     [](int& close) {
       close = SHOP_OPEN + 17;
       return ToShop() + Click(SHOP_OPEN, gamerun::shop::COMPRESSOR_X, gamerun::shop::DEVICE_Y);
     },
     // The upgrade's box over the compressor is fading in from the water: its middle's green stands
     // between the water's above it and the upgraded colour's.
     [](const gamerun::Frame& frame) {
       const std::vector<int> box = frame.AtGame(30, 184), water = frame.AtGame(30, 199);
       return water[1] < box[1] && box[1] < gamerun::Rgb(samples::COMPRESSOR_UPGRADED_COLOR)[1];
     },
     // The upgrade is paid and booked at the click, its price added to the comfort.
     [](Books& books) {
       books.variables["Money"] = std::to_string(std::stoi(books.Variable("Money")) - DEVICE_UPGRADE_PRICE);
       books.variables[DEVICE_ID] = "Upgraded";
       books.variables["1 Comfort level"] =
           std::to_string(std::stoi(books.Variable("1 Comfort level")) + DEVICE_UPGRADE_PRICE);
     },
     nullptr},
    {"TheMatchThreeTimeOutDialogOpen",
     [](int& close) {
       // A press on a cell of the level in progress starts its clock; three seconds later the time is
       // long out.
       close = SWAP_START + 5 + 3 * gamerun::FRAMES_PER_SECOND;
       return gamerun::TO_THE_FIELD + Click(SWAP_START, CELL_X, CELL_Y);
     },
     [](const gamerun::Frame& frame) {
       return IsDialogPanel(frame.AtGame(gamerun::match3::TIME_OUT_PANEL_X, gamerun::match3::TIME_OUT_PANEL_Y));
     },
     // The level ran out of time: one more lost.
     [](Books& books) {
       const std::string lost = books.Variable("Levels lost");
       books.variables["Levels lost"] = std::to_string((lost.empty() ? 0 : std::stoi(lost)) + 1);
     },
     // A second left.
     [](std::string& storage) { gamerun::SetFieldSecondsLeft(storage, 1.0f); }},
    {"MidSwapOnTheField",
     [](int& close) {
       close = SWAP_START + 5;
       return gamerun::TO_THE_FIELD + gamerun::Drag(SWAP_START, CELL_X, CELL_Y, CELL_X + 12, CELL_Y);
     },
     // The pressed chip slides toward its right neighbour: it covers the grid's line between their cells.
     [](const gamerun::Frame& frame) {
       return frame.AtGame(CELL_X + winnable::CELL / 2, CELL_Y) == frame.AtGame(CELL_X, CELL_Y);
     },
     NoChange, nullptr},
    {"ThePlayersNameBoxOpen",
     [](int& close) {
       close = NAME_BOX_OPEN + 2;
       return ToNameBox() + Line(NAME_BOX_OPEN, "text Ann");
     },
     [](const gamerun::Frame& frame) { return IsDialogPanel(frame.AtGame(300, 379)); }, NoChange, nullptr},
};

class WholeGameQuitEndToEndTest : public WholeGameRunTest, public ::testing::WithParamInterface<QuitState> {
 protected:
  // A new player with the first level in progress and the money a won level pays (the whole-game run
  // wins it), who bought a goldfish, a seaweed and a compressor; made once for all the states.
  std::string BoughtStorage() {
    static std::string bought;
    if (bought.empty()) {
      CreatePlayer();
      if (!HasFatalFailure()) {
        PrepareLevel();
      }
      std::string storage = Storage();
      if (!HasFatalFailure()) {
        EXPECT_TRUE(SetPlayerVariable(storage, "Money", "int", std::to_string(WON_LEVEL_MONEY))) << storage;
        WriteStorage(storage);
      }
      int frame = 0;
      const std::string drive = ShopAndBuy(frame);
      if (!HasFatalFailure()) {
        RunAndClose(drive, frame);
      }
      if (HasFatalFailure()) {
        return std::string();
      }
      bought = Storage();
    }
    return bought;
  }
};

TEST_P(WholeGameQuitEndToEndTest, ClosingTheWindowExitsCleanlyAndKeepsWhatWasBought) {
  const std::string seed = BoughtStorage();
  ASSERT_FALSE(seed.empty());
  SeedDataFolder(false);
  std::string storage = seed;
  if (GetParam().prepare) {
    GetParam().prepare(storage);
  }
  _home.Write("seed.xml", storage);

  int close = 0;
  const std::string drive = GetParam().drive(close);
  const std::string artefact = std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/WholeGameQuit" +
                               GetParam().name + ".ppm";
  // The frame outlives the home folder: it is kept beside the test program, in the build folder, in
  // place of an earlier run's.
  std::filesystem::remove(artefact);
  WriteStorage(storage);
  RunAndClose(drive + Line(close - 1, "capture " + artefact), close);
  if (HasFatalFailure()) {
    return;
  }
  gamerun::Frame frame;
  ASSERT_TRUE(frame.Load(artefact)) << artefact;
  EXPECT_TRUE(GetParam().shows(frame)) << "the state was not reached; its last frame: " << artefact;
  Books before = ReadBooks(storage);
  GetParam().changes(before);
  const Books after = ReadStored();
  EXPECT_EQ(after.activePlayer, before.activePlayer);
  for (const auto& variable : before.variables) {
    if (IsOwned(variable.first)) {
      EXPECT_EQ(after.Variable(variable.first), variable.second) << variable.first;
    }
  }
  EXPECT_EQ(after.fish, before.fish);
  EXPECT_TRUE(after.plants == before.plants);
  ExpectBooksAgree(after);
}

INSTANTIATE_TEST_SUITE_P(States, WholeGameQuitEndToEndTest, ::testing::ValuesIn(QUIT_STATES),
                         [](const ::testing::TestParamInfo<QuitState>& info) { return std::string(info.param.name); });

}  // namespace
