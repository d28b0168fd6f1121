// The level timer on the recording device: where its bar, marker and picture layers land and in which colour at chosen progress values, the shine pulse, and bad data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MatchThreeFixture.h"
#include "core/XmlElement.h"
#include "game/match3/GameTimeCounter.h"
#include "gui/ControlFactory.h"
#include "support/FailureCapture.h"
#include "support/ParsedXml.h"

namespace {

using match3test::Drawn;

// At (100, 50): the bar 24 × 210 at (8, 10); the marker 20 × 20 from (0, 300) red over (0, 160) green to
// (40, 0) blue; three ticks 20 pixels apart from (2, 5). The threshold is 0.25, so each of the marker's
// two segments takes 0.375 of the progress.
const char* const TIMER =
    "<GameTimeCounter hideProcess=\"0.25\" minScale=\"0.5\"><position x=\"100\" y=\"50\"/>"
    "<layer textureId=\"timer_bar\" progress=\"true\" y=\"10\" x=\"8\"/>"
    "<layer textureId=\"timer_marker\" canShine=\"true\"><point x=\"0\" y=\"300\" color=\"#FF0000\"/>"
    "<point x=\"0\" y=\"160\" color=\"#00FF00\"/><point x=\"40\" y=\"0\" color=\"#0000FF\"/></layer>"
    "<layer textureId=\"timer_tick\" count=\"3\" stepY=\"0\" stepX=\"20\" y=\"5\" x=\"2\"/>"
    "</GameTimeCounter>";

// Builds timers from XML through the control factory, draws them at chosen progress values on a
// recording device, and compares the quads replayed from its log with places, sizes and colours
// worked out by hand. A test sets the progress through DrawAt, which returns the quads of that one
// drawing in drawing order, so an index such as drawn[1] stands for a fixed layer of the element.
// Time enters only through Update, which moves the shine's phase and plays its sample. Build hands
// out a reference into _timer, which a later Build would make invalid.
class GameTimeCounterTest : public match3test::MatchThreeTest {
 protected:
  ~GameTimeCounterTest() noexcept override {}
  GameTimeCounter& Build(const std::string& element) {
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(element);
    _timer = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), xe);
    return *_timer.DynamicCast<GameTimeCounter>().operator->();
  }
  std::vector<Drawn> DrawAt(GameTimeCounter& timer, float progress) {
    timer.SetProgress(progress);
    // Clears what was recorded before, so that the replay holds this drawing alone and the counts
    // of quads are exact.
    _log->Clear();
    timer.Draw();
    return match3test::Replay(*_log);
  }
  void TearDown() override {
    // Released before the base class takes down the device and the resources that the timer was
    // built on.
    _timer = ObjectSmartPointer<Control>();
    MatchThreeTest::TearDown();
  }

  ObjectSmartPointer<Control> _timer;
};

// Takes the width and height instead of the right and top edges; y grows upwards, so the height is
// top minus bottom.
void ExpectQuad(const Drawn& quad, float left, float bottom, float width, float height, D3DCOLOR color,
                const std::string& what) {
  EXPECT_FLOAT_EQ(quad.left, left) << what;
  EXPECT_FLOAT_EQ(quad.bottom, bottom) << what;
  EXPECT_FLOAT_EQ(quad.right - quad.left, width) << what;
  EXPECT_FLOAT_EQ(quad.top - quad.bottom, height) << what;
  EXPECT_EQ(quad.color, color) << what;
}

