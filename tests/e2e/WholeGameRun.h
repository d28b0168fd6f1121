// The whole game as a player goes through it: a new player, a won level, purchases in the shop, and the books read back from "Storage.xml".
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "GameRunFixture.h"
#include "WholeGameDrives.h"
#include "WinnableField.h"
#include "core/Float.h"
#include "core/Point.h"
#include "core/XmlElement.h"

namespace wholegame {

using gamerun::CloseAt;
using gamerun::TO_THE_GALLERY;

const std::string TANK = "1 Aquarium bottom";
// The plant bought in the shop, as its icon names it and as the tank saves it.
const std::string PLANT_ID = "1 Waterplant11";
const std::string FISH_ID = "goldfish";
// A fish kind's id in the shop of tank 1, which heads the name of its count, "1 <kind> amount".
inline std::string FishAmountId(const std::string& kind) { return "1 " + kind; }
// The comfort devices the shop sells, each stored under its own name as "None", "Bought" or "Upgraded".
const char* const DEVICES[] = {"1 Compressor", "1 Filter"};
// The compressor, whose button stands on the shop's comfort row ("Buy", then "Upgrade"), and its prices.
const std::string DEVICE_ID = "1 Compressor";
constexpr int DEVICE_PRICE = 60;
constexpr int DEVICE_UPGRADE_PRICE = 150;

// One plant of a saved tank: what it is, where it stands and which way it faces.
struct Plant {
  std::string id;
  int x = 0, y = 0;
  bool mirror = false;
  bool operator==(const Plant& other) const {
    return id == other.id && x == other.x && y == other.y && mirror == other.mirror;
  }
};

// What a player owns, as "Storage.xml" keeps it.
struct Books {
  std::string activePlayer;
  std::map<std::string, std::string> variables;  // the active player's plain variables, name to value
  std::map<std::string, int> fish;               // the saved tank's fish, kind to count
  std::vector<Plant> plants;                     // the saved tank's plants in their order
  bool hasTank = false;

  std::string Variable(const std::string& name) const {
    const auto found = variables.find(name);
    return found == variables.end() ? std::string() : found->second;
  }
  int Amount(const std::string& id) const {
    const std::string text = Variable(id + " amount");
    return text.empty() ? 0 : std::stoi(text);
  }
};

// The books in a storage file's text; empty when it does not read.
inline Books ReadBooks(const std::string& storage) {
  Books books;
  books.activePlayer = gamerun::ActivePlayerIn(storage);
  const bool read = gamerun::EachStoredVariable(
      storage, gamerun::ACTIVE_PLAYER, [&books](WeakObjectSmartPointer<XmlElement> variable) {
        const std::string name = variable->GetStringAttribute("name");
        if (variable->GetStringAttribute("type") != "xml") {
          books.variables[name] = variable->GetStringAttribute("value");
          return;
        }
        if (name != TANK || variable->GetFirstChildElement() == NULL) {
          return;
        }
        books.hasTank = true;
        for (WeakObjectSmartPointer<XmlElement> item = variable->GetFirstChildElement()->GetFirstChildElement();
             item != NULL; item = item->GetNextElement()) {
          if (item->GetName() == "FishControl") {
            ++books.fish[item->GetFirstChildElement("fishInfo")->GetStringAttribute("templateId")];
          } else if (item->GetName() == "ExtendedWaterPlantControl") {
            const Point place = item->GetFirstChildElement("position")->GetPoint();
            books.plants.push_back({item->GetFirstChildElement("shopItem")->GetStringAttribute("tankItemId"), place.x,
                                    place.y, item->GetBoolAttribute("mirror")});
          }
        }
      });
  return read ? books : Books();
}

// The sample tank's fish kinds. The fish a player's first visit finds diving in are given to him, and
// counted in "1 <kind> amount" as bought ones are.
const std::set<std::string> FISH_KINDS = {"goldfish", "zebrafish", "hippocampus"};

inline bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A variable that holds something the player owns or has reached: money, amounts, cups, levels.
inline bool IsOwned(const std::string& name) {
  for (const char* end : {" amount", " Cup", " Fish level", " Beauty level", " Comfort level"}) {
    if (EndsWith(name, end)) {
      return true;
    }
  }
  for (const char* exact : {"Money", "LevelNumber", "Lap Number", "Levels lost", "Fish feeder bought"}) {
    if (name == exact) {
      return true;
    }
  }
  for (const char* device : DEVICES) {
    if (name == device) {
      return true;
    }
  }
  return false;
}

// The books agree with the tank: every counted item stands in it, and nothing stands in it uncounted
// beyond the first visit's fish; a level is above 0 exactly when something of its kind is counted or,
// for the comfort, bought.
inline void ExpectBooksAgree(const Books& books) {
  ASSERT_TRUE(books.hasTank);
  std::map<std::string, int> plants;
  for (const Plant& plant : books.plants) {
    ++plants[plant.id];
  }
  int fishCounted = 0, plantsCounted = 0;
  for (const auto& variable : books.variables) {
    if (!EndsWith(variable.first, " amount")) {
      continue;
    }
    const std::string id = variable.first.substr(0, variable.first.size() - 7);
    const int amount = std::stoi(variable.second);
    const std::string kind = id.compare(0, 2, "1 ") == 0 ? id.substr(2) : std::string();
    if (FISH_KINDS.count(kind) == 1) {
      const auto inTank = books.fish.find(kind);
      EXPECT_EQ(inTank == books.fish.end() ? 0 : inTank->second, amount) << id;
      fishCounted += amount;
    } else if (plants.count(id) == 1 || amount > 0) {
      EXPECT_EQ(plants[id], amount) << id;
      plantsCounted += amount;
    }
  }
  for (const auto& kind : books.fish) {
    EXPECT_EQ(kind.second, books.Amount(FishAmountId(kind.first))) << kind.first;
  }
  for (const auto& plant : plants) {
    EXPECT_EQ(plant.second, books.Amount(plant.first)) << plant.first;
  }
  int devices = 0;
  for (const char* device : DEVICES) {
    const std::string state = books.Variable(device);
    devices += !state.empty() && state != "None" ? 1 : 0;
  }
  const std::string fishLevel = books.Variable("1 Fish level");
  const std::string beautyLevel = books.Variable("1 Beauty level");
  const std::string comfortLevel = books.Variable("1 Comfort level");
  EXPECT_EQ(!fishLevel.empty() && std::stoi(fishLevel) > 0, fishCounted > 0) << fishLevel;
  EXPECT_EQ(!beautyLevel.empty() && std::stoi(beautyLevel) > 0, plantsCounted > 0) << beautyLevel;
  EXPECT_EQ(!comfortLevel.empty() && std::stoi(comfortLevel) > 0, devices > 0) << comfortLevel;
}

// Sets the whole-game player's variable in the storage text (gamerun::SetStoredVariable).
inline bool SetPlayerVariable(std::string& storage, const std::string& name, const std::string& type,
                              const std::string& value) {
  return gamerun::SetStoredVariable(storage, PLAYER, name, type, value);
}

class WholeGameRunTest : public gamerun::GameRunTest {
 protected:
  Books ReadStored() const { return ReadBooks(Storage()); }

