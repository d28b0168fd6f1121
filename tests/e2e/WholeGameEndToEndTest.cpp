// End-to-end run of the whole game: a new player wins a level, spends its money on a fish, a plant and a device, and finds it all again after a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "AquariumPictures.h"
#include "ComfortFlowPictures.h"
#include "ShopPictures.h"
#include "WholeGameRun.h"

namespace {

using namespace wholegame;

// The tank's swim box on the sample screen, in game coordinates, and the lowest row of the aquarium's
// panels over it (the bars and the cups), which hide the fish behind them.
constexpr int SWIM_MIN_X = 60, SWIM_MAX_X = 740, SWIM_MIN_Y = 120, SWIM_MAX_Y = 520;
constexpr int PANELS_BOTTOM_Y = 439;
// The frame of the restarted aquarium's section that is looked at: all three goldfish swim below the
// panels then, side on and near the front, as they do from frame 1868 to 1892. Before, up to frame 1500
// at least, one of them keeps mostly to the back of the tank, where the water's fog dims its orange below
// a goldfish's, or swims up behind the panels.
constexpr int RESTARTED_FRAME = 1880;
// The least of a goldfish's orange that a fish seen whole shows at the depths it swims at.
constexpr int WHOLE_GOLDFISH_PIXELS = 600;

// A pixel of the seaweed's green, however much of the water's fog lies over it: green well above red
// and blue; neither the water, the sand nor the stones come near.
bool IsSeaweed(const std::vector<int>& pixel) { return pixel[1] > pixel[0] + 40 && pixel[1] > pixel[2] + 20; }
// A pixel of the goldfish's orange: red far above green, green above blue; the sand's yellow keeps
// red and green closer together.
bool IsGoldfish(const std::vector<int>& pixel) {
  return pixel[0] > 150 && pixel[0] > pixel[1] + 60 && pixel[1] > pixel[2] + 40;
}

// The pixels of a frame in a rectangle of game coordinates that pass the test.
template <typename Test>
int CountPixels(const gamerun::Frame& frame, int left, int bottom, int right, int top, Test test) {
  int count = 0;
  for (int y = bottom; y <= top; ++y) {
    for (int x = left; x <= right; ++x) {
      count += test(frame.AtGame(x, y)) ? 1 : 0;
    }
  }
  return count;
}

class WholeGameEndToEndTest : public WholeGameRunTest {
 protected:
  // The restarted game holds what the bought one held: the same active player, the same owned variables
  // and no others, the same fish and plants, its books agreeing.
  static void ExpectRestartedAsBought(const Books& bought, const Books& restarted) {
    EXPECT_EQ(restarted.activePlayer, bought.activePlayer);
    for (const auto& variable : bought.variables) {
      if (IsOwned(variable.first)) {
        EXPECT_EQ(restarted.Variable(variable.first), variable.second) << variable.first;
      }
    }
    for (const auto& variable : restarted.variables) {
      EXPECT_TRUE(!IsOwned(variable.first) || bought.variables.count(variable.first) == 1) << variable.first;
    }
    EXPECT_EQ(restarted.fish, bought.fish);
    EXPECT_TRUE(restarted.plants == bought.plants);
    ExpectBooksAgree(restarted);
  }

  // Keeps the restarted tank's frame beside the test program, in the build folder, where it outlives
  // the home folder.
  void KeepRestartedFrame() {
    const std::string artefact =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/WholeGameRestartedTank.ppm";
    std::ofstream(artefact, std::ios::binary) << testsupport::ReadWholeFile(_home.File("restarted.ppm"));
    std::cout << "The restarted tank's frame: " << artefact << std::endl;
  }

