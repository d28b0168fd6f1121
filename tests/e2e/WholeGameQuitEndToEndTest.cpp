// End-to-end runs that close the game's window in the middle of things: each exits cleanly and keeps everything bought before.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <map>
#include <string>
#include <vector>

#include "FishWishPictures.h"
#include "SamplePictures.h"
#include "WholeGameRun.h"

namespace {

using namespace wholegame;

// The goldfish's minus on the shop's fish page and the sell dialog's "Sell" button, in game coordinates.
constexpr int MINUS_X = 710, MINUS_Y = 206;
constexpr int SELL_X = 330, SELL_Y = 260;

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

// One way of leaving the game: the drive lines up to the window's close and the frame of the close;
// what the frame before the close shows of the state; and what the state itself changes in the books.
struct QuitState {
  const char* name;
  std::function<std::string(int& closeFrame)> drive;
  std::function<bool(const gamerun::Frame&)> shows;
  std::function<void(Books&)> changes;
  // What the state needs of the player's storage first; nothing when null.
  std::function<void(std::string& storage)> prepare;
  // Runs allowed for the frame to show the state.
  int attempts = 1;
};

// Test names and failures show the state by its name.
void PrintTo(const QuitState& state, std::ostream* out) { *out << state.name; }

void NoChange(Books&) {}

const QuitState QUIT_STATES[] = {
    {"MidDragOfAPlant",
     [](int& close) {
       close = SHOP_OPEN + 8;
       return ToShop() + Move(SHOP_OPEN, SEAWEED_X, SEAWEED_Y) + Move(SHOP_OPEN + 1, SEAWEED_X + 1, SEAWEED_Y + 1) +
              Line(SHOP_OPEN + 2, "down left") + Move(SHOP_OPEN + 3, 600, 300) + Move(SHOP_OPEN + 4, 400, 200) +
              Move(SHOP_OPEN + 5, DROP_X + 100, DROP_Y) + Line(SHOP_OPEN + 6, "wait 100");
     },
     // The dragged seaweed hangs at the pointer, right of the one placed before.
     [](const gamerun::Frame& frame) { return CountPixels(frame, 280, 380, 420, 560, IsSeaweed) > 500; }, NoChange,
     nullptr},
    {"PointerOnAShopIconWithItsHelpShown",
     [](int& close) {
       close = SHOP_OPEN + 20;
       return ToShop() + Move(SHOP_OPEN, GOLDFISH_X, GOLDFISH_Y) + Move(SHOP_OPEN + 1, GOLDFISH_X + 1, GOLDFISH_Y) +
              Waits(SHOP_OPEN + 2, 15, 100);
     },
     // The help's second line, white over the water left of the panel.
     [](const gamerun::Frame& frame) { return CountPixels(frame, 350, 135, 650, 162, IsWhite) > 300; }, NoChange,
     nullptr},
    {"AFishWishing",
     [](int& close) {
       close = SHOP_OPEN + 100;
       return ToShop() + Waits(SHOP_OPEN, 95, 100);
     },
     // A wish cloud in the water.
     [](const gamerun::Frame& frame) { return CountPixels(frame, 0, 0, 640, 440, IsWishCloud) > 300; }, NoChange,
     // No comfort yet: the buy hints have a device to wish for.
     [](std::string& storage) {
       SetPlayerVariable(storage, DEVICE_ID, "string", "None");
       SetPlayerVariable(storage, "1 Comfort level", "int", "0");
     },
     6},
    {"AFishLeavingSold",
     [](int& close) {
       close = SHOP_OPEN + 36;
       return ToShop() + Click(SHOP_OPEN + 10, MINUS_X, MINUS_Y) + Click(SHOP_OPEN + 30, SELL_X, SELL_Y) +
              Line(SHOP_OPEN + 33, "wait 200");
     },
     nullptr,
     // The sale is booked when "Sell" is clicked; the fish that rises away is no longer the player's.
     [](Books& books) {
       books.variables["Money"] = std::to_string(std::stoi(books.Variable("Money")) + 10);
       books.variables[FISH_ID + " amount"] = "0";
       books.variables["1 Fish level"] = "0";
       --books.fish[FISH_ID];
     },
     nullptr},
    {"TheFishSellDialogOpen",
     [](int& close) {
       close = SHOP_OPEN + 25;
       return ToShop() + Click(SHOP_OPEN + 10, MINUS_X, MINUS_Y) + Waits(SHOP_OPEN + 13, 10, 100);
     },
     [](const gamerun::Frame& frame) {
       return gamerun::Near(frame.At(SELL_X - 60, 599 - SELL_Y - 60), gamerun::Rgb(samples::DIALOG_PANEL_COLOR), 16);
     },
     NoChange, nullptr},
    {"APlantMidMoveOnTheAquariumScreen",
     [](int& close) {
       close = 86;
       return ToAquarium() + Line(72, "wait 300") + Move(80, 231, 100) + Line(81, "down left") + Move(82, 300, 120) +
              Move(83, 360, 140) + Line(84, "wait 100");
     },
     [](const gamerun::Frame& frame) { return CountPixels(frame, 300, 300, 460, 520, IsSeaweed) > 500; }, NoChange,
     nullptr},
    {"APlantOnTheSellBasketWithItsDialogOpen",
     [](int& close) {
       close = SHOP_OPEN + 40;
       // The placed seaweed taken by a blade, dropped into the basket that slides in, and the dialog's wait.
       return ToShop() + Move(SHOP_OPEN, 231, 100) + Line(SHOP_OPEN + 1, "down left") + Move(SHOP_OPEN + 2, 200, 90) +
              Line(SHOP_OPEN + 3, "wait 300") + Move(SHOP_OPEN + 4, 120, 70) + Line(SHOP_OPEN + 5, "wait 300") +
              Move(SHOP_OPEN + 6, 68, 50) + Line(SHOP_OPEN + 7, "wait 300") + Line(SHOP_OPEN + 8, "up left") +
              Waits(SHOP_OPEN + 9, 20, 100);
     },
     [](const gamerun::Frame& frame) {
       return CountPixels(frame, 0, 0, 799, 599, [](const std::vector<int>& pixel) {
                return gamerun::Near(pixel, gamerun::Rgb(samples::DIALOG_PANEL_COLOR), 8);
              }) > 2000;
     },
     NoChange, nullptr},
    {"APlacedPlantMidMove",
     [](int& close) {
       close = SHOP_OPEN + 6;
       return ToShop() + Move(SHOP_OPEN, 231, 100) + Line(SHOP_OPEN + 1, "down left") + Move(SHOP_OPEN + 2, 300, 120) +
              Move(SHOP_OPEN + 3, 360, 140) + Line(SHOP_OPEN + 4, "wait 100");
     },
     // The seaweed went with the pointer, away from its place.
     [](const gamerun::Frame& frame) { return CountPixels(frame, 300, 300, 460, 520, IsSeaweed) > 500; }, NoChange,
     nullptr},
    {"APurchaseSwallowedByTheCancelBasket",
     [](int& close) {
       close = SHOP_OPEN + 12;
       return ToShop() + Move(SHOP_OPEN, SEAWEED_X, SEAWEED_Y) + Move(SHOP_OPEN + 1, SEAWEED_X + 1, SEAWEED_Y + 1) +
              Line(SHOP_OPEN + 2, "down left") + Move(SHOP_OPEN + 3, 500, 200) + Line(SHOP_OPEN + 4, "wait 300") +
              Move(SHOP_OPEN + 5, 200, 80) + Line(SHOP_OPEN + 6, "wait 300") + Move(SHOP_OPEN + 7, 68, 50) +
              Line(SHOP_OPEN + 8, "wait 100") + Line(SHOP_OPEN + 9, "up left") + Line(SHOP_OPEN + 10, "wait 100");
     },
     // The basket holds the seaweed while its lid closes.
     [](const gamerun::Frame& frame) { return CountPixels(frame, 20, 500, 120, 585, IsSeaweed) > 50; }, NoChange,
     nullptr},
    {"ADeviceFadingInAfterItsUpgrade",
     [](int& close) {
       close = SHOP_OPEN + 8;
       return ToShop() + Click(SHOP_OPEN, DEVICE_X, DEVICE_Y) + Line(SHOP_OPEN + 3, "wait 200");
     },
     nullptr,
     // The upgrade is paid and booked at the click, its price added to the comfort; its look is still
     // fading in at the close.
     [](Books& books) {
       books.variables["Money"] = std::to_string(std::stoi(books.Variable("Money")) - DEVICE_UPGRADE_PRICE);
       books.variables[DEVICE_ID] = "Upgraded";
       books.variables["1 Comfort level"] =
           std::to_string(std::stoi(books.Variable("1 Comfort level")) + DEVICE_UPGRADE_PRICE);
     },
     nullptr},
    {"TheMatchThreeTimeOutDialogOpen",
     [](int& close) {
       int frame = 42 + gamerun::ListFrames("match3_field.xml") + gamerun::ListFrames("match3_statistics.xml") + 20;
       std::string drive = std::string(SKIP_SPLASH) + ClickAt(40, LINK_X, MATCH_THREE_ROW) + Waits(frame, 10, 100);
       frame += 10;
       // A press on a cell of the level in progress starts its clock.
       drive += ClickAt(frame, winnable::WindowX(2), winnable::WindowY(2)) + Waits(frame + 3, 30, 100);
       close = frame + 35;
       return drive;
     },
     [](const gamerun::Frame& frame) {
       return gamerun::Near(frame.At(260, 599 - 370), gamerun::Rgb(samples::DIALOG_PANEL_COLOR), 40);
     },
     // The level ran out of time: one more lost.
     [](Books& books) {
       const std::string lost = books.Variable("Levels lost");
       books.variables["Levels lost"] = std::to_string((lost.empty() ? 0 : std::stoi(lost)) + 1);
     },
     // A second left.
     [](std::string& storage) {
       const std::string head = "levelTimeCounter=\"";
       const size_t start = storage.find(head) + head.size();
       storage.replace(start, storage.find('"', start) - start, Float::ToString(1.0f));
     }},
    {"MidSwapOnTheField",
     [](int& close) {
       int frame = 42 + gamerun::ListFrames("match3_field.xml") + gamerun::ListFrames("match3_statistics.xml") + 20;
       std::string drive = std::string(SKIP_SPLASH) + ClickAt(40, LINK_X, MATCH_THREE_ROW) + Waits(frame, 10, 100);
       frame += 10;
       const int x = winnable::WindowX(2), y = winnable::WindowY(2);
       drive += Line(frame, "move " + std::to_string(x) + " " + std::to_string(y)) + Line(frame + 1, "down left") +
                Line(frame + 2, "move " + std::to_string(x + 12) + " " + std::to_string(y)) + Line(frame + 3, "up left");
       close = frame + 5;
       return drive;
     },
     nullptr, NoChange, nullptr},
    {"ThePlayersNameBoxOpen",
     [](int& close) {
       close = 72;
       return std::string(SKIP_SPLASH) + ClickAt(40, LINK_X, PLAYERS_ROW) + Line(43, "wait 300") +
              ClickAt(50, PLAYERS_X, PLAYERS_BUTTON_ROW) + Line(53, "wait 600") + ClickAt(60, NEW_X, NEW_ROW) +
              Line(63, "wait 600") + Line(64, "wait 600") + Line(70, "text Ann");
     },
     [](const gamerun::Frame& frame) {
       return gamerun::Near(frame.At(300, 220), gamerun::Rgb(samples::DIALOG_PANEL_COLOR), 16);
     },
     NoChange, nullptr},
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
        EXPECT_TRUE(SetPlayerVariable(storage, "Money", "int", "545")) << storage;
        WriteStorage(storage);
      }
      int frame = 0;
      const std::string drive = ShopAndBuy(frame);
      if (!HasFatalFailure()) {
        RunAndClose(drive, frame + 5);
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
  // A state that chance brings about (which fish is in front when the tank offers a wish) is played
  // again from the same storage until its frame shows it.
  bool shown = false;
  for (int attempt = 0; attempt < GetParam().attempts && !shown; ++attempt) {
    WriteStorage(storage);
    RunAndClose(drive, close, {{"QUENBOR_CAPTURE", std::to_string(close - 1) + ":" + artefact}});
    if (HasFatalFailure()) {
      return;
    }
    gamerun::Frame frame;
    ASSERT_TRUE(frame.Load(artefact)) << artefact;
    shown = !GetParam().shows || GetParam().shows(frame);
  }
  EXPECT_TRUE(shown) << "the state was not reached; its last frame: " << artefact;
  Books before = ReadBooks(_home.File("seed.xml"));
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