  // Runs the game with the drive lines, ended by a window close at closeFrame of their last section
  // (2 or later); expects a clean exit that came from that close: the frame before it is kept, which a
  // run whose screen never came would not reach.
  void RunAndClose(const std::string& lines, int closeFrame) {
    ASSERT_GE(closeFrame, 2);
    ASSERT_EQ(RunGame(Driven(lines + CaptureAt(closeFrame - 1, "closing") + CloseAt(closeFrame))), 0) << Log();
    gamerun::Frame closing;
    ASSERT_TRUE(closing.Load(_home.File("closing.ppm"))) << "the run did not reach its close: " << lines;
    ASSERT_EQ(Log().find("ERROR"), std::string::npos) << Log();
    ASSERT_EQ(Log().find("Assertion"), std::string::npos) << Log();
  }

  // A new player made on the players screen: the name typed into the box and "OK", which goes on to
  // the intro.
  void CreatePlayer() {
    SeedDataFolder(false);
    RunAndClose(ToNameBox() + Line(NAME_BOX_OPEN, "text " + PLAYER) +
                    Click(NAME_BOX_OPEN + 5, gamerun::players::NAME_OK_X, gamerun::players::NAME_OK_Y) +
                    gamerun::ScreenShown("intro"),
                2);
    ASSERT_EQ(ReadStored().activePlayer, PLAYER) << Storage();
  }

  // The first level opened and left, so that it is saved in progress; then prepared so that one known
  // swap wins it, with the field's hint bubbles off for the player, since an open bubble pauses it.
  void PrepareLevel() {
    RunAndClose(gamerun::TO_THE_FIELD, FIELD_LAID);
    if (HasFatalFailure()) {
      return;
    }
    std::string storage = Storage();
    ASSERT_TRUE(gamerun::SwitchHintsOff(storage)) << storage;
    ASSERT_TRUE(winnable::MakeWinnable(storage, Float::ToString(60.0f))) << storage;
    WriteStorage(storage);
  }

  // The known swap, the level's results and a click through them to the next level, which the
  // match-three screen is built anew for.
  void WinLevel() {
    RunAndClose(gamerun::TO_THE_FIELD + winnable::SwapLines(SWAP_START) +
                    Click(RESULTS_DONE, gamerun::match3::RESULTS_ON_X, gamerun::match3::RESULTS_ON_Y) +
                    gamerun::ScreenShown("match3"),
                2);
  }
};

}  // namespace wholegame