TEST_F(GameTimeCounterTest, TheBarShortensAndTheMarkerTravelsAndChangesColourAsTheProgressFalls) {
  GameTimeCounter& timer = Build(TIMER);
  struct Row {
    const char* what;
    float progress;
    // The top is 60 + 7 + trunc(203 × part), where part is the share of the time above the
    // threshold still left. At 0.28 that is 0.03 / 0.75 = 0.04, so 203 × 0.04 = 8.12 gives 8 and
    // the edge is at 75.
    float clipTop;      // the bar: visible up to here
    D3DCOLOR barColor;  // its alpha shows the fade
    float markerLeft, markerBottom, markerSize;
    D3DCOLOR markerColor;
  };
  // The marker's t at 0.28 comes from (1 − 0.28 − 0.375) / 0.375 = 0.92. The way covered is
  // truncated and not the place: 147.2 becomes 147, so y is 160 − 147 = 13 and the bottom edge 63.
  // Out of time, the 20-pixel marker at (140, 50) has its centre at (150, 60), and at half size
  // its corner is (145, 55).
  const Row rows[] = {
      // Full time: the whole bar, the marker on its first point in its colour.
      {"full", 1.0f, 270.0f, 0xFFFFFFFF, 100.0f, 350.0f, 20.0f, 0xFFFF0000},
      // Exactly on the middle point.
      {"middle", 0.625f, 60.0f + 7 + 101, 0xFFFFFFFF, 100.0f, 210.0f, 20.0f, 0xFF00FF00},
      // Above the threshold on the last segment, t = 0.92: (36.8, 160 − 147.2) truncated; green 20, blue 234.
      {"above the threshold", 0.28f, 75.0f, 0xFFFFFFFF, 136.0f, 63.0f, 20.0f, 0xFF0014EA},
      // At the threshold: the last point at full size and alpha, the bar down to 7 pixels.
      {"at the threshold", 0.25f, 67.0f, 0xFFFFFFFF, 140.0f, 50.0f, 20.0f, 0xFF0000FF},
      // No time left: invisible, at half size about the marker's centre on the last point.
      {"out of time", 0.0f, 67.0f, 0x00FFFFFF, 145.0f, 55.0f, 10.0f, 0x000000FF},
  };
  for (const Row& row : rows) {
    std::vector<Drawn> drawn = DrawAt(timer, row.progress);
    ASSERT_EQ(drawn.size(), 5u) << row.what;  // bar, marker, three ticks
    // The quad keeps its full 210 pixels at every progress; the bar is shortened by the clip edge
    // alone.
    ExpectQuad(drawn[0], 108.0f, 60.0f, 24.0f, 210.0f, row.barColor, row.what);
    EXPECT_FLOAT_EQ(drawn[0].clipTop, row.clipTop) << row.what;
    ExpectQuad(drawn[1], row.markerLeft, row.markerBottom, row.markerSize, row.markerSize, row.markerColor, row.what);
    for (int i = 0; i < 3; ++i) {
      // The ticks have neither points nor the progress flag, so they stay in place, full size and
      // opaque even when the time is out.
      ExpectQuad(drawn[2 + i], 102.0f + 20.0f * i, 55.0f, 12.0f, 2.0f, 0xFFFFFFFF, row.what);
    }
  }
}

TEST_F(GameTimeCounterTest, AProgressJustAboveTheThresholdStaysOnTheLastSegment) {
  GameTimeCounter& timer = Build(TIMER);
  // (1 − 0.2500001) / 0.375 is a hair below 2, and rounding must not lead to a third segment, as
  // three points give only two. Ranges are checked instead of exact places because the result
  // hangs on that rounding.
  std::vector<Drawn> drawn = DrawAt(timer, 0.2500001f);
  ASSERT_EQ(drawn.size(), 5u);
  EXPECT_GE(drawn[1].left, 100.0f);
  EXPECT_LE(drawn[1].left, 140.0f);
  EXPECT_LE(drawn[1].bottom, 50.0f + 160.0f);
  EXPECT_EQ(drawn[1].color & 0xFFFF0000u, 0xFF000000u);  // between green and blue, no red
}

TEST_F(GameTimeCounterTest, ASecondCopyOfAMarkerLayerFollowsTheMovingMarkerByItsStep) {
  GameTimeCounter& timer = Build(
      "<GameTimeCounter hideProcess=\"0.5\" minScale=\"0.5\"><position x=\"0\" y=\"0\"/>"
      "<layer textureId=\"timer_marker\" count=\"2\" stepY=\"-30\" stepX=\"50\">"
      "<point x=\"10\" y=\"200\" color=\"#FFFFFF\"/><point x=\"10\" y=\"100\" color=\"#FFFFFF\"/></layer>"
      "</GameTimeCounter>");
  // With the threshold at 0.5, a progress of 0.75 is half of the way: y = 150 between 200 and 100.
  // The second copy adds the step (50, −30) to that, which gives (60, 120).
  std::vector<Drawn> drawn = DrawAt(timer, 0.75f);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_FLOAT_EQ(drawn[0].left, 10.0f);
  EXPECT_FLOAT_EQ(drawn[0].bottom, 150.0f);
  EXPECT_FLOAT_EQ(drawn[1].left, 60.0f);
  EXPECT_FLOAT_EQ(drawn[1].bottom, 120.0f);
}

