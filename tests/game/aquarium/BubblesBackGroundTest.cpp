// The bubble background on the recording device: full columns, the climb and release step, drawing, broken data.
#include <gtest/gtest.h>

#include <cmath>

#include "SceneryFixture.h"
#include "game/aquarium/BubblesBackGround.h"

namespace {

using scenerytest::Quad;
using scenerytest::SceneryTest;
using Bubble = BubblesBackGround::Bubble;

// The attribute texts of one element that passes all checks, so a test changes only the value it
// is about. They are strings because the broken-data test needs texts such as "-1" and
// "1.401298e-045/0x00000001" to reach the parser unchanged.
struct Settings {
  std::string width = "200";
  std::string height = "300";
  std::string minPause = "0.5";
  std::string maxPause = "1.0";
  std::string minSpeed = "40.0";
  std::string maxSpeed = "80.0";
  // No sway by default, so a bubble's centre is exactly its column.
  std::string amplitude = "0.0";
  std::string period = "10.0";
  std::string blendMode = "alpha";
  std::string emitters = "3";
  // Each range has min equal to max, which takes the chance out of the size: the first range is
  // the scale at the emitter, the last the scale at the top.
  std::string ranges = "<range min=\"1.0\" max=\"1.0\"/><range min=\"2.0\" max=\"2.0\"/>";
};

std::string BubblesElement(const Settings& s, int x = 0, int y = 0) {
  return "<BubblesBackGround><position x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
         "\"/><description textureId=\"bubble\" width=\"" + s.width + "\" height=\"" + s.height + "\" minPause=\"" +
         s.minPause + "\" maxPause=\"" + s.maxPause + "\" minSpeed=\"" + s.minSpeed + "\" maxSpeed=\"" + s.maxSpeed +
         "\" amplitude=\"" + s.amplitude + "\" period=\"" + s.period + "\" blendMode=\"" + s.blendMode +
         "\" emitters=\"" + s.emitters + "\"/><scale>" + s.ranges + "</scale></BubblesBackGround>";
}

// One bubble at a given climb and speed in place of a column's bubbles.
void Only(BubblesBackGround::Emitter& emitter, float climb, float speed, float pause) {
  // A copy of a real bubble keeps the scale curve it was built with, which this helper does not
  // set. The column must not be empty here, so call this straight after building.
  Bubble bubble = emitter.bubbles.front();
  bubble.climb = climb;
  bubble.speed = speed;
  emitter.bubbles = {bubble};
  // The pause is the time left until the next release. A value longer than the coming update keeps
  // that update from adding a bubble.
  emitter.pause = pause;
}

using BubblesTest = SceneryTest;

TEST_F(BubblesTest, EveryColumnStartsFullAndTheColumnsAreOutOfStep) {
  BubblesBackGround& bubbles = Build<BubblesBackGround>(BubblesElement(Settings()));
  ASSERT_EQ(bubbles._emitters.size(), 3u);
  for (const BubblesBackGround::Emitter& emitter : bubbles._emitters) {
    // Even at almost 80 pixels per second a bubble needs more than 3.75 s for the 300 pixels, and
    // releases are at most 1 s apart, so a full column has to hold several.
    ASSERT_GT(emitter.bubbles.size(), 2u);
    // The oldest bubble would pass the top before the next release; the newest has left the emitter.
    const Bubble& oldest = emitter.bubbles.front();
    // For example, a bubble at 280 with speed 50 and 0.5 s to the next release would reach 305. A
    // smaller sum would mean that the column starts with a gap at the top.
    EXPECT_GE(oldest.climb + emitter.pause * oldest.speed, 300.0f);
    EXPECT_GE(emitter.bubbles.back().climb, 0.0f);
    EXPECT_GT(emitter.pause, 0.0f);
    EXPECT_LE(emitter.pause, 1.0f);
    for (const Bubble& bubble : emitter.bubbles) {
      // The speed range is half open: a bubble may have exactly minSpeed but not maxSpeed.
      EXPECT_GE(bubble.speed, 40.0f);
      EXPECT_LT(bubble.speed, 80.0f);
    }
  }
  // Equal pauses would make neighbouring columns release together, and equal climbs would line
  // their newest bubbles up in a row.
  EXPECT_NE(bubbles._emitters[0].pause, bubbles._emitters[1].pause);
  EXPECT_NE(bubbles._emitters[0].bubbles.back().climb, bubbles._emitters[1].bubbles.back().climb);
}

// 0 is within the accepted range of emitters, so building, updating and drawing must all cope with
// an empty list.
TEST_F(BubblesTest, WithoutEmittersNothingIsDrawnOrUpdated) {
  Settings settings;
  settings.emitters = "0";
  BubblesBackGround& bubbles = Build<BubblesBackGround>(BubblesElement(settings));
  bubbles.Update(0.05f);
  EXPECT_TRUE(bubbles._emitters.empty());
  EXPECT_TRUE(Drawn().empty());
}

// Column i of n stands at width × i / (n - 1): five emitters over 200 pixels are 50 apart.
TEST_F(BubblesTest, TheOuterColumnsStandAtBothEndsAndTheOthersEvenlyBetween) {
  struct Row {
    std::string emitters;
    std::vector<float> columns;
  };
  // A single emitter stands at the left end rather than dividing by n - 1 = 0.
  const Row rows[] = {{"1", {0.0f}}, {"2", {0.0f, 200.0f}}, {"5", {0.0f, 50.0f, 100.0f, 150.0f, 200.0f}}};
  for (const Row& row : rows) {
    Settings settings;
    settings.emitters = row.emitters;
    BubblesBackGround& bubbles = Build<BubblesBackGround>(BubblesElement(settings, 30, 40));
    for (size_t i = 0; i < row.columns.size(); ++i) {
      // These columns are whole numbers that a float holds exactly, so they are compared exactly;
      // the drawn centres below get a tolerance for the arithmetic on the vertices.
      EXPECT_EQ(bubbles.ColumnX(static_cast<int>(i)), row.columns[i]) << row.emitters;
      // One bubble in each column makes quad i belong to column i. At climb 100 in a control at y
      // 40 its centre lies at 140.
      Only(bubbles._emitters[i], 100.0f, 50.0f, 1.0f);
    }
    // Without sway each bubble is centred on its column, its climb above the control.
    std::vector<Quad> quads = Drawn();
    ASSERT_EQ(quads.size(), row.columns.size());
    for (size_t i = 0; i < quads.size(); ++i) {
      EXPECT_NEAR(quads[i].CentreX(), 30.0f + row.columns[i], 1e-3f) << row.emitters;
      EXPECT_NEAR(quads[i].CentreY(), 140.0f, 1e-3f) << row.emitters;
    }
  }
}

// The sideways shift is amplitude × sin(climb / period), in radians: at climb 75 it is 6 ×
// sin(7.5), about 5.63 pixels. It depends on the climb and not on time, so a bubble can be set at
// any height and checked without an update.
TEST_F(BubblesTest, ABubbleSwaysOnASineOfItsClimbAndTakesItsSizeFromItsCurveOverTheHeight) {
  Settings settings;
  settings.emitters = "1";
  settings.amplitude = "6.0";
  BubblesBackGround& bubbles = Build<BubblesBackGround>(BubblesElement(settings));
  // Scale keys 1 and 2 (at most 0.001 less), so the scale grows from 1 at the emitter to 2 at the top.
  for (float climb : {0.0f, 75.0f, 150.0f, 300.0f}) {
    Only(bubbles._emitters[0], climb, 50.0f, 1.0f);
    // The curve is read at the share of the height already climbed, so 150 of 300 pixels gives
    // 0.5. The width check uses the value of the bubble's own curve, and the last check of the
    // loop then holds that curve to the range from 1 to 2.
    const float scale = bubbles._emitters[0].bubbles[0].scale.getGlobalFrame(climb / 300.0f);
    std::vector<Quad> quads = Drawn();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(quads[0].CentreX(), 6.0f * std::sin(climb / 10.0f), 1e-3f) << climb;
    EXPECT_NEAR(quads[0].CentreY(), climb, 1e-3f) << climb;
    EXPECT_NEAR(quads[0].Width(), 8.0f * scale, 1e-3f) << climb;
    // At both ends the scale is a key, so only the key's own 0.001 and some rounding are allowed.
    // In between the curve need not be a straight line and may differ from it by up to 0.1.
    EXPECT_NEAR(scale, 1.0f + climb / 300.0f, climb == 0.0f || climb == 300.0f ? 0.0011f : 0.1f) << climb;
  }
}

// A single range gives a constant curve. The quad is 8 pixels wide at scale 1, so scale 2 makes
// 16, and a key 0.001 lower makes 15.992; the limit of 0.009 leaves a little room for rounding.
TEST_F(BubblesTest, OneScaleRangeGivesEveryBubbleOneSizeAllTheWayUp) {
  Settings settings;
  settings.ranges = "<range min=\"2.0\" max=\"2.0\"/>";
  BubblesBackGround& bubbles = Build<BubblesBackGround>(BubblesElement(settings));
  // Drawing comes before each update, so the bubbles the column starts with are checked too. The
  // later rounds cover 1.9 s, longer than the longest pause of 1 s, so each column also shows
  // newly released ones.
  for (int step = 0; step < 20; ++step) {
    for (const Quad& quad : Drawn()) {
      EXPECT_GE(quad.Width(), 16.0f - 0.009f);
      EXPECT_LE(quad.Width(), 16.0f);
    }
    bubbles.Update(0.1f);
  }
}

TEST_F(BubblesTest, ABubbleThatReachesTheHeightExactlyStaysOneMoreUpdate) {
  Settings settings;
  settings.emitters = "1";
  BubblesBackGround& bubbles = Build<BubblesBackGround>(BubblesElement(settings));
  // 0.0625 s at 160 pixels per second is 10 pixels, exactly.
  Only(bubbles._emitters[0], 290.0f, 160.0f, 5.0f);
  // The climb becomes 290 + 10 = 300, which does not yet count as past the top. The 5 s pause
  // outlasts both updates, so no new bubble can hide the moment the column becomes empty.
  bubbles.Update(0.0625f);
  ASSERT_EQ(bubbles._emitters[0].bubbles.size(), 1u);
  EXPECT_EQ(bubbles._emitters[0].bubbles[0].climb, 300.0f);
  bubbles.Update(0.0625f);
  EXPECT_TRUE(bubbles._emitters[0].bubbles.empty());
}

// The step is cut to 0.1 s: at 50 pixels per second the bubble goes from 100 to 105, not to 125.
// However many intervals would fit into that step, each emitter releases a single bubble per
// update.
TEST_F(BubblesTest, ALongFrameMovesBubblesByATenthOfASecondAndReleasesOneBubblePerEmitter) {
  Settings settings;
  settings.minPause = "0.01";
  settings.maxPause = "0.02";
  BubblesBackGround& bubbles = Build<BubblesBackGround>(BubblesElement(settings));
  for (BubblesBackGround::Emitter& emitter : bubbles._emitters) {
    Only(emitter, 100.0f, 50.0f, 0.01f);
  }
  bubbles.Update(0.5f);
  for (const BubblesBackGround::Emitter& emitter : bubbles._emitters) {
    ASSERT_EQ(emitter.bubbles.size(), 2u);
    EXPECT_FLOAT_EQ(emitter.bubbles[0].climb, 105.0f);
    // The pause fell 0.09 s below 0 and one new interval of at most 0.02 s does not lift it above.
    EXPECT_LT(emitter.pause, 0.0f);
  }
  // The time still owed is carried over, so the pause is below 0 from the start and this update
  // releases again at once. No bubble comes near the height of 300, so the sizes count releases
  // alone.
  bubbles.Update(0.5f);
  for (const BubblesBackGround::Emitter& emitter : bubbles._emitters) {
    EXPECT_EQ(emitter.bubbles.size(), 3u);
  }
}

// The pause of 0.07 s runs out 0.03 s before the end of the step. A new bubble with speed 60
// therefore starts at 1.8 pixels and not at 0, which keeps the spacing independent of the frame
// rate.
TEST_F(BubblesTest, ABubbleReleasedAfterThePauseRanOutStartsAsFarUpAsItWouldHaveTravelled) {
  Settings settings;
  settings.emitters = "1";
  BubblesBackGround& bubbles = Build<BubblesBackGround>(BubblesElement(settings));
  Only(bubbles._emitters[0], 100.0f, 50.0f, 0.07f);
  bubbles.Update(0.1f);
  const std::vector<Bubble>& column = bubbles._emitters[0].bubbles;
  ASSERT_EQ(column.size(), 2u);
  EXPECT_NEAR(column[1].climb, 0.03f * column[1].speed, 1e-4f);
  // The next interval, 0.5 to 1.0 s, is shortened by the same 0.03 s, which leaves 0.47 to 0.97 s;
  // the extra 0.001 allows for rounding.
  EXPECT_GE(bubbles._emitters[0].pause, 0.5f - 0.03f - 0.001f);
  EXPECT_LE(bubbles._emitters[0].pause, 1.0f - 0.03f);
}

TEST_F(BubblesTest, AdditiveBubblesLeaveTheDeviceInOrdinaryAlphaBlending) {
  struct Row {
    std::string mode;
    std::string destination;  // during the drawing
  };
  // The two modes differ only in the destination blend. Ordinary blending also sets its states
  // itself and sets them again afterwards, so both modes make four calls.
  for (const Row& row : {Row{"add", "2"}, Row{"alpha", "6"}}) {
    Settings settings;
    settings.blendMode = row.mode;
    Build<BubblesBackGround>(BubblesElement(settings));
    ASSERT_FALSE(Drawn().empty());
    EXPECT_EQ(CallsOf("SetRenderState"),
              (std::vector<std::string>{"SetRenderState(D3DRS_SRCBLEND, 5)",
                                        "SetRenderState(D3DRS_DESTBLEND, " + row.destination + ")",
                                        "SetRenderState(D3DRS_SRCBLEND, 5)", "SetRenderState(D3DRS_DESTBLEND, 6)"}))
        << row.mode;
  }
}

TEST_F(BubblesTest, BrokenSettingsAreReportedAtConstruction) {
  struct Row {
    std::string what;
    // A plain function pointer takes only lambdas without captures, so a row can change nothing
    // but the settings it is handed.
    void (*change)(Settings&);
    std::string text;
  };
  // The messages quote the attribute as it is written. An upper limit is checked against its lower
  // one, so minSpeed 90 is reported at maxSpeed 80. In the row on column size, 10 pixels per
  // second take 30 s for the height and a release every 0.01 s would make 3000 bubbles; the lowest
  // speed allowed there is 300 / 1000 / 0.01 = 30.
  const Row rows[] = {
      {"blend mode", [](Settings& s) { s.blendMode = "multiply"; },
       "The attribute \"blendMode\" of <description> is \"multiply\": it must be \"alpha\" or \"add\""},
      {"negative emitters", [](Settings& s) { s.emitters = "-1"; },
       "The attribute \"emitters\" of <description> is \"-1\": it must be between 0 and 100"},
      {"too many emitters", [](Settings& s) { s.emitters = "2147483647"; },
       "The attribute \"emitters\" of <description> is \"2147483647\": it must be between 0 and 100"},
      {"zero pause", [](Settings& s) { s.minPause = "0.0"; },
       "The attribute \"minPause\" of <description> is \"0.0\": it must be between 0.01 and 3600"},
      {"denormal pause", [](Settings& s) { s.minPause = "1.401298e-045/0x00000001"; },
       "The attribute \"minPause\" of <description> is \"1.401298e-045/0x00000001\": it must be between 0.01 "
       "and 3600"},
      {"pause range upside down", [](Settings& s) { s.maxPause = "0.4"; },
       "The attribute \"maxPause\" of <description> is \"0.4\": it must be between \"minPause\" and 3600"},
      {"zero speed", [](Settings& s) { s.minSpeed = "0.0"; },
       "The attribute \"minSpeed\" of <description> is \"0.0\": it must be between 1 and 16384"},
      {"tiny speed", [](Settings& s) { s.minSpeed = "0.000001"; },
       "The attribute \"minSpeed\" of <description> is \"0.000001\": it must be between 1 and 16384"},
      {"largest speed", [](Settings& s) { s.minSpeed = "3.402823e+038/0x7F7FFFFF"; },
       "The attribute \"minSpeed\" of <description> is \"3.402823e+038/0x7F7FFFFF\": it must be between 1 and "
       "16384"},
      {"a column of more than 1000 bubbles", [](Settings& s) { s.minPause = "0.01"; s.minSpeed = "10.0"; },
       "The attribute \"minSpeed\" of <description> is \"10.0\": it must be at least \"height\" / 1000 / "
       "\"minPause\", so that a column holds at most 1000 bubbles"},
      {"negative speed", [](Settings& s) { s.maxSpeed = "-5.0"; },
       "The attribute \"maxSpeed\" of <description> is \"-5.0\": it must be between \"minSpeed\" and 16384"},
      {"speed range upside down", [](Settings& s) { s.minSpeed = "90.0"; },
       "The attribute \"maxSpeed\" of <description> is \"80.0\": it must be between \"minSpeed\" and 16384"},
      {"zero height", [](Settings& s) { s.height = "0"; },
       "The attribute \"height\" of <description> is \"0\": it must be between 1 and 16384"},
      {"largest width", [](Settings& s) { s.width = "2147483647"; },
       "The attribute \"width\" of <description> is \"2147483647\": it must be between -16384 and 16384"},
      {"largest amplitude", [](Settings& s) { s.amplitude = "3.402823e+038/0x7F7FFFFF"; },
       "The attribute \"amplitude\" of <description> is \"3.402823e+038/0x7F7FFFFF\": it must be between -16384 "
       "and 16384"},
      {"zero period", [](Settings& s) { s.period = "0.0"; },
       "The attribute \"period\" of <description> is \"0.0\": it must be between 1 and 16384"},
      {"denormal period", [](Settings& s) { s.period = "1.401298e-045/0x00000001"; },
       "The attribute \"period\" of <description> is \"1.401298e-045/0x00000001\": it must be between 1 and 16384"},
      {"largest scale", [](Settings& s) { s.ranges = "<range min=\"1.0\" max=\"3.402823e+038/0x7F7FFFFF\"/>"; },
       "The attribute \"max\" of <range> is \"3.402823e+038/0x7F7FFFFF\": it must be between \"min\" and 100"},
      {"scale range upside down", [](Settings& s) { s.ranges = "<range min=\"2.0\" max=\"1.0\"/>"; },
       "The attribute \"max\" of <range> is \"1.0\": it must be between \"min\" and 100"},
  };
  for (const Row& row : rows) {
    // Fresh settings for each row, so that no earlier row's broken value is reported instead.
    Settings settings;
    row.change(settings);
    // The capture turns the reported error into a result, so the loop goes on to the remaining
    // rows.
    testsupport::ReportedFailure failure =
        testsupport::CaptureFailure([this, &settings] { Build<BubblesBackGround>(BubblesElement(settings)); });
    EXPECT_TRUE(failure.failed) << row.what;
    EXPECT_EQ(failure.Head(), "Error: " + row.text) << row.what;
  }
}

}  // namespace
