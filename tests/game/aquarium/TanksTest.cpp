// The active player's tank as the save gives it: one of the game's tanks, or told at its place in the save.
#include <gtest/gtest.h>

#include <string>

#include "game/aquarium/Tanks.h"
#include "storage/PermanentStorage.h"
#include "support/StorageFixture.h"

namespace {

// A save of its own for each test.
class TanksTest : public storagetest::StorageTest {};

// A save whose active player Ann has the given "Current Tank" on its own line (line 3).
std::string SaveWithTank(const std::string& tank) {
  return "<Storage><Globals/>\n<Player name=\"Ann\">\n<Variable name=\"Current Tank\" type=\"string\" value=\"" + tank +
         "\"/>\n</Player><ActivePlayer name=\"Ann\"/></Storage>";
}

TEST_F(TanksTest, EachTankTheGameHasIsTheCurrentOneAsSaved) {
  for (const char* tank : {"1", "2", "3"}) {
    LoadText(SaveWithTank(tank));
    EXPECT_EQ(tanks::CurrentTank(), tank);
    PermanentStorage::Unload();
  }
}

TEST_F(TanksTest, APlayerWithoutATankIsInTheFirstWhichIsStored) {
  LoadMinimal();
  EXPECT_EQ(tanks::CurrentTank(), "1");
  EXPECT_EQ(PermanentStorage::GetLocalString("Current Tank"), "1");
}

TEST_F(TanksTest, ASavedTankThatTheGameLacksIsToldAtItsPlaceInTheSave) {
  for (const char* tank : {"0", "-1", "4", "2147483647", "-2147483648", "01", " 1", ""}) {
    LoadText(SaveWithTank(tank));
    EXPECT_EXIT(tanks::CurrentTank(), ::testing::ExitedWithCode(1),
                "Error: The value \"Current Tank\" is \"" + std::string(tank) +
                    "\": it must be \"1\", \"2\" or \"3\"(.|\n)*While reading <Variable> in \"[^\"]*Storage.xml\", "
                    "line 3")
        << tank;
    PermanentStorage::Unload();
  }
}

}  // namespace
