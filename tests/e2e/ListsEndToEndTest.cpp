// End-to-end run of the lists screen: the list box under keys and the wheel, its buttons, and the card strip's place kept per player.
#include <gtest/gtest.h>

#include <string>

#include "GameRunFixture.h"
#include "SamplePictures.h"

namespace {

using gamerun::CloseAt;
using gamerun::Click;
using gamerun::Frame;
using gamerun::Near;
using gamerun::Rgb;

// Game positions. The list's slot s: an item from game y 440 - 30 s, 28 high,
// at x 50 to 269, a plain pixel of it right of any name. The plates of the list's up and down
// buttons and of the strip's earlier and later buttons, and the middles of the buttons to click. A
// pixel of the card that stands first in the strip's window.
constexpr int ITEM_X = 262;
constexpr int SlotY(int slot) { return 454 - 30 * slot; }
constexpr int UP_X = 310, UP_Y = 450;
constexpr int DOWN_X = 310, DOWN_Y = 248;
constexpr int EARLIER_X = 160, EARLIER_Y = 152;
constexpr int LATER_X = 650, LATER_Y = 152;
constexpr int LATER_CLICK_X = 700, LATER_CLICK_Y = 153;
constexpr int PLAYER_CLICK_X = 680, PLAYER_CLICK_Y = 370;
constexpr int CARD_X = 330, CARD_Y = 150;

// Moves the pointer off every control, so that no look under it shows in the frames read.
std::string OffAt(int frame) { return gamerun::Move(frame, 700, 19); }

// The first screen's link to the menu of samples, the menu's button "Lists", and the pointer off every
// control.
std::string ToTheListsScreen() {
  return gamerun::ToTheSample("lists") + OffAt(1);
}

class ListsEndToEndTest : public gamerun::GameRunTest {
 protected:
  static bool Is(const Frame& frame, int x, int y, uint32_t color) { return Near(frame.AtGame(x, y), Rgb(color), 2); }
};

TEST_F(ListsEndToEndTest, KeysAndTheWheelMoveTheActiveNameAndTheButtonsFollowTheListsEnds) {
  // Each frame is read at least 0.3 s after the step before it, once the buttons' looks have cross-faded and the
  // list has scrolled.
  std::string drive = ToTheListsScreen() + CaptureAt(20, "first") +
                      // Three names down, then the last one.
                      gamerun::Key(21, "Down") + gamerun::Key(22, "Down") + gamerun::Key(23, "Down") +
                      CaptureAt(38, "down") + gamerun::Key(40, "End") + CaptureAt(55, "end") +
                      // One wheel step up over a name: the names move one slot down, and the last
                      // one leaves the window.
                      gamerun::Move(60, 150, 299) + gamerun::Wheel(61, 1) + OffAt(62) + CaptureAt(77, "wheel") +
                      CloseAt(80);
  ASSERT_EQ(RunGame(Driven(drive)), 0) << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();

  const Frame first = Capture("first");
  const Frame down = Capture("down");
  const Frame end = Capture("end");
  const Frame wheel = Capture("wheel");
  ASSERT_FALSE(first.rgb.empty() || down.rgb.empty() || end.rgb.empty() || wheel.rgb.empty());

  // The first name is active in the top slot; the list stands at its start.
  EXPECT_TRUE(Is(first, ITEM_X, SlotY(0), samples::LIST_ITEM_SELECTED_COLOR));
  EXPECT_TRUE(Is(first, ITEM_X, SlotY(1), samples::LIST_ITEM_COLOR));
  EXPECT_TRUE(Is(first, UP_X, UP_Y, samples::BUTTON_DISABLED_COLOR));
  EXPECT_TRUE(Is(first, DOWN_X, DOWN_Y, samples::BUTTON_NORMAL_COLOR));
  EXPECT_TRUE(Is(first, EARLIER_X, EARLIER_Y, samples::BUTTON_DISABLED_COLOR)) << "the strip at its first card";
  EXPECT_TRUE(Is(first, LATER_X, LATER_Y, samples::BUTTON_NORMAL_COLOR));

  EXPECT_TRUE(Is(down, ITEM_X, SlotY(3), samples::LIST_ITEM_SELECTED_COLOR));
  EXPECT_TRUE(Is(down, ITEM_X, SlotY(0), samples::LIST_ITEM_COLOR));

  // The last name is active in the bottom slot; the list stands at its end.
  EXPECT_TRUE(Is(end, ITEM_X, SlotY(7), samples::LIST_ITEM_SELECTED_COLOR));
  EXPECT_TRUE(Is(end, ITEM_X, SlotY(3), samples::LIST_ITEM_COLOR));
  EXPECT_TRUE(Is(end, UP_X, UP_Y, samples::BUTTON_NORMAL_COLOR));
  EXPECT_TRUE(Is(end, DOWN_X, DOWN_Y, samples::BUTTON_DISABLED_COLOR));

  // The active name followed the window: the one before the last, in the bottom slot.
  EXPECT_TRUE(Is(wheel, ITEM_X, SlotY(7), samples::LIST_ITEM_SELECTED_COLOR));
  EXPECT_TRUE(Is(wheel, ITEM_X, SlotY(6), samples::LIST_ITEM_COLOR));
  EXPECT_TRUE(Is(wheel, DOWN_X, DOWN_Y, samples::BUTTON_NORMAL_COLOR)) << "the list left its end";
}

TEST_F(ListsEndToEndTest, TheCardStripsPlaceIsThePlayersOwnAndSurvivesASwitchAndBack) {
  // Two cards on, to the guest, and back to the first player; each frame is read 0.3 s after the click
  // before it, once the strip has slid and the buttons' looks have cross-faded.
  std::string drive = ToTheListsScreen() + CaptureAt(20, "first") + Click(21, LATER_CLICK_X, LATER_CLICK_Y) +
                      OffAt(24) + Click(41, LATER_CLICK_X, LATER_CLICK_Y) + OffAt(44) + CaptureAt(59, "moved") +
                      Click(61, PLAYER_CLICK_X, PLAYER_CLICK_Y) + OffAt(64) + CaptureAt(79, "guest") +
                      Click(81, PLAYER_CLICK_X, PLAYER_CLICK_Y) + OffAt(84) + CaptureAt(99, "back") + CloseAt(100);
  ASSERT_EQ(RunGame(Driven(drive)), 0) << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();

  const Frame first = Capture("first");
  const Frame moved = Capture("moved");
  const Frame guest = Capture("guest");
  const Frame back = Capture("back");
  ASSERT_FALSE(first.rgb.empty() || moved.rgb.empty() || guest.rgb.empty() || back.rgb.empty());

  EXPECT_TRUE(Is(first, CARD_X, CARD_Y, samples::CardColor(1)));
  EXPECT_TRUE(Is(moved, CARD_X, CARD_Y, samples::CardColor(3))) << "two cards on";
  EXPECT_TRUE(Is(moved, EARLIER_X, EARLIER_Y, samples::BUTTON_NORMAL_COLOR));
  EXPECT_TRUE(Is(guest, CARD_X, CARD_Y, samples::CardColor(1))) << "a new player's strip starts at the first card";
  EXPECT_TRUE(Is(guest, EARLIER_X, EARLIER_Y, samples::BUTTON_DISABLED_COLOR));
  EXPECT_TRUE(Is(back, CARD_X, CARD_Y, samples::CardColor(3))) << "the first player's place is kept";
  EXPECT_TRUE(Is(back, EARLIER_X, EARLIER_Y, samples::BUTTON_NORMAL_COLOR));

  // Saved per player: the strip's place, from x 296 in steps of 112 to the left.
  EXPECT_NE(gamerun::ActivePlayerIn(Storage()), "Guest") << Storage();
  EXPECT_EQ(StoredValue("cards pos"), "72") << Storage();
  EXPECT_EQ(StoredValue("cards pos", "Guest"), "296") << Storage();
}

}  // namespace
