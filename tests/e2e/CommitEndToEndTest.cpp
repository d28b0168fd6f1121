// End-to-end runs of the game's saves while it runs: purchases in the shop and a won level are on disk
// before the game is killed, and the next start finds them.
#include <gtest/gtest.h>

#include <signal.h>

#include <string>

#include "DeveloperModeRun.h"
#include "GameRunFixture.h"
#include "WinnableField.h"
#include "core/Float.h"

namespace {

using gamerun::CloseAt;
using gamerun::TO_THE_GALLERY;

// The goldfish's icon on the shop's fish page and the air compressor's "Buy", and their prices.
using gamerun::shop::COMPRESSOR_X;
using gamerun::shop::GOLDFISH_X;
using gamerun::shop::GOLDFISH_Y;
constexpr int GOLDFISH_PRICE = 20, COMPRESSOR_PRICE = 60;
// The fish given on a first visit to the tank: two goldfish, a zebrafish and a hippocampus; the
// count "1 goldfish amount" holds the two.
constexpr int FIRST_VISIT_FISH = 4, GIVEN_GOLDFISH = 2;

using gamerun::Click;
using gamerun::TO_THE_SHOP_WITH_A_HUNDRED;

// The fish in the stored layout of the player's tank in a storage file's text (the main menu's tank
// is another variable); 0 when there is none.
int FishInPlayersTank(const std::string& storage) {
  int fish = 0;
  gamerun::EachStoredVariable(storage, gamerun::ACTIVE_PLAYER, [&fish](WeakObjectSmartPointer<XmlElement> variable) {
    WeakObjectSmartPointer<XmlElement> layout = variable->GetFirstChildElement();
    if (variable->GetStringAttribute("name") != "1 Aquarium bottom" || layout == NULL) {
      return;
    }
    for (WeakObjectSmartPointer<XmlElement> item = layout->GetFirstChildElement("FishControl"); item != NULL;
         item = item->GetNextElement("FishControl")) {
      ++fish;
    }
  });
  return fish;
}

class CommitEndToEndTest : public gamerun::DeveloperModeRun {
 protected:
  // The player's stored "Game field" element.
  std::string SavedField() { return gamerun::FieldElement(Storage()); }

  // Starts the game on the drive lines, whose capture line "held" keeps its frame in a pipe: the game
  // waits there, with everything it did before on disk, until it is killed. False when the game ended
  // before it came there.
  bool RunToHeldFrameAndKill(const std::string& drive, std::string& storageWhileHeld) {
    gamerun::HeldFrame held(_home.File("held.ppm"));
    if (!held.IsOpen()) {
      return false;
    }
    const pid_t child = StartGame(Driven(drive), {});
    if (!held.WaitForWriter(child)) {
      return false;
    }
    storageWhileHeld = Storage();
    kill(child, SIGKILL);
    return WaitForGame(child) == -1;
  }
};

TEST_F(CommitEndToEndTest, TwoPurchasesInTheShopAreSavedBeforeTheGameIsKilledAndTheNextStartHasThem) {
  // A goldfish, then an air compressor; twenty frames later the game holds its frame.
  const std::string drive = TO_THE_SHOP_WITH_A_HUNDRED + Click(10, GOLDFISH_X, GOLDFISH_Y) +
                            Click(20, COMPRESSOR_X, gamerun::shop::DEVICE_Y) + CaptureAt(40, "held") + CloseAt(60);
  std::string held;
  ASSERT_TRUE(RunToHeldFrameAndKill(drive, held)) << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();
  EXPECT_EQ(StoredValue("Money"), std::to_string(100 - GOLDFISH_PRICE - COMPRESSOR_PRICE)) << held;
  EXPECT_EQ(StoredValue("1 goldfish amount"), std::to_string(GIVEN_GOLDFISH + 1)) << held;
  EXPECT_EQ(StoredValue("1 Compressor"), "Bought") << held;
  EXPECT_EQ(FishInPlayersTank(held), FIRST_VISIT_FISH + 1) << held;

  // The next start reads them, and saves them again as it ends.
  ASSERT_EQ(RunGame(Driven(TO_THE_GALLERY + CloseAt(1))), 0) << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();
  EXPECT_EQ(StoredValue("Money"), std::to_string(100 - GOLDFISH_PRICE - COMPRESSOR_PRICE));
  EXPECT_EQ(StoredValue("1 goldfish amount"), std::to_string(GIVEN_GOLDFISH + 1));
  EXPECT_EQ(StoredValue("1 Compressor"), "Bought");
  EXPECT_EQ(FishInPlayersTank(Storage()), FIRST_VISIT_FISH + 1) << Storage();
}

TEST_F(CommitEndToEndTest, AWonLevelIsSavedOnItsResultsBeforeTheGameIsKilledAndTheNextStartHasTheNextLevel) {
  // A first run leaves the first level in progress; its field is then rewritten so that one swap wins
  // it, and the field's hint bubbles, which pause it, are switched off.
  SeedDataFolder(false);
  ASSERT_EQ(RunGame(Driven(gamerun::TO_THE_FIELD + CloseAt(2 * gamerun::FRAMES_PER_SECOND))), 0) << Log();
  std::string storage = Storage();
  ASSERT_TRUE(gamerun::SwitchHintsOff(storage)) << storage;
  ASSERT_TRUE(winnable::MakeWinnable(storage, Float::ToString(60.0f))) << storage;
  WriteStorage(storage);
  const int moneyBefore = std::stoi(StoredValue("Money"));
  ASSERT_EQ(StoredValue("LevelNumber"), "1");

  // A second into the field, the winning swap; seven seconds later the results stand, and a click
  // hurries them to their end, where the level is settled. The game holds a frame a little later.
  const int swap = gamerun::FRAMES_PER_SECOND + 1;
  const int shown = swap + 4 + 7 * gamerun::FRAMES_PER_SECOND;
  const std::string drive = gamerun::TO_THE_FIELD + winnable::SwapLines(swap) +
                            gamerun::Click(shown + 1, gamerun::match3::RESULTS_ON_X, gamerun::match3::RESULTS_ON_Y) +
                            CaptureAt(shown + 20, "held") + CloseAt(shown + 40);
  std::string held;
  ASSERT_TRUE(RunToHeldFrameAndKill(drive, held)) << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();
  EXPECT_EQ(StoredValue("LevelNumber"), "2") << held;
  EXPECT_EQ(StoredValue("Levels lost"), "0") << held;
  const int levelMoney = std::stoi(StoredValue("Level money"));
  EXPECT_GT(levelMoney, 0);
  EXPECT_EQ(std::stoi(StoredValue("Money")), moneyBefore + levelMoney) << held;
  EXPECT_EQ(gamerun::SavedLevelName(SavedField()), "2") << "the next level is to be played\n" << SavedField();

  // The next start opens the field on the second level with the money won.
  ASSERT_EQ(RunGame(Driven(gamerun::TO_THE_FIELD + CloseAt(2 * gamerun::FRAMES_PER_SECOND))), 0) << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();
  const std::string field = SavedField();
  EXPECT_NE(field.find(" levelName=\"2\""), std::string::npos) << field;
  EXPECT_NE(field.find("<Line>"), std::string::npos) << field;
  EXPECT_EQ(StoredValue("LevelNumber"), "2");
  EXPECT_EQ(std::stoi(StoredValue("Money")), moneyBefore + levelMoney);
}

}  // namespace