TEST_F(GameTimeCounterTest, TheShineFollowsTheMarkerAdditivelyAndPulsesFromDark) {
  GameTimeCounter& timer = Build(TIMER);
  timer.SetShining(true);
  // No time has passed since the shine was switched on, so it is at the dark end of its pulse: its
  // three quads are drawn, but with alpha 0.
  std::vector<Drawn> dark = DrawAt(timer, 0.28f);
  ASSERT_EQ(dark.size(), 8u);  // bar, marker, three rows of the shine, three ticks
  EXPECT_EQ(dark[2].color >> 24, 0u);
  // A destination factor of one adds the shine to what is already there. The tick drawn after it
  // must have the usual blending again, or the rest of the frame would be added too.
  EXPECT_EQ(dark[2].destinationBlend, static_cast<DWORD>(D3DBLEND_ONE));
  EXPECT_EQ(dark[5].destinationBlend, static_cast<DWORD>(D3DBLEND_INVSRCALPHA));

  timer.Update(0.5f);  // a quarter of a period on: the brightest moment
  std::vector<Drawn> bright = DrawAt(timer, 0.28f);
  ASSERT_EQ(bright.size(), 8u);
  EXPECT_GE(bright[4].color >> 24, 254u);  // corner alphas scale by the current alpha, (a × 255) >> 8
  // The shine 40 × 60 at (−8, −10): its lowest rows stay, the upper ones follow the marker (y 13 − 29).
  EXPECT_FLOAT_EQ(bright[2].left, 92.0f);
  // The lowest row is 20 high, from 40 to 60, wherever the marker is. The upper edge would be at
  // 100 but has come down by 16 with the marker, to 84.
  EXPECT_FLOAT_EQ(bright[2].bottom, 40.0f);
  EXPECT_FLOAT_EQ(bright[2].top, 60.0f);
  EXPECT_FLOAT_EQ(bright[4].top, 50.0f - 10.0f + 60.0f - 16.0f);
}

TEST_F(GameTimeCounterTest, TheShinePlaysItsSampleOncePerPeriodOnlyWhileShining) {
  GameTimeCounter& timer = Build(TIMER);
  struct Row {
    bool shining;
    float dt;
    int plays;
    float phase;
  };
  // The rows run on one timer, so each starts at the phase the last one left, with a period of 1
  // second. 0.95 + 0.1 passes the end once, plays once and leaves 0.05; 0.05 + 2.5 = 2.55 passes
  // it twice and leaves 0.55. While not shining, even 3 seconds leave the phase at 0.75 and play
  // nothing.
  const Row rows[] = {
      {false, 3.0f, 0, 0.75f}, {true, 0.2f, 0, 0.95f}, {true, 0.1f, 1, 0.05f}, {true, 2.5f, 2, 0.55f},
  };
  for (const Row& row : rows) {
    timer.SetShining(row.shining);
    // Cleared after SetShining, so only samples started by this row's Update are counted.
    _bass.ClearCalls();
    timer.Update(row.dt);
    EXPECT_EQ(Plays(), row.plays) << row.dt;
    EXPECT_NEAR(timer.GetShinePhase(), row.phase, 1e-5f) << row.dt;
  }
  // Switching off puts the phase back from 0.55 to three quarters of the period, so the next shine
  // starts from dark again.
  timer.SetShining(false);
  EXPECT_FLOAT_EQ(timer.GetShinePhase(), 0.75f * timer.GetShinePeriod());
  EXPECT_FALSE(timer.IsShining());
}

TEST_F(GameTimeCounterTest, ItStartsAtProgressZeroWithTheLayersInDocumentOrder) {
  GameTimeCounter& timer = Build(TIMER);
  // Read before any SetProgress: a new timer counts as out of time until it is told otherwise.
  EXPECT_EQ(timer.GetProgress(), 0.0f);
  ASSERT_EQ(timer.GetLayers().size(), 3u);
  EXPECT_TRUE(timer.GetLayers()[0].progress);
  EXPECT_EQ(timer.GetLayers()[1].points.size(), 3u);
  EXPECT_TRUE(timer.GetLayers()[1].canShine);
  EXPECT_EQ(timer.GetLayers()[2].count, 3);
  // The timer has one bubble effect although the element doesn't mention any.
  EXPECT_EQ(timer.GetBubbles().GetEffects().size(), 1u);
}

