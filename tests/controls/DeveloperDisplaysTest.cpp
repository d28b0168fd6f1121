// Developer displays: the frame count per second, the time-scale keys and the start-up bar's share of its texture.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TextFontFixture.h"
#include "TextureControlFixture.h"
#include "controls/FpsControl.h"
#include "controls/StartupProgressControl.h"
#include "controls/TimeScaleControl.h"
#include "gui/ControlFactory.h"
#include "storage/PermanentStorage.h"
#include "support/ParsedXml.h"

namespace {

// Covers three controls that report on the running program: an update counter, a switch for the
// speed of time and a bar that fills during start-up. The first two are built alone through the
// control factory and judged by their state, the global variables and the drawing log; the bar is
// loaded on a floor and measured in pixels. The names below are keys into PermanentStorage,
// through which tests and controls share their settings. Tests that depend on a stored value set
// it before building the control.
const char* const SHOW_FPS = "Show fps";
const char* const TIME_SCALE = "temp:Time scale";
const char* const TOTAL = "Number of UpdateLoadScreen calls";

std::string FpsElement(int x, int y) {
  return "<FpsControl><position x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/><variable name=\"" +
         SHOW_FPS + "\" defaultValue=\"true\"/><font name=\"boom\"/></FpsControl>";
}

// The scales are put in as written, so a test can pass a faulty list or an empty one.
std::string TimeScaleElement(const std::string& scales) {
  return "<TimeScaleControl><position x=\"700\" y=\"20\"/><font name=\"boom\"/><scales " + scales +
         "/></TimeScaleControl>";
}

// The order matters: the first factor is the normal 1, and the tests address the others by index,
// with the slower ones at 1 and 2 and the faster ones at 3 and 4.
const char* const FIVE_SCALES = "a=\"1.0\" b=\"0.5\" c=\"0.25\" d=\"2.0\" e=\"4.0\"";

class DeveloperDisplaysTest : public TextFontTest {
 protected:
  void TearDown() override {
    // Releases the controls while what TextFontTest set up still stands. Left to the fixture's
    // destructor, they would go only after its TearDown.
    _controls.clear();
    TextFontTest::TearDown();
  }

  // Creates the control through the factory with an empty parent pointer. The owning pointer stays
  // in _controls, so the returned reference lasts until TearDown, also when a later Build makes
  // the vector grow.
  template <class T>
  T& Build(const std::string& element) {
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(element);
    _controls.push_back(ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), xe));
    xe->CheckAllVisited();
    return *_controls.back().DynamicCast<T>().operator->();
  }

  // Sends a key down and tells whether some control marked it handled.
  static bool Press(Control& control, int key) {
    ObjectSmartPointer<KeyDownEvent> event(new KeyDownEvent(0, 0, false, key));
    // The key event goes in through MouseMove, passed as a MouseMoveEvent; the handled mark is
    // then read from the original event.
    control.MouseMove(WeakObjectSmartPointer<MouseMoveEvent>(event._object));
    return event->IsHandled();
  }

  std::vector<ObjectSmartPointer<Control>> _controls;
};

TEST_F(DeveloperDisplaysTest, AtSixtyUpdatesPerSecondTheCountReadsSixtyAfterTheFirstSecond) {
  FpsControl& fps = Build<FpsControl>(FpsElement(780, 580));
  EXPECT_EQ(fps.GetText(), "");
  // Steps of exactly 1/64 s add up without rounding; the closing update counts for the next second.
  const float dt = 1.0f / 64;
  for (int i = 0; i < 64; ++i) {
    fps.Update(dt);
  }
  // The 64th update completes the second, and the text is set before that update is counted. It
  // becomes the first of the next second, which therefore reads 64.
  EXPECT_EQ(fps.GetText(), "63");
  for (int second = 2; second <= 4; ++second) {
    for (int i = 0; i < 64; ++i) {
      fps.Update(dt);
    }
    EXPECT_EQ(fps.GetText(), "64") << second;
  }
  // At 60 per second the running sum of 1/60 rounds, but every whole second after the first reads 60.
  FpsControl& sixty = Build<FpsControl>(FpsElement(780, 580));
  std::vector<std::string> texts;
  for (int i = 0; i < 60 * 5; ++i) {
    const std::string before = sixty.GetText();
    sixty.Update(1.0f / 60);
    // Takes a sample at every change as well as at each 60th update, so a wrong value that appears
    // only briefly is caught too.
    if (sixty.GetText() != before || i % 60 == 59) {
      texts.push_back(sixty.GetText());
    }
  }
  ASSERT_GE(texts.size(), 5u);
  // Skips the first sample: it may be empty or one short, as the first second has no update
  // carried over into it.
  for (size_t i = 1; i < texts.size(); ++i) {
    EXPECT_EQ(texts[i], "60") << i;
  }
}

