// Sliders: the whole-pixel button place of the stored rate, jumping and dragging, the clipped front, and faulty data.
#include <gtest/gtest.h>

#include "SettingControlFixture.h"
#include "controls/SliderControl.h"
#include "support/FailureCapture.h"

namespace {

using texturetest::Probe;

const int SLIDER_X = 100;
const int SLIDER_Y = 300;
const char* const VOLUME_VARIABLE = "Music volume";

struct Limits {
  int minX = 10, maxX = 110, range = 8, defaultDragX = 8;
  std::string defaultValue = "0.5";
  std::string backNormalId = "slider_back", frontNormalId = "slider_front";
};

std::string SliderElement(const Limits& limits = Limits()) {
  return "<SliderControl><position x=\"" + std::to_string(SLIDER_X) + "\" y=\"" + std::to_string(SLIDER_Y) +
         "\"/><textures backNormalId=\"" + limits.backNormalId +
         "\" backActiveId=\"slider_back_active\" frontNormalId=\"" + limits.frontNormalId +
         "\" frontActiveId=\"slider_front_active\" buttonNormalId=\"slider_button\" "
         "buttonActiveId=\"slider_button_active\"/><button minX=\"" +
         std::to_string(limits.minX) + "\" maxX=\"" + std::to_string(limits.maxX) + "\" range=\"" +
         std::to_string(limits.range) + "\" defaultDragX=\"" + std::to_string(limits.defaultDragX) +
         "\"/><variable name=\"" + VOLUME_VARIABLE + "\" defaultValue=\"" + limits.defaultValue +
         "\"/></SliderControl>";
}

class SliderControlTest : public settingtest::SettingControlTest {
 protected:
  SliderControl& Slider() { return ChildOf<SliderControl>("floor"); }
  static float Stored() { return PermanentStorage::GetLocalFloat(VOLUME_VARIABLE); }
  // A screen point at x from the slider's left edge on the bar's middle row.
  static Point OnBar(int x) { return Point(SLIDER_X + x, SLIDER_Y + 8); }
};

TEST_F(SliderControlTest, AStoredRateBetweenPixelsShowsAtTheNearestButtonPlaceAndStaysUntilTheButtonMoves) {
  PermanentStorage::SetGlobalFloat(VOLUME_VARIABLE, 0.333f);
  LoadOnFloor(SliderElement());
  EXPECT_EQ(Slider().GetButtonX(), 43);
  // Drawn, hovered and pressed on the button without a move, the slider only shows the rate.
  Root().Draw();
  Root().MouseMove(SLIDER_X + 45, SLIDER_Y + 8);
  Root().MouseDown(SLIDER_X + 45, SLIDER_Y + 8);
  Root().MouseUp(SLIDER_X + 45, SLIDER_Y + 8);
  Root().Draw();
  EXPECT_EQ(Stored(), 0.333f);
  EXPECT_EQ(PermanentStorage::GetGlobalFloat(VOLUME_VARIABLE), 0.333f);
  // Back, front up to under the button, the button 4 pixels below and above the 16 high bar.
  ReadBack();
  EXPECT_EQ(At(SLIDER_X + 42, SLIDER_Y + 8), samples::SLIDER_FRONT_COLOR);
  EXPECT_EQ(At(SLIDER_X + 42, SLIDER_Y + 2), samples::SLIDER_BACK_COLOR);
  EXPECT_EQ(At(SLIDER_X + 43, SLIDER_Y - 4), samples::SLIDER_BUTTON_COLOR);
  EXPECT_EQ(At(SLIDER_X + 58, SLIDER_Y + 19), samples::SLIDER_BUTTON_COLOR);
  EXPECT_EQ(At(SLIDER_X + 59, SLIDER_Y + 8), samples::SLIDER_BACK_COLOR);
  EXPECT_EQ(At(SLIDER_X + 42, SLIDER_Y - 4), GREY);
  // Dragged a pixel away and back, the button stands at a place of its own: the place's rate is stored.
  Root().MouseDown(SLIDER_X + 45, SLIDER_Y + 8);
  Root().MouseMove(SLIDER_X + 46, SLIDER_Y + 8);
  EXPECT_EQ(Stored(), 0.34f);
  Root().MouseMove(SLIDER_X + 45, SLIDER_Y + 8);
  Root().MouseUp(SLIDER_X + 45, SLIDER_Y + 8);
  EXPECT_EQ(Stored(), 0.33f);
  EXPECT_EQ(PermanentStorage::GetGlobalFloat(VOLUME_VARIABLE), 0.33f);
}

TEST_F(SliderControlTest, TheFrontIsClippedAtTheRangeRightOfTheButtonsLeftEdge) {
  // At the left end the button stands at 10 and the front reaches x 17, all of it under the button
  // but for the 10 pixels left of it; with the button hidden by a rate of 1 the front fills the bar.
  PermanentStorage::SetGlobalFloat(VOLUME_VARIABLE, 0.0f);
  LoadOnFloor(SliderElement());
  Root().Draw();
  ReadBack();
  EXPECT_EQ(At(SLIDER_X + 9, SLIDER_Y + 8), samples::SLIDER_FRONT_COLOR);
  EXPECT_EQ(At(SLIDER_X + 10, SLIDER_Y + 8), samples::SLIDER_BUTTON_COLOR);
  EXPECT_EQ(At(SLIDER_X + 26, SLIDER_Y + 8), samples::SLIDER_BACK_COLOR);
  PermanentStorage::SetLocalFloat(VOLUME_VARIABLE, 1.0f);
  Root().Draw();
  ReadBack();
  EXPECT_EQ(At(SLIDER_X + 109, SLIDER_Y + 8), samples::SLIDER_FRONT_COLOR);
  EXPECT_EQ(At(SLIDER_X + 126, SLIDER_Y + 8), samples::SLIDER_BACK_COLOR);
}

TEST_F(SliderControlTest, APressOnTheBarMakesTheButtonJumpWithinItsLimitsAndTheDragKeepsTheGrabOffset) {
  LoadOnFloor(SliderElement());
  struct Row {
    int pressX;
    int buttonX;
  };
  // Far right of maxX + defaultDragX, inside the limits, far left of minX + defaultDragX.
  for (const Row& row : {Row{200, 110}, Row{50, 42}, Row{3, 10}}) {
    Root().MouseDown(OnBar(row.pressX).x, OnBar(row.pressX).y);
    EXPECT_TRUE(Slider().IsMouseCapturedByThis()) << row.pressX;
    EXPECT_EQ(Slider().GetButtonX(), row.buttonX) << row.pressX;
    Root().MouseMove(OnBar(row.pressX - 20).x, OnBar(row.pressX).y);
    EXPECT_EQ(Slider().GetButtonX(), std::max(row.buttonX - 20, 10)) << row.pressX;
    Root().MouseUp(OnBar(row.pressX - 20).x, OnBar(row.pressX).y);
  }
  EXPECT_EQ(Probe("floor")._presses, 0);
  EXPECT_EQ(Plays(), 0);
}

TEST_F(SliderControlTest, APressOnTheButtonKeepsItAndTheDragMovesItByTheMouseClampedAtBothEnds) {
  LoadOnFloor(SliderElement());
  // The rate 0.5 puts the button at 60; its top row lies above the bar.
  Point onButton(SLIDER_X + 65, SLIDER_Y + 18);
  Root().MouseDown(onButton.x, onButton.y);
  EXPECT_EQ(Slider().GetButtonX(), 60);
  Root().MouseMove(onButton.x + 20, onButton.y + 100);
  EXPECT_EQ(Slider().GetButtonX(), 80);
  EXPECT_EQ(Stored(), 0.7f);
  Root().MouseMove(onButton.x + 300, onButton.y);
  EXPECT_EQ(Slider().GetButtonX(), 110);
  Root().MouseMove(onButton.x - 300, onButton.y);
  EXPECT_EQ(Slider().GetButtonX(), 10);
  // Released outside: the capture goes, the value stays, the look returns to normal.
  Root().MouseMove(onButton.x - 30, onButton.y + 200);
  EXPECT_TRUE(Slider().IsActive());
  Root().MouseUp(onButton.x - 30, onButton.y + 200);
  EXPECT_FALSE(Root().IsMouseCaptured());
  EXPECT_FALSE(Slider().IsActive());
  EXPECT_EQ(Stored(), 0.2f) << "the grab point 5 pixels into the button at x 35";
}

TEST_F(SliderControlTest, AStoredRateOutsideZeroToOneIsTakenAsTheNearestEnd) {
  struct Row {
    float stored;
    int buttonX;
    float written;
  };
  for (const Row& row : {Row{1.5f, 110, 1.0f}, Row{-0.2f, 10, 0.0f}}) {
    PermanentStorage::SetLocalFloat(VOLUME_VARIABLE, row.stored);
    LoadOnFloor(SliderElement());
    testsupport::ReportedFailure failure = testsupport::CaptureFailure([&] {
      Root().MouseMove(OnBar(50).x, OnBar(50).y);
      Root().Draw();
    });
    EXPECT_FALSE(failure.failed) << row.stored << ": " << failure.Head();
    EXPECT_EQ(Slider().GetButtonX(), row.buttonX) << row.stored;
    EXPECT_EQ(Stored(), row.written) << row.stored;
    Click(OnBar(50).x, OnBar(50).y);
    EXPECT_EQ(Slider().GetButtonX(), 42) << row.stored;
  }
}

TEST_F(SliderControlTest, AFaultyElementDiesAtConstruction) {
  struct Row {
    Limits limits;
    const char* failure;
  };
  std::vector<Row> rows(9);
  rows[0].limits.maxX = 10;
  rows[0].failure = "Error: The attribute \"maxX\" of <button> is \"10\": it must be above \"minX\"";
  rows[1].limits.minX = 0;
  rows[1].limits.range = 0;
  rows[1].failure = "Error: The attribute \"range\" of <button> is \"0\": it must be between 1 and 15";
  rows[2].limits.range = samples::SLIDER_BUTTON_WIDTH;
  rows[2].failure = "Error: The attribute \"range\" of <button> is \"16\": it must be between 0 and 15";
  rows[3].limits.defaultDragX = -1;
  rows[3].failure = "Error: The attribute \"defaultDragX\" of <button> is \"-1\": it must be between 0 and 15";
  rows[4].limits.defaultValue = "1.5";
  rows[4].failure = "Error: The attribute \"defaultValue\" of <variable> is \"1\\.5\": it must be between 0 and 1";
  rows[5].limits.backNormalId = "slider_button";
  rows[5].failure =
      "Error: The attribute \"backActiveId\" of <textures> is \"slider_back_active\": it must be a texture of the size "
      "of \"backNormalId\"";
  // The front opaque where the back is not.
  rows[6].limits.backNormalId = "slider_front";
  rows[6].limits.frontNormalId = "slider_back";
  rows[6].failure =
      "Error: The attribute \"frontNormalId\" of <textures> is \"slider_back\": it must be opaque only where "
      "\"backNormalId\" is";
  // The button's limits are coordinates, whose difference cannot overflow.
  rows[7].limits.minX = -2147483647;
  rows[7].failure = "Error: The attribute \"minX\" of <button> is \"-2147483647\": it must be between -100000 and 100000";
  rows[8].limits.maxX = 2147483647;
  rows[8].failure = "Error: The attribute \"maxX\" of <button> is \"2147483647\": it must be between -100000 and 100000";
  for (const Row& row : rows) {
    EXPECT_EXIT(LoadOnFloor(SliderElement(row.limits)), ::testing::ExitedWithCode(1), row.failure) << row.failure;
  }
}

}  // namespace