TEST_F(GameTimeCounterTest, BadTimerDataIsReportedWhenTheTimerIsRead) {
  struct Row {
    const char* what;
    std::string element;
    std::string head;
  };
  const std::string marker = "<layer textureId=\"timer_marker\"><point x=\"0\" y=\"0\" color=\"#FFFFFF\"/></layer>";
  // Takes the attributes as text, so that a row can hold values in exactly the spelling that the
  // report must quote.
  const auto timer = [](const std::string& attributes, const std::string& layers) {
    return "<GameTimeCounter " + attributes + "><position x=\"0\" y=\"0\"/>" + layers + "</GameTimeCounter>";
  };
  const std::string threshold = "Error: The attribute \"hideProcess\" of <GameTimeCounter> is ";
  const std::string scale = "Error: The attribute \"minScale\" of <GameTimeCounter> is ";
  // The tag is left open on purpose; each row that uses it adds its own attributes and closes it.
  const std::string tick = "<layer textureId=\"timer_tick\" ";
  // The limits lie inside 0 and 1, so 0.9995 is refused too. At a threshold of 1 no progress would
  // be left above it for the bar and the marker to divide by: 1 − 1 = 0.
  const Row rows[] = {
      {"threshold 0", timer("hideProcess=\"0.0\" minScale=\"0.5\"", ""),
       threshold + "\"0.0\": it must be between 0.001 and 0.999"},
      {"threshold 1", timer("hideProcess=\"1.0\" minScale=\"0.5\"", ""),
       threshold + "\"1.0\": it must be between 0.001 and 0.999"},
      {"threshold 1.5", timer("hideProcess=\"1.5\" minScale=\"0.5\"", ""),
       threshold + "\"1.5\": it must be between 0.001 and 0.999"},
      {"a denormal threshold", timer("hideProcess=\"1.401298e-045/0x00000001\" minScale=\"0.5\"", ""),
       threshold + "\"1.401298e-045/0x00000001\": it must be between 0.001 and 0.999"},
      {"a threshold a hair below 1", timer("hideProcess=\"0.9995\" minScale=\"0.5\"", ""),
       threshold + "\"0.9995\": it must be between 0.001 and 0.999"},
      {"the largest scale", timer("hideProcess=\"0.5\" minScale=\"3.402823e+038/0x7F7FFFFF\"", ""),
       scale + "\"3.402823e+038/0x7F7FFFFF\": it must be between 0 and 100"},
      {"a negative scale", timer("hideProcess=\"0.5\" minScale=\"-1.0\"", ""),
       scale + "\"-1.0\": it must be between 0 and 100"},
      {"one point", timer("hideProcess=\"0.5\" minScale=\"0.5\"", marker),
       "Error: <layer> holds 1 <point>, fewer than the 2 that a marker travels between"},
      {"copies without end",
       timer("hideProcess=\"0.5\" minScale=\"0.5\"", tick + "count=\"2147483647\" stepY=\"0\" stepX=\"1\" y=\"0\" x=\"0\"/>"),
       "Error: The attribute \"count\" of <layer> is \"2147483647\": it must be between 0 and 1000"},
      {"a step past the coordinates",
       timer("hideProcess=\"0.5\" minScale=\"0.5\"", tick + "count=\"3\" stepY=\"0\" stepX=\"2147483647\" y=\"0\" x=\"0\"/>"),
       "Error: The attribute \"stepX\" of <layer> is \"2147483647\": it must be between -100000 and 100000"},
      {"a picture's place past the coordinates",
       timer("hideProcess=\"0.5\" minScale=\"0.5\"", tick + "y=\"-2147483648\" x=\"0\"/>"),
       "Error: The attribute \"y\" of <layer> is \"-2147483648\": it must be between -100000 and 100000"},
      {"a point past the coordinates",
       timer("hideProcess=\"0.5\" minScale=\"0.5\"",
             "<layer textureId=\"timer_marker\"><point x=\"2147483647\" y=\"0\" color=\"#FFFFFF\"/>"
             "<point x=\"0\" y=\"0\" color=\"#FFFFFF\"/></layer>"),
       "Error: The attribute \"x\" of <point> is \"2147483647\": it must be between -100000 and 100000"},
  };
  for (const Row& row : rows) {
    testsupport::ReportedFailure failure = testsupport::CaptureFailure([&] { Build(row.element); });
    EXPECT_EQ(failure.Head(), row.head) << row.what;
  }
}

TEST_F(GameTimeCounterTest, AProgressOutsideZeroToOneEndsTheProgram) {
  GameTimeCounter& timer = Build(TIMER);
  // One value just past either end of the range; 0 and 1 themselves are drawn in the tests above.
  for (float progress : {-0.01f, 1.01f}) {
    // The call runs in a child process, so the program's end there leaves this test and its timer
    // untouched. The exit code must be 1 and the text must appear in the child's error output.
    EXPECT_EXIT(timer.SetProgress(progress), ::testing::ExitedWithCode(1),
                "Assertion failed: 0.f <= progress && progress <= 1.f")
        << progress;
  }
}

}  // namespace
