// End-to-end test of the settings sample screen: tabs switched, a check box toggled and a slider dragged by
// posted input, judged by read-backs of frames and by what "Storage.xml" holds after the game's exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameRunFixture.h"

namespace {

using gamerun::CloseAt;
using gamerun::Click;
using gamerun::Frame;

class SettingsEndToEndTest : public gamerun::GameRunTest {};

using gamerun::settings::CHECK_BOX_X;
using gamerun::settings::CHECK_BOX_Y;
using gamerun::settings::HEADER_Y;
using gamerun::settings::MUSIC_HEADER_X;
using gamerun::settings::PLAYER_HEADER_X;
using gamerun::settings::SHOW_VOLUME_X;
using gamerun::settings::SHOW_VOLUME_Y;
using gamerun::settings::SOUND_HEADER_X;

// The music page's slider: its bar covers x 140..379 and y 260..275, its 16 wide button standing at x
// 140 + 224 × the rate.
const int SLIDER_Y = 268;
const std::vector<int> FRONT = {0x60, 0x90, 0xC0};
const std::vector<int> REAR = {0x28, 0x38, 0x48};
const std::vector<int> BODY = {0x30, 0x48, 0x60};
const std::vector<int> MARK = {0x20, 0xC0, 0x20};
const std::vector<int> BOX = {0xD0, 0xD0, 0xD0};
const std::vector<int> BUTTON = {0xC0, 0xC0, 0xC0};
const std::vector<int> BAR_BACK = {0x40, 0x40, 0x40};
const std::vector<int> BAR_FRONT = {0x20, 0x80, 0xE0};

// The columns, right of x, where the name field's rows differ from the page's body.
std::pair<int, int> InkColumnsRightOf(const Frame& frame, int x) {
  int left = 800, right = -1;
  for (int y = 359; y <= 389; ++y) {
    for (int column = x; column < 690; ++column) {
      if (frame.AtGame(column, y) != BODY) {
        left = std::min(left, column);
        right = std::max(right, column);
      }
    }
  }
  return {left, right};
}

// The pointer moves off the controls; the 30 frames after it let every cross-fade of the looks, a
// seventh of a second each, end. Each step below takes 40 frames and reads its frame back at 35.
std::string SettleAt(int frame) { return gamerun::Move(frame, 700, 19); }

// From the first screen to the menu and its "Settings" button; the lines after it count from the
// settings screen.
const std::string TO_THE_SETTINGS = gamerun::ToTheSample("settings");

TEST_F(SettingsEndToEndTest, TabsSwitchTheCheckBoxTogglesTheSliderDragsAndTheValuesAreStoredAtExit) {
  std::string drive = TO_THE_SETTINGS + SettleAt(1) + CaptureAt(35, "shown") + Click(40, CHECK_BOX_X, CHECK_BOX_Y) +
                      SettleAt(43) + CaptureAt(75, "toggled") +
                      Click(80, MUSIC_HEADER_X, HEADER_Y) + SettleAt(83) + CaptureAt(115, "music") +
                      // The button of the stored rate 0.8 stands at x 319; grabbed 7 pixels into it and
                      // dragged 67 pixels left, it stands at 252: the rate 0.5.
                      gamerun::Move(120, 326, 268) + gamerun::Press(121) + gamerun::Move(122, 290, 268) +
                      gamerun::Move(123, 259, 268) + gamerun::Release(124) + SettleAt(125) + CaptureAt(155, "dragged") +
                      Click(160, SHOW_VOLUME_X, SHOW_VOLUME_Y) + SettleAt(163) + CloseAt(200);
  ASSERT_EQ(RunGame(Driven(drive)), 0) << Log();

  Frame shown, toggled, music, dragged;
  ASSERT_TRUE(shown.Load(_home.File("shown.ppm")));
  ASSERT_TRUE(toggled.Load(_home.File("toggled.ppm")));
  ASSERT_TRUE(music.Load(_home.File("music.ppm")));
  ASSERT_TRUE(dragged.Load(_home.File("dragged.ppm")));
  // The first page in front, its check box checked by the default.
  EXPECT_EQ(shown.AtGame(SOUND_HEADER_X, HEADER_Y), FRONT);
  EXPECT_EQ(shown.AtGame(MUSIC_HEADER_X, HEADER_Y), REAR);
  EXPECT_EQ(shown.AtGame(CHECK_BOX_X, CHECK_BOX_Y), MARK);
  EXPECT_EQ(shown.AtGame(143, 349), BOX);
  // Unchecked: the body shows through the empty box.
  EXPECT_EQ(toggled.AtGame(CHECK_BOX_X, CHECK_BOX_Y), BODY);
  EXPECT_EQ(toggled.AtGame(143, 349), BOX);
  // The second page in front, the check box hidden under it, the slider's button at the stored rate.
  EXPECT_EQ(music.AtGame(SOUND_HEADER_X, HEADER_Y), REAR);
  EXPECT_EQ(music.AtGame(MUSIC_HEADER_X, HEADER_Y), FRONT);
  EXPECT_EQ(music.AtGame(CHECK_BOX_X, CHECK_BOX_Y), BODY);
  EXPECT_EQ(music.AtGame(326, SLIDER_Y), BUTTON);
  EXPECT_EQ(music.AtGame(300, SLIDER_Y), BAR_FRONT);
  // Dragged: the button at 252, the front filled up to it, the back beyond it.
  EXPECT_EQ(dragged.AtGame(259, SLIDER_Y), BUTTON);
  EXPECT_EQ(dragged.AtGame(240, SLIDER_Y), BAR_FRONT);
  EXPECT_EQ(dragged.AtGame(326, SLIDER_Y), BAR_BACK);

  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();
  // The switch and the slider keep their settings for the player and globally, the rest for the player.
  const struct {
    const std::string& owner;
    const char* name;
    const char* type;
    const char* value;
  } stored[] = {{gamerun::ACTIVE_PLAYER, "Sound effects", "bool", "false"},
                {gamerun::GLOBALS, "Sound effects", "bool", "false"},
                {gamerun::ACTIVE_PLAYER, "Music Volume", "float", "5.000000e-001/0x3F000000"},
                {gamerun::GLOBALS, "Music Volume", "float", "5.000000e-001/0x3F000000"},
                {gamerun::ACTIVE_PLAYER, "Music Volume percent", "int", "50"},
                {gamerun::ACTIVE_PLAYER, "Settings tabs tab order", "string", "1 0 2"}};
  for (const auto& variable : stored) {
    EXPECT_EQ(StoredValue(variable.name, variable.owner), variable.value) << variable.name << "\n" << Storage();
    EXPECT_EQ(StoredType(variable.name, variable.owner), variable.type) << variable.name;
  }
}

// The player page: its switch shows the check box's value by one of two pictures, which borrow one
// picture to drag from a keeper, and its name field takes typing with the caret moved by a key. The field is centred on x 430, its text in rows 210..240;
// the switch's picture covers x 370..489 and rows 310..349.
TEST_F(SettingsEndToEndTest, ThePlayerPagesSwitchFollowsTheCheckBoxKeepsItsDraggedPictureAndItsNameFieldTakesTyping) {
  std::string drive = TO_THE_SETTINGS + SettleAt(1) + Click(40, PLAYER_HEADER_X, HEADER_Y) + SettleAt(43) +
                      CaptureAt(75, "on") + gamerun::Text(80, "Ann") + SettleAt(81) + CaptureAt(115, "typed") +
                      gamerun::Key(120, "Left") + gamerun::Text(121, "i") + SettleAt(122) + CaptureAt(155, "inserted") +
                      // The kept picture dragged 300 pixels left, from x 560 to 260.
                      gamerun::Move(160, 600, 159) + gamerun::Press(161) + gamerun::Move(162, 300, 159) +
                      gamerun::Release(163) + Click(200, SOUND_HEADER_X, HEADER_Y) + SettleAt(203) +
                      Click(240, CHECK_BOX_X, CHECK_BOX_Y) + SettleAt(243) + Click(280, PLAYER_HEADER_X, HEADER_Y) +
                      SettleAt(283) + CaptureAt(315, "off") + CloseAt(320);
  ASSERT_EQ(RunGame(Driven(drive)), 0) << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();

  Frame on, typed, inserted, off;
  ASSERT_TRUE(on.Load(_home.File("on.ppm")));
  ASSERT_TRUE(typed.Load(_home.File("typed.ppm")));
  ASSERT_TRUE(inserted.Load(_home.File("inserted.ppm")));
  ASSERT_TRUE(off.Load(_home.File("off.ppm")));
  const std::vector<int> switchOn = {0x50, 0xA0, 0xF0};
  const std::vector<int> switchOff = {0x80, 0x80, 0x80};
  EXPECT_EQ(on.AtGame(380, 259), switchOn);
  EXPECT_EQ(off.AtGame(380, 259), switchOff);
  // The switch's new look borrowed the same picture, which stayed where it was dropped.
  EXPECT_NE(on.AtGame(610, 159), BODY);
  EXPECT_EQ(on.AtGame(310, 159), BODY);
  EXPECT_EQ(off.AtGame(610, 159), BODY);
  EXPECT_NE(off.AtGame(310, 159), BODY);

  // Nothing typed yet; then "Ann"; then "Anin", one letter wider, still centred on the field.
  const std::pair<int, int> empty = InkColumnsRightOf(on, 300);
  const std::pair<int, int> ann = InkColumnsRightOf(typed, 300);
  const std::pair<int, int> anin = InkColumnsRightOf(inserted, 300);
  EXPECT_EQ(empty, (std::pair<int, int>{430, 431})) << "only the caret, 2 wide, in the field's middle";
  EXPECT_NEAR(ann.first + ann.second, 2 * 430, 4);
  EXPECT_NEAR(anin.first + anin.second, 2 * 430, 4);
  EXPECT_GT(anin.second - anin.first, ann.second - ann.first + 4);
}

}  // namespace
