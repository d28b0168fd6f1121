// End-to-end walks through every sample screen, and every dialog and panel a player opens in the game, with
// the text bounds check on: no text leaves its holder, each stop's frame is kept, and the committed
// pictures of docs/screens/ are those frames.
//   QUENBOR_SCREENS_OUT=<folder>   also writes each kept frame there as "<screen>.png" (scripts/screens.sh)
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GameRunFixture.h"
#include "WinnableField.h"
#include "core/Float.h"

namespace {

using gamerun::CloseAt;
using gamerun::ClickMainMenuButton;
using gamerun::ClickSampleButton;
using gamerun::FromTheMenuTo;
using gamerun::FRAMES_PER_SECOND;

const std::string PICTURES_FOLDER = std::string(QUENBOR_SOURCE_DIR) + "/docs/screens";

// One stop of a walk: the frame kept as "<name>", reached by the lines that follow the previous stop's
// frame (counted in its section, from the frame after it: "after" is that frame) and end in the
// section of the stop's own screen, whose frame `frame` is kept. A stop that stays on the previous
// stop's screen counts `frame` on in that screen's section.
struct Stop {
  std::string name;
  std::function<std::string(int after)> reach;
  int frame;
};

// One run of the game: where it starts (lines that end in a "screen" line) and its stops.
struct Walk {
  std::string name;
  std::string start;
  std::vector<Stop> stops;
};

using gamerun::Click;
using gamerun::Line;
using gamerun::Release;
using gamerun::Press;
using gamerun::Move;
std::string Stay(int) { return std::string(); }

using namespace gamerun::players;
// A dialog slides in or out within 0.6 s, and the name box takes the list's place within 1.2 s: by
// these many frames after its click each stands still.
constexpr int SLID = FRAMES_PER_SECOND;
constexpr int SETTLED = 2 * FRAMES_PER_SECOND;
constexpr int OPTIONS_FRAME = SETTLED;
constexpr int PLAYERS_FRAME = OPTIONS_FRAME + 1 + SLID + SETTLED;
constexpr int NAME_BOX_FRAME = PLAYERS_FRAME + 1 + SETTLED;

// The load screen while the resource list loads, from the frame after the splash was skipped.
constexpr int LOADING_FRAME = 14;
// The load screen, the main menu, and the dialogs of the players screen: the options (the menu's
// "Options" opens them), the players list and the name box of a new player.
Walk MainMenuWalk() {
  return {
      "main",
      gamerun::ScreenShown("splash") + gamerun::Press(1) + gamerun::Release(2) + gamerun::ScreenShown("loading"),
      {{"loading", Stay, LOADING_FRAME},
       {"main_menu", [](int) { return std::string(gamerun::ScreenShown("main_menu")); }, SETTLED},
       {"options",
        [](int after) { return ClickMainMenuButton(after + 1, gamerun::OPTIONS_Y) + gamerun::ScreenShown("players"); },
        OPTIONS_FRAME},
       {"players",
        [](int after) {
          return Click(after + 1, OPTIONS_CANCEL_X, OPTIONS_BUTTONS_Y) +
                 Click(after + 1 + SLID, PLAYERS_X, gamerun::players::PLAYERS_Y);
        },
        PLAYERS_FRAME},
       {"new_player", [](int after) { return Click(after + 1, NEW_X, NEW_Y); }, NAME_BOX_FRAME}}};
}

// The second player, whom the storage holds besides the active "Player"; sorted, he stands first.
const std::string SECOND_PLAYER = "Anna";

// The dialogs of the players list: deleting another player, refusing to delete the active one, and a
// new name that another player has. The list slides in, a row is chosen, "Delete" pressed and the
// question has come in a little later; each dialog's button, pressed, lets the next one come.
constexpr int DELETE_FRAME = SLID + 10 + SLID;
constexpr int CANNOT_DELETE_FRAME = DELETE_FRAME + 11 + SLID + SLID;
constexpr int NAME_TAKEN_FRAME = CANNOT_DELETE_FRAME + 1 + SLID + SETTLED + 10 + SLID;
Walk PlayersDialogsWalk() {
  return {"players_dialogs",
          gamerun::TO_THE_MAIN_MENU,
          {{"delete_player",
            [](int after) {
              return ClickMainMenuButton(after + 1, gamerun::PLAYERS_Y) + gamerun::ScreenShown("players") +
                     Click(SLID, NAME_X, FIRST_NAME_Y) + Click(SLID + 10, DELETE_X, DELETE_Y);
            },
            DELETE_FRAME},
           {"cannot_delete",
            [](int after) {
              return Click(after + 1, KEEP_X, DIALOG_BUTTON_Y) + Click(after + 1 + SLID, NAME_X, SECOND_NAME_Y) +
                     Click(after + 11 + SLID, DELETE_X, DELETE_Y);
            },
            CANNOT_DELETE_FRAME},
           {"name_taken",
            [](int after) {
              return Click(after + 1, DIALOG_OK_X, DIALOG_BUTTON_Y) + Click(after + 1 + SLID, NEW_X, NEW_Y) +
                     Line(after + 1 + SLID + SETTLED, "text " + SECOND_PLAYER) +
                     Click(after + 1 + SLID + SETTLED + 8, NAME_OK_X, NAME_OK_Y);
            },
            NAME_TAKEN_FRAME}}};
}

// The gallery's first screen and its collection.
Walk GalleryWalk() {
  return {"gallery",
          gamerun::TO_THE_GALLERY,
          {{"first", Stay, 10},
           {"collection",
            [](int after) {
              return gamerun::ClickLink(after + 1, gamerun::COLLECTION_LINK_Y) + gamerun::ScreenShown("collection");
            },
            10}}};
}

// The field of a player's first level, once its chips have fallen into place and its first hint bubble
// stands over it (from frame 250 on).
constexpr int HINT_FRAME = 6 * FRAMES_PER_SECOND;
Walk FieldWalk() {
  return {"field",
          gamerun::TO_THE_MAIN_MENU,
          {{"match3", [](int after) { return gamerun::FromTheMainMenuToTheField(after + 1); }, HINT_FRAME}}};
}

// A level with a second left, its timer started by a press a second in: its time-out dialog has come
// in three seconds later.
constexpr int TIME_OUT_PRESS = FRAMES_PER_SECOND + 1;
Walk TimeOutWalk() {
  return {"time_out",
          gamerun::TO_THE_MAIN_MENU,
          {{"time_out",
            [](int after) {
              return gamerun::FromTheMainMenuToTheField(after + 1) +
                     Click(TIME_OUT_PRESS, winnable::CENTER_X, winnable::CENTER_Y);
            },
            TIME_OUT_PRESS + 3 + 3 * FRAMES_PER_SECOND}}};
}

// The prepared level won by its known swap a second in; its results have flown in and been counted up
// ten seconds later, and offer to go on.
constexpr int SWAP_FRAME = FRAMES_PER_SECOND + 1;
Walk LevelCompleteWalk() {
  return {"level",
          gamerun::TO_THE_MAIN_MENU,
          {{"level_complete",
            [](int after) { return gamerun::FromTheMainMenuToTheField(after + 1) + winnable::SwapLines(SWAP_FRAME); },
            SWAP_FRAME + 4 + 10 * FRAMES_PER_SECOND}}};
}

// The "Back" of most sample screens to the sample menu, and the menu's button to the named screen.
std::function<std::string(int)> Sample(const std::string& screen) {
  return [=](int after) {
    return gamerun::FromTheSampleBack(after + 1) + gamerun::ScreenShown("menu") + FromTheMenuTo(screen);
  };
}

// In the shop: the goldfish's icon (the fish page's first) and its minus, and the icons of the seaweed
// and the crystal (the decoration page's first two), in game coordinates. The help of an icon fades in
// 45 frames after the pointer came to rest on it; a sell dialog slides in within a second of the minus.
constexpr int SHOP_FRAME = 3 * FRAMES_PER_SECOND;
using gamerun::shop::CRYSTAL_X;
using gamerun::shop::DECORATION_Y;
using gamerun::shop::GOLDFISH_X;
using gamerun::shop::GOLDFISH_Y;
using gamerun::shop::MINUS_X;
using gamerun::shop::MINUS_Y;
using gamerun::shop::SEAWEED_X;
constexpr int HELP_FRAME = SHOP_FRAME + 2 + 3 * FRAMES_PER_SECOND / 2;
constexpr int SELL_FRAME = HELP_FRAME + 20 + SETTLED;
// A plant bought by dragging its icon into the tank, let go at (x, 100), then taken again and carried to
// the sell basket that slides in at the lower left, a third of a second for each leg, and dropped into
// it: its sell dialog stands this many frames after the first line.
constexpr int PLANT_SOLD = 90 + SETTLED;
std::string BuyAndSellPlant(int frame, int iconX, int x) {
  return Move(frame, iconX, DECORATION_Y) + Move(frame + 1, iconX + 1, DECORATION_Y + 1) + Press(frame + 2) +
         Move(frame + 3, 600, 300) + Move(frame + 4, 500, 200) + Move(frame + 5, x, 100) + Release(frame + 12) +
         Move(frame + 40, x, 110) + Press(frame + 41) + Move(frame + 42, 200, 90) + Move(frame + 58, 120, 70) +
         Move(frame + 74, 68, 50) + Release(frame + 90);
}
// With a bronze cup and a beauty ten short of its bronze level (60) before it, the seaweed's sale would
// drop the tank's beauty below the cup's and asks with the dialog that warns of it; kept, the seaweed
// leaves the crystal's sale above.
constexpr int PLANT_SOLD_FRAME = SELL_FRAME + 1 + SLID + PLANT_SOLD;
constexpr int DECORATION_SOLD_FRAME = PLANT_SOLD_FRAME + 1 + SLID + SETTLED + PLANT_SOLD;

// The sample screens, from the menu of samples and back to it, the aquarium and the shop last.
Walk SamplesWalk() {
  const int earnX = 660, earnY = 470, shopX = 380, shopY = 70;
  return {"samples",
          gamerun::TO_THE_MENU,
          {{"menu", Stay, 10},
           {"textures", [](int after) { return FromTheMenuTo("textures", after + 1); }, gamerun::SampleStay("textures")},
           {"settings", Sample("settings"), gamerun::SampleStay("settings")},
           {"frames", Sample("frames"), gamerun::SampleStay("frames")},
           {"lists", Sample("lists"), gamerun::SampleStay("lists")},
           {"tooltips", Sample("tooltips"), gamerun::SampleStay("tooltips")},
           {"effects", Sample("effects"), gamerun::SampleStay("effects")},
           {"zoom", Sample("zoom"), gamerun::SampleStay("zoom")},
           {"progress", Sample("progress"), gamerun::SampleStay("progress")},
           {"intro", Sample("intro"), gamerun::SampleStay("intro")},
           {"credits",
            [](int after) {
              // The intro's "Back" leads home; the gallery is one button away from there.
              return gamerun::FromTheSampleBack(after + 1) + gamerun::ScreenShown("main_menu") +
                     ClickMainMenuButton(1, gamerun::GALLERY_Y) + gamerun::ScreenShown("first") +
                     gamerun::ClickLink(1, gamerun::SAMPLES_LINK_Y) + gamerun::ScreenShown("menu") +
                     FromTheMenuTo("credits");
            },
            gamerun::SampleStay("credits")},
           {"title", Sample("title"), gamerun::SampleStay("title")},
           {"motion", Sample("motion"), gamerun::SampleStay("motion")},
           {"motion_next", [](int after) { return Line(after + 1, "key Space") + gamerun::ScreenShown("motion_next"); },
            gamerun::SampleStay("motion_next")},
           {"money",
            [](int after) {
              return Click(after + 1, gamerun::MOTION_NEXT_BACK_X, gamerun::MOTION_NEXT_BACK_Y) +
                     gamerun::ScreenShown("menu") + FromTheMenuTo("money");
            },
            gamerun::SampleStay("money")},
           {"aquarium",
            [](int after) {
              return ClickSampleButton(after + 1, gamerun::MONEY_BACK_X, gamerun::MONEY_BACK_Y) +
                     gamerun::ScreenShown("menu") + FromTheMenuTo("aquarium");
            },
            3 * FRAMES_PER_SECOND},
           {"shop",
            [=](int after) {
              return ClickSampleButton(after + 1, earnX, earnY) + Click(after + 10, shopX, shopY) +
                     gamerun::ScreenShown("shop");
            },
            SHOP_FRAME},
           {"shop_help",
            [](int after) {
              return Move(after + 1, GOLDFISH_X, GOLDFISH_Y) + Move(after + 2, GOLDFISH_X + 1, GOLDFISH_Y);
            },
            HELP_FRAME},
           {"shop_sell",
            [](int after) { return Click(after + 1, GOLDFISH_X, GOLDFISH_Y) + Click(after + 10, MINUS_X, MINUS_Y); },
            SELL_FRAME},
           {"shop_sell_plant",
            [](int after) {
              return Click(after + 1, gamerun::shop::KEEP_X, gamerun::shop::KEEP_Y) +
                     BuyAndSellPlant(after + 1 + SLID, SEAWEED_X, 400);
            },
            PLANT_SOLD_FRAME},
           {"shop_sell_decoration",
            [](int after) {
              return Click(after + 1, gamerun::shop::KEEP_X, gamerun::shop::KEEP_WARNED_Y) +
                     BuyAndSellPlant(after + 1 + SLID + SETTLED, CRYSTAL_X, 300);
            },
            DECORATION_SOLD_FRAME}}};
}

// The shop's notes, each kept while its plate grows and once it stands: the note that asks for
// variety after five goldfish bought in a row, and "Not enough money." for the feeder's upgrade that
// the money left after its purchase does not pay. The note grows in over half a second and stands for
// six; the other plate grows over a second and stands for three.
constexpr int GOLDFISH_BOUGHT = 5, GOLDFISH_PRICE = 20;
constexpr int FEEDER_PRICE = 100, FEEDER_UPGRADE_PRICE = 250;
constexpr int NOTES_MONEY = GOLDFISH_BOUGHT * GOLDFISH_PRICE + FEEDER_PRICE + FEEDER_UPGRADE_PRICE / 2;
constexpr int PURCHASES = 10;  // frames between two purchases
constexpr int NOTE_PRESS = SHOP_FRAME + (GOLDFISH_BOUGHT - 1) * PURCHASES + 1;
constexpr int NOTE_GROWING_FRAME = NOTE_PRESS + FRAMES_PER_SECOND / 4;
constexpr int NOTE_FRAME = NOTE_PRESS + FRAMES_PER_SECOND;
constexpr int UPGRADE_PRESS = NOTE_PRESS + 8 * FRAMES_PER_SECOND + PURCHASES;
constexpr int NO_MONEY_GROWING_FRAME = UPGRADE_PRESS + FRAMES_PER_SECOND / 4;
constexpr int NO_MONEY_FRAME = UPGRADE_PRESS + 2 * FRAMES_PER_SECOND;
Walk ShopNotesWalk() {
  return {"shop_notes",
          gamerun::TO_THE_MENU,
          {{"shop_variety_growing",
            [](int) {
              std::string lines = FromTheMenuTo("aquarium") +
                                  Click(10, gamerun::AQUARIUM_SHOP_X, gamerun::AQUARIUM_SHOP_Y) +
                                  gamerun::ScreenShown("shop");
              for (int k = 0; k < GOLDFISH_BOUGHT; ++k) {
                lines += Click(SHOP_FRAME + k * PURCHASES, GOLDFISH_X, GOLDFISH_Y);
              }
              return lines;
            },
            NOTE_GROWING_FRAME},
           {"shop_variety_note", Stay, NOTE_FRAME},
           {"shop_no_money_growing",
            [](int) {
              return Click(UPGRADE_PRESS - 1 - PURCHASES, gamerun::shop::FEEDER_X, gamerun::shop::DEVICE_Y) +
                     Click(UPGRADE_PRESS - 1, gamerun::shop::FEEDER_X, gamerun::shop::DEVICE_Y);
            },
            NO_MONEY_GROWING_FRAME},
           {"shop_no_money", Stay, NO_MONEY_FRAME}}};
}

// Sets the active player's variable in a storage text.
bool SetPlayerVariable(std::string& storage, const std::string& name, const std::string& type,
                       const std::string& value) {
  return gamerun::SetStoredVariable(storage, gamerun::ACTIVE_PLAYER, name, type, value);
}

bool IsFolder(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

class ScreensEndToEndTest : public gamerun::GameRunTest {
 protected:
  // Runs the walks; returns the check's lines of all of them.
  std::vector<std::string> RunWalks() {
    SeedDataFolder(false);
    std::vector<std::string> lines;
    RunWalk(MainMenuWalk(), lines);
    AddPlayer(SECOND_PLAYER);
    for (const Walk& walk : {PlayersDialogsWalk(), GalleryWalk(), FieldWalk()}) {
      RunWalk(walk, lines);
    }
    // The field walk left the first level in progress: the hint bubbles, which pause the field, go off,
    // and a second is left of it.
    PrepareLevel(1.0f);
    RunWalk(TimeOutWalk(), lines);
    // The lost level opened and left again is in progress once more, and made winnable by one swap.
    EXPECT_EQ(RunGame(Driven(gamerun::TO_THE_MAIN_MENU + gamerun::FromTheMainMenuToTheField(1) +
                             CloseAt(4 * FRAMES_PER_SECOND))),
              0)
        << Log();
    PrepareLevel(0.0f);
    RunWalk(LevelCompleteWalk(), lines);
    SetTankBeauty();
    RunWalk(SamplesWalk(), lines);
    SetMoney(NOTES_MONEY);
    RunWalk(ShopNotesWalk(), lines);
    return lines;
  }

  // The tank holds a bronze cup and no plant, its beauty ten short of the bronze level.
  void SetTankBeauty() {
    std::string storage = Storage();
    ASSERT_TRUE(SetPlayerVariable(storage, "1 Cup", "string", "Bronze")) << storage;
    ASSERT_TRUE(SetPlayerVariable(storage, "1 Beauty level", "int", "50")) << storage;
    WriteStorage(storage);
  }

  // The active player's money.
  void SetMoney(int money) {
    std::string storage = Storage();
    ASSERT_TRUE(SetPlayerVariable(storage, "Money", "int", std::to_string(money))) << storage;
    WriteStorage(storage);
  }

  // A player with nothing stored yet, besides those the storage holds.
  void AddPlayer(const std::string& name) {
    std::string storage = Storage();
    ASSERT_NE(gamerun::ActivePlayerIn(storage), "") << storage;
    ASSERT_TRUE(gamerun::AddPlayer(storage, name, false)) << storage;
    WriteStorage(storage);
  }

  // The saved level with the hints off: with secondsLeft left when it is above 0, else made winnable.
  void PrepareLevel(float secondsLeft) {
    std::string storage = Storage();
    ASSERT_TRUE(gamerun::SwitchHintsOff(storage)) << storage;
    if (secondsLeft <= 0.0f) {
      ASSERT_TRUE(winnable::MakeWinnable(storage, Float::ToString(60.0f))) << storage;
    } else {
      ASSERT_TRUE(gamerun::SetFieldSecondsLeft(storage, secondsLeft)) << storage;
    }
    WriteStorage(storage);
  }

  void RunWalk(const Walk& walk, std::vector<std::string>& lines) {
    std::string drive = walk.start;
    int after = 0;
    for (const Stop& stop : walk.stops) {
      drive += stop.reach(after) + CaptureAt(stop.frame, stop.name);
      after = stop.frame;
      _names.push_back(stop.name);
    }
    drive += CloseAt(after + 1);
    const std::string report = _home.File(walk.name + "-bounds.txt");
    std::map<std::string, std::string> extra = Driven(drive);
    extra["QUENBOR_TEXT_BOUNDS"] = report;
    ASSERT_EQ(RunGame(extra), 0) << walk.name << Log();
    ASSERT_EQ(access(report.c_str(), R_OK), 0) << walk.name << ": the check made no report";
    const std::string text = testsupport::ReadWholeFile(report);
    for (size_t start = 0, end = text.find('\n'); end != std::string::npos;
         start = end + 1, end = text.find('\n', start)) {
      lines.push_back(text.substr(start, end - start));
    }
  }

  // Each kept frame as PNG into the folder out.
  void WritePictures(const std::string& out) {
    ASSERT_EQ(system(("mkdir -p '" + out + "'").c_str()), 0);
    for (const std::string& name : _names) {
      const std::string command = "pnmtopng '" + _home.File(name + ".ppm") + "' > '" + out + "/" + name + ".png'";
      EXPECT_EQ(system(command.c_str()), 0) << command;
    }
  }

  // Each kept frame is the committed picture of its name.
  void ComparePictures() {
    for (const std::string& name : _names) {
      const std::string decoded = _home.File(name + "-committed.ppm");
      const std::string command = "pngtopnm '" + PICTURES_FOLDER + "/" + name + ".png' > '" + decoded + "'";
      ASSERT_EQ(system(command.c_str()), 0) << command << ": run scripts/screens.sh";
      gamerun::Frame committed;
      ASSERT_TRUE(committed.Load(decoded)) << name;
      const gamerun::Frame kept = Capture(name);
      EXPECT_TRUE(committed.rgb == kept.rgb) << "docs/screens/" << name << ".png is not the screen as it shows now: "
                                             << "run scripts/screens.sh";
    }
  }

  std::vector<std::string> _names;  // of every stop walked, in order
};

// One walk serves both checks, as it is the longest run of the end-to-end tests. With
// QUENBOR_SCREENS_OUT set, the frames are written there instead of compared.
TEST_F(ScreensEndToEndTest, TheWalkedScreensKeepTheirTextsInsideAndShowAsCommitted) {
  const std::vector<std::string> lines = RunWalks();
  std::string all;
  for (const std::string& line : lines) {
    all += line + "\n";
  }
  EXPECT_TRUE(lines.empty()) << lines.size() << " texts leave their holders:\n" << all;
  const char* out = std::getenv("QUENBOR_SCREENS_OUT");
  if (out != nullptr && *out != '\0') {
    WritePictures(out);
  } else if (!IsFolder(PICTURES_FOLDER)) {
    GTEST_SKIP() << PICTURES_FOLDER << " does not exist yet: scripts/screens.sh makes it";
  } else {
    ComparePictures();
  }
}

}  // namespace
