// End-to-end run of the lists screen: the list box under keys and the wheel, its buttons, and the card strip's place kept per player.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "GameRunFixture.h"
#include "SamplePictures.h"

namespace {

using gamerun::CLICK_TO_MENU;
using gamerun::ClickAt;
using gamerun::Frame;
using gamerun::Near;
using gamerun::Rgb;
using gamerun::SKIP_SPLASH;

// Window positions (game y = 599 - row). The list's slot s: an item from game y 440 - 30 s, 28 high,
// at x 50 to 269, a plain pixel of it right of any name. The plates of the list's up and down
// buttons and of the strip's earlier and later buttons, and the middles of the buttons to click. A
// pixel of the card that stands first in the strip's window.
constexpr int ITEM_X = 262;
constexpr int SlotRow(int slot) { return 145 + 30 * slot; }
constexpr int UP_X = 310, UP_ROW = 149;
constexpr int DOWN_X = 310, DOWN_ROW = 351;
constexpr int EARLIER_X = 160, EARLIER_ROW = 447;
constexpr int LATER_X = 650, LATER_ROW = 447;
constexpr int LATER_CLICK_X = 700, LATER_CLICK_ROW = 446;
constexpr int PLAYER_CLICK_X = 680, PLAYER_CLICK_ROW = 229;
constexpr int CARD_X = 330, CARD_ROW = 449;

// Moves the pointer off every control, then lets a few steps of 0.3 s pass: cross-fades and the
// panels' settling end.
std::string SettleAt(int frame) {
  return std::to_string(frame) + " move 700 580\n" + std::to_string(frame + 1) + " wait 300\n" +
         std::to_string(frame + 2) + " wait 300\n";
}

class ListsEndToEndTest : public gamerun::GameRunTest {
 protected:
  static bool Is(const Frame& frame, int x, int row, uint32_t color) { return Near(frame.At(x, row), Rgb(color), 2); }
};

TEST_F(ListsEndToEndTest, KeysAndTheWheelMoveTheActiveNameAndTheButtonsFollowTheListsEnds) {
  std::string drive = std::string(SKIP_SPLASH) + "40 " + CLICK_TO_MENU + "41 down left\n42 up left\n" +
                      gamerun::ClickMenuButton(60, 260, 290) + SettleAt(63) +
                      // Three names down, then the last one.
                      "70 key Down\n71 key Down\n72 key Down\n" + SettleAt(73) + "80 key End\n" + SettleAt(81) +
                      // One wheel step up over a name: the names move one slot down, and the last
                      // one leaves the window.
                      "90 move 150 300\n91 wheel 1\n" + SettleAt(92);
  std::map<std::string, std::string> variables = Driven(drive, 100);
  variables["QUENBOR_CAPTURE"] = "66:" + _home.File("first.ppm") + ",76:" + _home.File("down.ppm") + ",84:" +
                                 _home.File("end.ppm") + ",95:" + _home.File("wheel.ppm");
  ASSERT_EQ(RunGame(variables), 0) << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();

  const Frame first = Capture("first");
  const Frame down = Capture("down");
  const Frame end = Capture("end");
  const Frame wheel = Capture("wheel");
  ASSERT_FALSE(first.rgb.empty() || down.rgb.empty() || end.rgb.empty() || wheel.rgb.empty());

  // The first name is active in the top slot; the list stands at its start.
  EXPECT_TRUE(Is(first, ITEM_X, SlotRow(0), samples::LIST_ITEM_SELECTED_COLOR));
  EXPECT_TRUE(Is(first, ITEM_X, SlotRow(1), samples::LIST_ITEM_COLOR));
  EXPECT_TRUE(Is(first, UP_X, UP_ROW, samples::BUTTON_DISABLED_COLOR));
  EXPECT_TRUE(Is(first, DOWN_X, DOWN_ROW, samples::BUTTON_NORMAL_COLOR));
  EXPECT_TRUE(Is(first, EARLIER_X, EARLIER_ROW, samples::BUTTON_DISABLED_COLOR)) << "the strip at its first card";
  EXPECT_TRUE(Is(first, LATER_X, LATER_ROW, samples::BUTTON_NORMAL_COLOR));

  EXPECT_TRUE(Is(down, ITEM_X, SlotRow(3), samples::LIST_ITEM_SELECTED_COLOR));
  EXPECT_TRUE(Is(down, ITEM_X, SlotRow(0), samples::LIST_ITEM_COLOR));

  // The last name is active in the bottom slot; the list stands at its end.
  EXPECT_TRUE(Is(end, ITEM_X, SlotRow(7), samples::LIST_ITEM_SELECTED_COLOR));
  EXPECT_TRUE(Is(end, ITEM_X, SlotRow(3), samples::LIST_ITEM_COLOR));
  EXPECT_TRUE(Is(end, UP_X, UP_ROW, samples::BUTTON_NORMAL_COLOR));
  EXPECT_TRUE(Is(end, DOWN_X, DOWN_ROW, samples::BUTTON_DISABLED_COLOR));

  // The active name followed the window: the one before the last, in the bottom slot.
  EXPECT_TRUE(Is(wheel, ITEM_X, SlotRow(7), samples::LIST_ITEM_SELECTED_COLOR));
  EXPECT_TRUE(Is(wheel, ITEM_X, SlotRow(6), samples::LIST_ITEM_COLOR));
  EXPECT_TRUE(Is(wheel, DOWN_X, DOWN_ROW, samples::BUTTON_NORMAL_COLOR)) << "the list left its end";
}

TEST_F(ListsEndToEndTest, TheCardStripsPlaceIsThePlayersOwnAndSurvivesASwitchAndBack) {
  std::string drive = std::string(SKIP_SPLASH) + "40 " + CLICK_TO_MENU + "41 down left\n42 up left\n" +
                      gamerun::ClickMenuButton(60, 260, 290) + SettleAt(63) +
                      ClickAt(70, LATER_CLICK_X, LATER_CLICK_ROW) + SettleAt(73) +
                      ClickAt(80, LATER_CLICK_X, LATER_CLICK_ROW) + SettleAt(83) +
                      ClickAt(90, PLAYER_CLICK_X, PLAYER_CLICK_ROW) + SettleAt(93) +
                      ClickAt(100, PLAYER_CLICK_X, PLAYER_CLICK_ROW) + SettleAt(103);
  std::map<std::string, std::string> variables = Driven(drive, 110);
  variables["QUENBOR_CAPTURE"] = "66:" + _home.File("first.ppm") + ",86:" + _home.File("moved.ppm") + ",96:" +
                                 _home.File("guest.ppm") + ",106:" + _home.File("back.ppm");
  ASSERT_EQ(RunGame(variables), 0) << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();

  const Frame first = Capture("first");
  const Frame moved = Capture("moved");
  const Frame guest = Capture("guest");
  const Frame back = Capture("back");
  ASSERT_FALSE(first.rgb.empty() || moved.rgb.empty() || guest.rgb.empty() || back.rgb.empty());

  EXPECT_TRUE(Is(first, CARD_X, CARD_ROW, samples::CardColor(1)));
  EXPECT_TRUE(Is(moved, CARD_X, CARD_ROW, samples::CardColor(3))) << "two cards on";
  EXPECT_TRUE(Is(moved, EARLIER_X, EARLIER_ROW, samples::BUTTON_NORMAL_COLOR));
  EXPECT_TRUE(Is(guest, CARD_X, CARD_ROW, samples::CardColor(1))) << "a new player's strip starts at the first card";
  EXPECT_TRUE(Is(guest, EARLIER_X, EARLIER_ROW, samples::BUTTON_DISABLED_COLOR));
  EXPECT_TRUE(Is(back, CARD_X, CARD_ROW, samples::CardColor(3))) << "the first player's place is kept";
  EXPECT_TRUE(Is(back, EARLIER_X, EARLIER_ROW, samples::BUTTON_NORMAL_COLOR));

  const std::string storage = testsupport::ReadWholeFile(GameFile("Storage.xml"));
  EXPECT_NE(storage.find("Guest"), std::string::npos) << storage;
  EXPECT_NE(storage.find("cards pos"), std::string::npos) << storage;
}

}  // namespace