TEST_F(DeveloperDisplaysTest, ALongUpdateShowsTheCountSoFarAndKeepsTheRestOfTheSecond) {
  FpsControl& fps = Build<FpsControl>(FpsElement(780, 580));
  // The update completes a second before anything has been counted, so the text is 0. Of the 2.5
  // seconds both whole ones are dropped and 0.5 is kept.
  fps.Update(2.5f);
  EXPECT_EQ(fps.GetText(), "0");
  EXPECT_EQ(fps.GetThisSecondTime(), 0.5f);
  fps.Update(0.25f);
  fps.Update(0.25f);
  // The long update and the first quarter second make 2; the second quarter completes the second
  // and is left for the next count.
  EXPECT_EQ(fps.GetText(), "2");
  EXPECT_EQ(fps.GetThisSecondTime(), 0.0f);
  EXPECT_EXIT(fps.Update(0.0f), ::testing::ExitedWithCode(1), "dt > 0.0f");
}

TEST_F(DeveloperDisplaysTest, TheCountIsPrintedOnlyWhileItsSwitchIsOn) {
  FpsControl& fps = Build<FpsControl>(FpsElement(780, 580));
  // The fourth update completes the second with a count of 3. Without a completed second the text
  // would be empty and the drawing would prove nothing.
  for (int i = 0; i < 5; ++i) {
    fps.Update(0.25f);
  }
  ASSERT_EQ(fps.GetText(), "3");
  _log->Clear();
  fps.Draw();
  EXPECT_FALSE(LastQuad().empty());
  // Changed after the control was built, so the switch has to take effect on a living control.
  PermanentStorage::SetGlobalBool(SHOW_FPS, false);
  _log->Clear();
  fps.Draw();
  EXPECT_TRUE(LastQuad().empty());
}

TEST_F(DeveloperDisplaysTest, PauseStepsToSlowerFactorsAndScrollLockToFasterOnesThenBackToOne) {
  PermanentStorage::SetGlobalBool("dev", true);
  TimeScaleControl& control = Build<TimeScaleControl>(TimeScaleElement(FIVE_SCALES));
  struct Row {
    int key;
    int index;
    float scale;
  };
  // The rows run on one control, each starting from the index the last one left. Pause goes 1, 2
  // and back to 0, Scroll Lock 3, 4 and back to 0. The last two rows cross over: from the slower
  // 0.5, Scroll Lock goes straight to the first faster factor.
  const Row rows[] = {
      {TimeScaleControl::PAUSE_KEY, 1, 0.5f},       {TimeScaleControl::PAUSE_KEY, 2, 0.25f},
      {TimeScaleControl::PAUSE_KEY, 0, 1.0f},       {TimeScaleControl::SCROLL_LOCK_KEY, 3, 2.0f},
      {TimeScaleControl::SCROLL_LOCK_KEY, 4, 4.0f}, {TimeScaleControl::SCROLL_LOCK_KEY, 0, 1.0f},
      {TimeScaleControl::PAUSE_KEY, 1, 0.5f},       {TimeScaleControl::SCROLL_LOCK_KEY, 3, 2.0f},
  };
  for (const Row& row : rows) {
    EXPECT_TRUE(Press(control, row.key));
    EXPECT_EQ(control.GetIndex(), row.index);
    EXPECT_EQ(PermanentStorage::GetGlobalFloat(TIME_SCALE), row.scale) << row.index;
  }
  // A key that is neither of the two is left for others to handle.
  EXPECT_FALSE(Press(control, 27));
}

TEST_F(DeveloperDisplaysTest, WithoutTheDeveloperSwitchTheKeysPassUnhandled) {
  PermanentStorage::SetGlobalBool("dev", false);
  TimeScaleControl& control = Build<TimeScaleControl>(TimeScaleElement(FIVE_SCALES));
  EXPECT_FALSE(Press(control, TimeScaleControl::PAUSE_KEY));
  EXPECT_FALSE(Press(control, TimeScaleControl::SCROLL_LOCK_KEY));
  EXPECT_EQ(control.GetIndex(), 0);
  // The keys must not even create the variable, let alone change it.
  EXPECT_FALSE(PermanentStorage::IsGlobalNameDefined(TIME_SCALE));
}

