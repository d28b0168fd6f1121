// Progress bars: the frame's window, the change and hint animations in flash periods, freezing, the marker line and stored values out of range.
#include <gtest/gtest.h>

#include <vector>

#include "ProgressBarFixture.h"
#include "controls/ProgressBarControl.h"
#include "support/FailureCapture.h"

namespace {

// Builds a progress bar from an XML element, drives it with a stored variable, messages and timed
// updates, and checks its states, levels and drawn pixels. Load stores the value and then builds
// the tree. SetValue or Send changes something under the living bar, Root().Update moves the
// animation on, and DrawAndRead has to run before pixels are looked at. The sample window is 100
// columns wide, so a value v ends at column 10 + 100 * v from the bar's left edge, and the
// expected columns below follow from that.
const int BAR_X = 100;
const int BAR_Y = 300;
// Row 8 crosses the frame's window, while row 2 still shows the frame at column 50.
const int MIDDLE_ROW = BAR_Y + 8;
// The element and the storage calls must use the same name, or the bar would not see the values
// the tests store.
const char* const EXPERIENCE_VARIABLE = "Experience";

// Attributes are kept as text so that a test can also write values the control must refuse. Speed
// is the change of a hint level per flash period and noHintDelay counts periods too, so 2.0 lasts
// 1 s at the default period.
struct Options {
  std::string frameId = "progress_frame", fillingId = "progress_fill";
  std::string period = "0.5", maxAlpha = "0.5";
  std::string speed = "0.5", noHintDelay = "2.0";
  std::string verticalLine;  // the whole element, or nothing
};

std::string BarElement(const Options& options = Options()) {
  return "<ProgressBarControl><position x=\"" + std::to_string(BAR_X) + "\" y=\"" + std::to_string(BAR_Y) +
         "\"/><messageReceiver name=\"bar\"/><textures backgroundId=\"progress_back\" fillingId=\"" +
         options.fillingId + "\" shadowId=\"progress_shadow\" maskId=\"progress_mask\" frameId=\"" + options.frameId +
         "\"/><variable name=\"" + EXPERIENCE_VARIABLE + "\" defaultValue=\"0.0\"/><flash color=\"#FFFFFF\" period=\"" +
         options.period + "\" maxAlpha=\"" + options.maxAlpha + "\"/><change speed=\"" + options.speed +
         "\" noHintDelay=\"" + options.noHintDelay + "\"/>" +
         options.verticalLine + "</ProgressBarControl>";
}

// The column where the value ends must not lie before startOffset, and the extension must have
// room for flashOffset plus the line's width.
std::string LineElement(int startOffset, int flashOffset) {
  return "<verticalLine textureId=\"progress_line\" startOffset=\"" + std::to_string(startOffset) +
         "\" flashOffset=\"" + std::to_string(flashOffset) + "\"/>";
}

// A quarter of the flash period of 0.5 s, and half of it.
const float QUARTER = 0.125f;
// Two of these updates make one period. Both steps are exact binary fractions, so adding them up
// brings no rounding into the checked times.
const float HALF = 0.25f;

class ProgressBarControlTest : public progresstest::ProgressFixture {
 protected:
  // Looked up anew on each call, because Load replaces the tree and a reference kept across it
  // would dangle.
  ProgressBarControl& Bar() { return ChildOf<ProgressBarControl>("floor"); }
  // A new tree; the old one goes first, so that the new bar can take its receiver name.
  void Load(float value, const Options& options = Options()) {
    Core::rootContainer = ObjectSmartPointer<ControlContainer>();
    // The value has to be stored before the bar is built: the bar then starts out showing it.
    // Stored afterwards, it would set off the change animation, which is what SetValue is for.
    PermanentStorage::SetLocalFloat(EXPERIENCE_VARIABLE, value);
    LoadOnFloor(BarElement(options));
  }
  static void SetValue(float value) { PermanentStorage::SetLocalFloat(EXPERIENCE_VARIABLE, value); }
  void DrawAndRead() {
    Root().Draw();
    ReadBack();
  }
  // The red of a pixel of the bar's middle row, x from the bar's left edge.
  int Red(int x) const { return static_cast<int>((At(BAR_X + x, MIDDLE_ROW) >> 16) & 0xFF); }
  // The whole colour, for columns that must match a sample exactly. Pulsing columns are checked
  // through Red against a threshold instead.
  D3DCOLOR Pixel(int x) const { return At(BAR_X + x, MIDDLE_ROW); }
  // The time is a fraction of the flash period and not seconds: an update of 0.25 s moves it by
  // 0.5.
  void ExpectState(int state, float time) {
    EXPECT_EQ(Bar().GetState(), state);
    EXPECT_FLOAT_EQ(Bar().GetTime(), time);
  }
};

TEST_F(ProgressBarControlTest, AWindowOfColumnsTenToOneHundredNineMapsValuesToColumnsAndFillsUpToThem) {
  Load(0.0f);
  EXPECT_EQ(Bar().GetMinTransparentX(), 10);
  EXPECT_EQ(Bar().GetMaxTransparentX(), 109);
  EXPECT_EQ(Bar().ValueToX(0.0f), 10);
  EXPECT_EQ(Bar().ValueToX(0.5f), 60);
  // The full value maps to 110, one past the last transparent column 109, so ValueToX gives an
  // exclusive end.
  EXPECT_EQ(Bar().ValueToX(1.0f), 110);
  struct Row {
    float value;
    int end;  // one past the last filled column
  };
  for (const Row& row : {Row{0.0f, 10}, Row{0.5f, 60}, Row{1.0f, 110}}) {
    Load(row.value);
    DrawAndRead();
    // The frame around the window, the fill up to the mask's edge column, the background after it.
    EXPECT_EQ(Pixel(9), samples::PROGRESS_FRAME_COLOR) << row.value;
    EXPECT_EQ(Pixel(110), samples::PROGRESS_FRAME_COLOR) << row.value;
    EXPECT_EQ(At(BAR_X + 50, BAR_Y + 2), samples::PROGRESS_FRAME_COLOR) << row.value;
    // An empty bar has no filled column, and its end of 10 would put the two checks before the end
    // on the frame.
    if (row.end > 10) {
      EXPECT_EQ(Pixel(10), samples::PROGRESS_FILL_COLOR) << row.value;
      // The mask colours the last filled column: at 0.5 the fill shows up to column 58, the mask
      // at 59 and the background from 60.
      EXPECT_EQ(Pixel(row.end - 2), samples::PROGRESS_FILL_COLOR) << row.value;
      EXPECT_EQ(Pixel(row.end - 1), samples::PROGRESS_MASK_COLOR) << row.value;
    }
    if (row.end < 110) {
      EXPECT_EQ(Pixel(row.end), samples::PROGRESS_BACK_COLOR) << row.value;
      EXPECT_EQ(Pixel(109), samples::PROGRESS_BACK_COLOR) << row.value;
    }
  }
}

TEST_F(ProgressBarControlTest, AChangeSlidesOverOnePeriodAndPulsesOverTwoASubPixelChangeOnlyOnce) {
  struct Row {
    float from, to;
    std::vector<int> states;  // after each of four half-period updates
  };
  const int STEADY = ProgressBarControl::STATE_STEADY, CHANGING = ProgressBarControl::STATE_CHANGING,
            CHANGED = ProgressBarControl::STATE_CHANGED;
  // The first row slides for two updates and pulses on for two more. In the second, 0.5 and 0.505
  // both fall in column 60 (60.5 is cut), so there is nothing to slide: the bar goes straight to
  // the pulse and is steady after one period.
  for (const Row& row : {Row{0.2f, 0.8f, {CHANGING, CHANGED, CHANGED, STEADY}},
                         Row{0.5f, 0.505f, {CHANGED, STEADY, STEADY, STEADY}}}) {
    Load(row.from);
    SetValue(row.to);
    for (size_t i = 0; i < row.states.size(); ++i) {
      Root().Update(HALF);
      EXPECT_EQ(Bar().GetState(), row.states[i]) << row.to << " " << i;
    }
    EXPECT_FLOAT_EQ(Bar().GetDisplayedValue(), row.to);
  }
}

TEST_F(ProgressBarControlTest, TheSlidingFillPulsesFromTheLeftEdgeAndTheBlendingIsPutBack) {
  Load(0.2f);
  SetValue(0.8f);
  Root().Update(HALF);
  ExpectState(ProgressBarControl::STATE_CHANGING, 0.5f);
  DrawAndRead();
  // Half way: the fill reaches 0.5 and all of it is lit by the white pulse at its peak of 0.5.
  EXPECT_GT(Red(10), 0x90);
  EXPECT_GT(Red(57), 0x90);
  // Half way from 0.2 to 0.8 is 0.5, which ends at column 60, so this is the first column left
  // unfilled.
  EXPECT_EQ(Pixel(60), samples::PROGRESS_BACK_COLOR);
  // Render states belong to the device and outlast the draw. If the pulse left its own blending
  // set, controls drawn after the bar would be blended with it.
  DWORD source = 0, destination = 0;
  Render::device._d3dDevice->GetRenderState(D3DRS_SRCBLEND, &source);
  Render::device._d3dDevice->GetRenderState(D3DRS_DESTBLEND, &destination);
  EXPECT_EQ(source, static_cast<DWORD>(D3DBLEND_SRCALPHA));
  EXPECT_EQ(destination, static_cast<DWORD>(D3DBLEND_INVSRCALPHA));
  // A step past the period's end goes on in the next state: pulsing at the new length.
  Root().Update(HALF + QUARTER);
  // 0.375 s is 0.75 of a period. Added to 0.5 it gives 1.25, so one period is used up by the slide
  // and the remaining 0.25 carries over.
  ExpectState(ProgressBarControl::STATE_CHANGED, 0.25f);
  // Brings the time from 0.25 to 0.5, the peak of the pulse, so that the red threshold holds
  // again. The fill now ends at 0.8, column 90.
  Root().Update(QUARTER);
  DrawAndRead();
  EXPECT_GT(Red(10), 0x90);
  EXPECT_GT(Red(88), 0x90);
  EXPECT_EQ(Pixel(89), samples::PROGRESS_MASK_COLOR);
  EXPECT_EQ(Pixel(90), samples::PROGRESS_BACK_COLOR);
}

TEST_F(ProgressBarControlTest, AHintAboveTheValueGrowsAPulsingExtensionAndAfterNoHintShrinksBackAfterTheDelay) {
  Load(0.3f);
  Send("bar", "hint value 0.6");
  Root().Update(HALF);
  ExpectState(ProgressBarControl::STATE_HINTING, 0.5f);
  // Half a period at speed 0.5 adds 0.25 to the value of 0.3. The extension therefore ends at
  // column 65.
  EXPECT_FLOAT_EQ(Bar().GetHintLevel(), 0.55f);
  DrawAndRead();
  // The part below the value keeps its plain colour during a hint; the pulse covers just the
  // extension from column 40.
  EXPECT_EQ(Pixel(38), samples::PROGRESS_FILL_COLOR);
  EXPECT_GT(Red(40), 0x90);
  EXPECT_GT(Red(63), 0x90);
  EXPECT_EQ(Pixel(64), samples::PROGRESS_MASK_COLOR);
  EXPECT_EQ(Pixel(65), samples::PROGRESS_BACK_COLOR);
  Root().Update(HALF);
  ExpectState(ProgressBarControl::STATE_HINTING, 0.0f);
  // Another 0.25 would lead to 0.8, but the level stops at the hint. The time has wrapped to 0
  // while the state stays the same.
  EXPECT_FLOAT_EQ(Bar().GetHintLevel(), 0.6f);

  // Two periods of delay, then 0.5 per period down to the value; steady at the end of that period.
  Send("bar", "no hint");
  // Four updates make up the two periods of delay, and the fourth already lowers the level by 0.25
  // to 0.35. The fifth would reach 0.1 and stops at the value of 0.3.
  std::vector<float> levels = {0.6f, 0.6f, 0.6f, 0.35f, 0.3f};
  for (float level : levels) {
    Root().Update(HALF);
    EXPECT_EQ(Bar().GetState(), ProgressBarControl::STATE_HINTING);
    EXPECT_FLOAT_EQ(Bar().GetHintLevel(), level);
  }
  // The level is back already, but the state changes only when the running period is complete,
  // which this sixth update does.
  Root().Update(HALF);
  EXPECT_EQ(Bar().GetState(), ProgressBarControl::STATE_STEADY);
}

TEST_F(ProgressBarControlTest, AHintInTheSamePixelColumnIsNeverShownAndOneBelowTheValueFails) {
  Load(0.3f);
  // 0.305 maps to 40.5 and is cut to column 40, where 0.3 ends as well, so the extension would
  // have no width.
  Send("bar", "hint value 0.305");
  Root().Update(HALF);
  Root().Update(HALF);
  EXPECT_EQ(Bar().GetState(), ProgressBarControl::STATE_STEADY);
  testsupport::ReportedFailure failure = testsupport::CaptureFailure([] { Send("bar", "hint value 0.2"); });
  EXPECT_EQ(failure.Head(), "Assertion failed: _newHintValue >= variableValue");
}

TEST_F(ProgressBarControlTest, FreezingShowsTheFreezeValueWithTheChangeAnimationAndStopsHints) {
  Load(0.3f);
  Send("bar", "freeze 0.9");
  EXPECT_FLOAT_EQ(Bar().GetCurrentValue(), 0.9f);
  Root().Update(HALF);
  EXPECT_EQ(Bar().GetState(), ProgressBarControl::STATE_CHANGING);
  // Frozen, a hint skips its check against the value and does not start.
  Send("bar", "hint value 0.1");
  Send("bar", "hint value 0.95");
  // The slide and the pulse need three more updates. The rest show that the bar stays steady,
  // although 0.95 would end five columns further right.
  for (int i = 0; i < 6; ++i) {
    Root().Update(HALF);
  }
  EXPECT_EQ(Bar().GetState(), ProgressBarControl::STATE_STEADY);
  EXPECT_FLOAT_EQ(Bar().GetDisplayedValue(), 0.9f);
  Send("bar", "unfreeze");
  // Withdraws the hint sent while frozen, so that what follows is the change back to the stored
  // value alone.
  Send("bar", "no hint");
  Root().Update(HALF);
  EXPECT_EQ(Bar().GetState(), ProgressBarControl::STATE_CHANGING);
  // This getter already names the target while the slide is on: half way from 0.9 to 0.3 the drawn
  // fill is still at 0.6.
  EXPECT_FLOAT_EQ(Bar().GetDisplayedValue(), 0.3f);

  struct Row {
    std::vector<const char*> messages;
    const char* failure;
  };
  // A freeze value of -1 means not frozen. Freezing twice, unfreezing an unfrozen bar and freezing
  // outside 0 to 1 each break a different assertion.
  for (const Row& row : {Row{{"freeze 0.5", "freeze 0.6"}, "Assertion failed: _freezeValue == -1"},
                         Row{{"unfreeze"}, "Assertion failed: _freezeValue >= 0.0f"},
                         Row{{"freeze 1.5"}, "Assertion failed: 0.0f <= _freezeValue && _freezeValue <= 1.0f"}}) {
    // Each row needs a new bar, since the messages of the row before may have left the old one
    // frozen.
    Load(0.3f);
    testsupport::ReportedFailure failure = testsupport::CaptureFailure([&row] {
      for (const char* message : row.messages) {
        Send("bar", message);
      }
    });
    EXPECT_EQ(failure.Head(), row.failure);
  }
}

TEST_F(ProgressBarControlTest, TheLineMarksTheValueOnlyWhereTheExtensionLeavesRoomForIt) {
  struct Row {
    int startOffset, flashOffset;
    bool drawn;
  };
  // The value ends at column 40 and the extension at 70; the line is 2 wide.
  for (const Row& row : {Row{0, 0, true}, Row{40, 28, true}, Row{0, 29, false}, Row{41, 0, false}}) {
    Options options;
    options.verticalLine = LineElement(row.startOffset, row.flashOffset);
    Load(0.3f, options);
    DrawAndRead();
    EXPECT_NE(Pixel(40), samples::PROGRESS_LINE_COLOR) << "steady " << row.flashOffset;
    Send("bar", "hint value 0.6");
    Root().Update(HALF);
    // The first update brings the level to 0.55 and the second to the full 0.6, column 70. It also
    // ends the period, so the pulse is at zero and column 42, next to the line, shows the plain
    // fill.
    Root().Update(HALF);
    DrawAndRead();
    EXPECT_EQ(Pixel(40) == samples::PROGRESS_LINE_COLOR, row.drawn) << row.startOffset << " " << row.flashOffset;
    EXPECT_EQ(Pixel(42), samples::PROGRESS_FILL_COLOR);
  }
}

TEST_F(ProgressBarControlTest, AStoredValueOutsideZeroToOneIsShownAsTheNearestEnd) {
  struct Row {
    float stored;
    D3DCOLOR lastColumn;
  };
  // 1.7 is shown like 1, with the mask's edge in the window's last column, and -0.5 like 0, with
  // background from the first column on.
  for (const Row& row : {Row{1.7f, samples::PROGRESS_MASK_COLOR}, Row{-0.5f, samples::PROGRESS_BACK_COLOR}}) {
    Load(row.stored);
    Root().Update(HALF);
    DrawAndRead();
    EXPECT_EQ(Pixel(109), row.lastColumn) << row.stored;
    EXPECT_EQ(Pixel(10), row.stored > 1.0f ? samples::PROGRESS_FILL_COLOR : samples::PROGRESS_BACK_COLOR);
  }
}

TEST_F(ProgressBarControlTest, AValueGrownPastTheHintLeavesTheBarSteady) {
  Load(0.3f);
  Send("bar", "hint value 0.6");
  Root().Update(HALF);
  Root().Update(HALF);
  // The value overtakes the hint of 0.6 with no "no hint" sent. The state has to end by itself,
  // and drawing after each update covers the steps in which the hint lies below the value.
  SetValue(0.8f);
  for (int i = 0; i < 8; ++i) {
    Root().Update(HALF);
    Root().Draw();
  }
  EXPECT_EQ(Bar().GetState(), ProgressBarControl::STATE_STEADY);
  EXPECT_FLOAT_EQ(Bar().GetDisplayedValue(), 0.8f);
}

TEST_F(ProgressBarControlTest, AFaultyElementDiesAtConstruction) {
  struct Row {
    Options options;
    const char* failure;
  };
  // Each row changes one attribute and keeps the defaults for the others, so the expected failure
  // can come from that attribute alone.
  std::vector<Row> rows(8);
  rows[0].options.frameId = "progress_back";
  rows[0].failure =
      "Error: The attribute \"frameId\" of <textures> is \"progress_back\": it must be a frame with a transparent "
      "window between opaque edges";
  rows[1].options.fillingId = "progress_mask";
  rows[1].failure =
      "Error: The attribute \"fillingId\" of <textures> is \"progress_mask\": it must be a texture of the size of "
      "\"backgroundId\"";
  rows[2].options.period = "0.0";
  rows[2].failure = "Error: The attribute \"period\" of <flash> is \"0\\.0\": it must be between 0\\.001 and 86400";
  rows[3].options.maxAlpha = "1.5";
  rows[3].failure = "Error: The attribute \"maxAlpha\" of <flash> is \"1\\.5\": it must be between 0 and 1";
  // Above zero but far below 0.001, so a check for a positive period alone would let it pass.
  rows[4].options.period = "1.401298e-045/0x00000001";
  rows[4].failure = "Error: The attribute \"period\" of <flash> is \"1\\.401298e-045/0x00000001\": it must be "
                    "between 0\\.001 and 86400";
  rows[5].options.speed = "-0.5";
  rows[5].failure = "Error: The attribute \"speed\" of <change> is \"-0\\.5\": it must be between 0 and 1000";
  rows[6].options.noHintDelay = "3.402823e+038/0x7F7FFFFF";
  rows[6].failure = "Error: The attribute \"noHintDelay\" of <change> is \"3\\.402823e\\+038/0x7F7FFFFF\": it must "
                    "be between 0 and 86400";
  // The offset fits an int, but adding a column to it would overflow, hence the much narrower
  // range.
  rows[7].options.verticalLine = LineElement(11, 2147483647);
  rows[7].failure = "Error: The attribute \"flashOffset\" of <verticalLine> is \"2147483647\": it must be between "
                    "-100000 and 100000";
  for (const Row& row : rows) {
    // The load runs in a child process, so its exit does not end the test run. The expected text
    // is a regular expression, which is why dots and the plus sign are escaped.
    EXPECT_EXIT(Load(0.5f, row.options), ::testing::ExitedWithCode(1), row.failure) << row.failure;
  }
}

}  // namespace