  // The restarted tank's frame shows the plant where it stands, the compressor left of the tank and
  // the three goldfish in the water.
  static void ExpectTankShows(const gamerun::Frame& frameBack, const Plant& plant) {
    // The plant's picture stands on its place, no wider than the picture and no taller, whatever its
    // depth's scale; nothing of its green lies beside it.
    EXPECT_GT(CountPixels(frameBack, plant.x, plant.y, plant.x + samples::SEAWEED_WIDTH,
                          plant.y + samples::SEAWEED_HEIGHT, IsSeaweed),
              200);
    EXPECT_EQ(CountPixels(frameBack, SWIM_MIN_X, SWIM_MIN_Y, plant.x - 12, SWIM_MAX_Y, IsSeaweed), 0);
    EXPECT_EQ(CountPixels(frameBack, plant.x + samples::SEAWEED_WIDTH + 12, SWIM_MIN_Y, SWIM_MAX_X, SWIM_MAX_Y,
                          IsSeaweed),
              0);
    // The compressor stands left of the tank.
    EXPECT_EQ(frameBack.AtGame(30, 155), gamerun::Rgb(samples::COMPRESSOR_COLOR));
    // The water above the sand holds the goldfish, two given and one bought: three patches of their
    // orange, each a whole fish.
    int goldfish = 0;
    for (int size : gamerun::Patches(frameBack, SWIM_MIN_X, samples::TANK_SAND_TOP + 20, SWIM_MAX_X,
                                     PANELS_BOTTOM_Y - 1, IsGoldfish)) {
      goldfish += size >= WHOLE_GOLDFISH_PIXELS ? 1 : 0;
    }
    EXPECT_EQ(goldfish, 3);
  }
};

TEST_F(WholeGameEndToEndTest, AWonLevelPaysAndWhatTheShopSoldIsThereAfterARestart) {
  CreatePlayer();
  if (!HasFatalFailure()) {
    PrepareLevel();
  }
  if (HasFatalFailure()) {
    return;
  }
  const Books before = ReadStored();
  WinLevel();
  if (HasFatalFailure()) {
    return;
  }
  // The won level paid exactly what its results settled.
  const Books won = ReadStored();
  EXPECT_EQ(won.activePlayer, PLAYER);
  EXPECT_EQ(won.Variable("LevelNumber"), "2");
  const int levelMoney = std::stoi(won.Variable("Level money"));
  EXPECT_EQ(levelMoney, WON_LEVEL_MONEY);
  EXPECT_EQ(std::stoi(won.Variable("Money")), std::stoi(before.Variable("Money")) + levelMoney);

  // In the shop: a goldfish bought with a click on its icon, a seaweed dragged into the tank, turned round
  // and placed, and a compressor bought with its button.
  int frame = 0;
  const std::string drive = ShopAndBuy(frame);
  RunAndClose(drive, frame);
  if (HasFatalFailure()) {
    return;
  }
  const std::string boughtStorage = Storage();
  const Books bought = ReadStored();
  EXPECT_EQ(bought.Amount(FishAmountId(FISH_ID)), 3) << "two given on the first visit, one bought\n" << boughtStorage;
  EXPECT_EQ(bought.Amount(PLANT_ID), 1) << boughtStorage;
  EXPECT_EQ(bought.Variable(DEVICE_ID), "Bought") << boughtStorage;
  EXPECT_EQ(std::stoi(bought.Variable("Money")), levelMoney - 20 - 30 - DEVICE_PRICE)
      << "a goldfish costs 20, a seaweed 30";
  ASSERT_EQ(bought.plants.size(), 1u) << boughtStorage;
  EXPECT_EQ(bought.plants[0].id, PLANT_ID);
  EXPECT_TRUE(bought.plants[0].mirror) << "the right click turned the dragged plant round";
  ExpectBooksAgree(bought);

  // The second start finds it all again; the tank shows the plant where it stands and fish in the water.
  RunAndClose(ToAquarium() + CaptureAt(RESTARTED_FRAME, "restarted"), RESTARTED_FRAME + 1);
  if (HasFatalFailure()) {
    return;
  }
  const Books restarted = ReadStored();
  ExpectRestartedAsBought(bought, restarted);

  const gamerun::Frame frameBack = Capture("restarted");
  ASSERT_FALSE(frameBack.rgb.empty());
  KeepRestartedFrame();
  ExpectTankShows(frameBack, restarted.plants[0]);
}

}  // namespace