TEST_F(DeveloperDisplaysTest, TheFactorIsPrintedAsWrittenOnlyAwayFromTheFirst) {
  PermanentStorage::SetGlobalBool("dev", true);
  TimeScaleControl& control = Build<TimeScaleControl>(TimeScaleElement(FIVE_SCALES));
  _log->Clear();
  control.Draw();
  EXPECT_TRUE(LastQuad().empty());
  Press(control, TimeScaleControl::PAUSE_KEY);
  // The log needs no second clearing, as the check above has just found no quad in it.
  control.Draw();
  EXPECT_FALSE(LastQuad().empty());
}

TEST_F(DeveloperDisplaysTest, BadFactorListsEndTheProcess) {
  struct Row {
    const char* scales;
    const char* failure;
  };
  // The first factor must be exactly 1, and the later ones must lie between 0.01 and 100, so zero
  // and negative factors are refused. An empty list has a message of its own.
  const Row rows[] = {
      {"a=\"0.5\" b=\"1.0\"", "Error: The attribute \"a\" of <scales> is \"0\\.5\": it must be 1 as the first scale"},
      {"a=\"1.0\" b=\"0.0\"", "Error: The attribute \"b\" of <scales> is \"0\\.0\": it must be between 0\\.01 and 100"},
      {"a=\"1.0\" b=\"-2.0\"", "Error: The attribute \"b\" of <scales> is \"-2\\.0\": it must be between 0\\.01 and 100"},
      {"a=\"1.0\" b=\"1.401298e-045/0x00000001\"",
       "Error: The attribute \"b\" of <scales> is \"1\\.401298e-045/0x00000001\": it must be between 0\\.01 and 100"},
      {"", "Error: <scales> has no scale: the first is 1, the time as it runs"},
  };
  for (const Row& row : rows) {
    EXPECT_EXIT(Build<TimeScaleControl>(TimeScaleElement(row.scales)), ::testing::ExitedWithCode(1), row.failure)
        << row.scales;
  }
}

// The bar over the 100 x 60 "test_picture" at (200, 100); its bottom row is opaque across.
class StartupProgressControlTest : public texturetest::TextureControlTest {
 protected:
  StartupProgressControl& Bar() { return ChildOf<StartupProgressControl>("floor"); }
  void LoadBar() { LoadOnFloor(texturetest::TextureElement("StartupProgressControl", "test_picture", 200, 100)); }
  // The number of inked columns along the picture's bottom row.
  int InkedWidth() {
    Redraw();
    int width = 0;
    // The limit of 120 lies beyond the picture's 100 columns, so a bar drawn too wide would show
    // as more than 100.
    while (width < 120 && At(200 + width, 100) != GREY) {
      ++width;
    }
    return width;
  }
};

TEST_F(StartupProgressControlTest, TheBarShowsTheShareOfUpdatesOfTheLastStartUpAndStopsFull) {
  PermanentStorage::SetGlobalInt(TOTAL, 200);
  LoadBar();
  EXPECT_EQ(InkedWidth(), 0);
  struct Row {
    int updates;  // in all so far
    int width;
  };
  // 100 × count / 200, truncated.
  const Row rows[] = {{1, 0}, {2, 1}, {50, 25}, {199, 99}, {200, 100}, {260, 100}};
  int done = 0;
  for (const Row& row : rows) {
    // The counter is kept across the rows, so the third row adds 48 updates to reach 50 in all.
    for (; done < row.updates; ++done) {
      Bar().Update(0.01f);
    }
    // The count stops at the stored total: after 260 updates it is still 200 and the bar stays at
    // full width.
    EXPECT_EQ(Bar().GetUpdateCount(), std::min(row.updates, 200));
    EXPECT_EQ(InkedWidth(), row.width) << row.updates;
  }
}

TEST_F(StartupProgressControlTest, AStoredTotalBelowOneCountsAsOne) {
  // Taken as it is, a total of 0 would be a division by zero and -5 a negative share. Taken as 1,
  // the first update fills the bar and the second changes nothing.
  for (int total : {0, -5}) {
    PermanentStorage::SetGlobalInt(TOTAL, total);
    LoadBar();
    EXPECT_EQ(InkedWidth(), 0) << total;
    Bar().Update(0.01f);
    Bar().Update(0.01f);
    EXPECT_EQ(Bar().GetUpdateCount(), 1) << total;
    EXPECT_EQ(InkedWidth(), 100) << total;
  }
}

TEST_F(StartupProgressControlTest, WithoutAStoredTotalOneUpdateFillsTheBar) {
  LoadBar();
  Bar().Update(0.01f);
  EXPECT_EQ(InkedWidth(), 100);
  // The variable reads 1 afterwards, although the test never set it.
  EXPECT_EQ(PermanentStorage::GetGlobalInt(TOTAL), 1);
}

}  // namespace
