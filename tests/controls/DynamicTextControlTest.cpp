// DynamicTextControl: reading both modes, the pause, the limited step, the three phases, the curve mode and the turning block.
#include "controls/DynamicTextControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TextFontFixture.h"
#include "core/Math.h"
#include "gui/ControlFactory.h"
#include "gui/TemplateLib.h"
#include "support/FailureCapture.h"
#include "support/ParsedXml.h"

namespace {

// The tests share one control at a time: Build reads it from an element, Update moves its clock,
// and Drawn or Transforms draws it and reads the result back from the device calls recorded in
// _log.
class DynamicTextTest : public TextFontTest {
 protected:
  ~DynamicTextTest() noexcept override {}
  void TearDown() override {
    _control = ObjectSmartPointer<Control>();
    TextFontTest::TearDown();
  }

  // A text at (400, 300) in the font "boom" with the given lines, attributes and curves.
  DynamicTextControl& Build(const std::string& attributes, const std::string& lines = "<line>Hi</line>",
                            const std::string& curves = "") {
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(
        "<DynamicTextControl " + attributes + "><position x=\"400\" y=\"300\"/>" + curves +
        "<div fontName=\"boom\">" + lines + "</div></DynamicTextControl>");
    _control = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), xe);
    xe->CheckAllVisited();
    // The reference is good only while _control holds this object. A further Build in the same
    // test replaces the control, so a reference from an earlier call must not be used after it.
    return *_control.DynamicCast<DynamicTextControl>()._object;
  }

  // The alpha byte of the text drawn, -1 when nothing was drawn.
  int Drawn() {
    _log->Clear();
    _control->Draw();
    return DrawnAlpha();
  }

  // The world transforms multiplied in by one drawing, in order; printing adds its own after the block's.
  std::vector<std::vector<float>> Transforms() {
    _log->Clear();
    _control->Draw();
    std::vector<std::vector<float>> transforms;
    for (const platform::D3DCall& call : _log->calls) {
      if (call.name == "MultiplyTransform") {
        transforms.push_back(call.values);
      }
    }
    return transforms;
  }

  static int LineHeight() { return Render::device.GetFontHeight("boom"); }

  ObjectSmartPointer<Control> _control;
};

// Each phase is a flare, whose progress divides by its length: a millisecond to a day.
TEST_F(DynamicTextTest, PhasesOutsideAMillisecondToADayOrANegativePauseAreRefused) {
  // Each row breaks one rule and keeps the other attributes valid, so the message can be compared
  // whole. A phase starts at 0.001 because its length is a divisor, while a pause may be 0.
  const struct {
    const char* attributes;
    const char* failure;
  } rows[] = {
      {"start=\"0.0\" idle=\"1.0\" finish=\"1.0\"",
       "Error: The attribute \"start\" of <DynamicTextControl> is \"0.0\": it must be between 0.001 and 86400"},
      {"start=\"1.0\" idle=\"3.402823e+038/0x7F7FFFFF\" finish=\"1.0\"",
       "Error: The attribute \"idle\" of <DynamicTextControl> is \"3.402823e+038/0x7F7FFFFF\": it must be between "
       "0.001 and 86400"},
      {"pause=\"-1.0\" start=\"1.0\" idle=\"1.0\" finish=\"1.0\"",
       "Error: The attribute \"pause\" of <DynamicTextControl> is \"-1.0\": it must be between 0 and 86400"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(testsupport::CaptureFailure([&] { Build(row.attributes); }).Head(), row.failure) << row.attributes;
  }
}

TEST_F(DynamicTextTest, PhaseModeNeedsThreeTimesAndCurveModeOnlyTime) {
  const std::string alpha = "<alphaSpline><k value=\"0.0\"/><k value=\"1.0\"/></alphaSpline>";
  struct Case {
    const char* attributes;
    bool curve;
    bool fails;
  };
  // The alpha curve selects the mode and the times must match it: with the curve a lone time is
  // accepted and the three phases are refused, without it the reverse. Two phases out of three are
  // not enough.
  const Case cases[] = {
      {"start=\"1.0\" idle=\"1.0\" finish=\"1.0\"", false, false},
      {"time=\"1.0\"", false, true},
      {"start=\"1.0\" idle=\"1.0\"", false, true},
      {"time=\"1.0\"", true, false},
      {"start=\"1.0\" idle=\"1.0\" finish=\"1.0\"", true, true},
  };
  for (const Case& c : cases) {
    bool isCurveMode = false;
    testsupport::ReportedFailure failure = testsupport::CaptureFailure([&] {
      isCurveMode = Build(c.attributes, "<line>Hi</line>", c.curve ? alpha : "").IsCurveMode();
    });
    EXPECT_EQ(failure.failed, c.fails) << c.attributes << (c.curve ? " with a curve" : "");
    if (!c.fails) {
      EXPECT_EQ(isCurveMode, c.curve) << c.attributes;
    }
  }
}

TEST_F(DynamicTextTest, APauseOfTwoShowsTheFirstFrameOfTheStartPhaseForTwoSeconds) {
  DynamicTextControl& text = Build("pause=\"2.0\" start=\"1.0\" idle=\"1.0\" finish=\"1.0\"");
  // Thirty-two steps of 0.0625 make 2.0 with no rounding in binary, so the pause can be compared
  // with 0.0f exactly. An alpha of 0 rather than -1 shows that the text is drawn during the pause,
  // though transparent.
  for (int step = 0; step < 32; ++step) {
    EXPECT_EQ(Drawn(), 0) << step;
    text.Update(0.0625f);
  }
  EXPECT_EQ(text.GetPause(), 0.0f);
  EXPECT_EQ(Drawn(), 0);
  text.Update(0.0625f);
  // The first step after the pause counts for the phase: 0.0625 / 1.0 * 255 = 15.9, cut to 15.
  EXPECT_EQ(Drawn(), 15);
}

TEST_F(DynamicTextTest, ALargeStepAdvancesOnlyATenthOfASecond) {
  DynamicTextControl& text = Build("start=\"1.0\" idle=\"1.0\" finish=\"1.0\"");
  text.Update(0.5f);
  // Half a second counts as 0.1, giving 0.1 * 255 = 25.5; the next such step brings 0.2 and 51.
  EXPECT_NEAR(Drawn(), 25, 1);
  text.Update(0.5f);
  EXPECT_NEAR(Drawn(), 51, 1);
}

// The start fades in, the idle phase shows the text, the finish fades it out, then nothing shows.
// A phase that ends exactly on an update hands over on the next one.
TEST_F(DynamicTextTest, ThePhasesFollowOneAnotherOnePerUpdate) {
  DynamicTextControl& text = Build("start=\"0.125\" idle=\"0.0625\" finish=\"0.125\"");
  // Five steps cover 0.125 + 0.0625 + 0.125 = 0.3125 seconds, so the sixth drawing, made after the
  // fifth step, is the first without text. Halfway through the start or the finish the alpha is
  // 0.5 * 255 = 127.5, cut to 127.
  const int alphas[] = {0, 127, 255, 255, 127, -1, -1};
  for (int alpha : alphas) {
    EXPECT_EQ(Drawn(), alpha);
    text.Update(0.0625f);
  }
  // An inexact end: the update that ends the start phase does not advance the idle phase.
  DynamicTextControl& inexact = Build("start=\"0.15\" idle=\"0.15\" finish=\"0.15\"");
  inexact.Update(0.1f);
  inexact.Update(0.1f);
  EXPECT_EQ(Drawn(), 255);
  for (int step = 0; step < 2; ++step) {
    inexact.Update(0.1f);
    EXPECT_EQ(Drawn(), 255) << step;
  }
  // The fifth step is the first of the finish: 1 - 0.1 / 0.15 leaves a third, and 255 / 3 = 85.
  // Had the overshoot of each phase been carried over, 0.5 seconds would lie past the 0.45 of all
  // three and nothing would be drawn.
  inexact.Update(0.1f);
  EXPECT_NEAR(Drawn(), 85, 1);
}

TEST_F(DynamicTextTest, TheBlockHangsBelowThePositionAndTurnsAboutItsMiddle) {
  const std::string curves =
      "<showScaleSpline><k value=\"2.0\"/><k value=\"2.0\"/></showScaleSpline>"
      "<showAngleSpline><k value=\"90.0\"/><k value=\"90.0\"/></showAngleSpline>";
  struct Case {
    const char* lines;
    float halfTurnOffset;  // k * E / 2
  };
  // The offset is half the distance from the first line to the last, times the scale of 2: nothing
  // for one line, one line height for two lines, two line heights for three.
  const Case cases[] = {
      {"<line>One</line>", 0.0f},
      {"<line>One</line><line>Two</line>", 2.0f * LineHeight() / 2},
      {"<line>One</line><line>Two</line><line>Three</line>", 2.0f * 2 * LineHeight() / 2},
  };
  for (const Case& c : cases) {
    Build("start=\"1.0\" idle=\"1.0\" finish=\"1.0\"", c.lines, curves);
    const std::vector<std::vector<float>> t = Transforms();
    ASSERT_GE(t.size(), 6u) << c.lines;  // position, path, down, turn, up, scale
    EXPECT_EQ(t[0][12], 400) << c.lines;
    EXPECT_EQ(t[0][13], 300 - Math::round(1.5f * LineHeight())) << c.lines;
    // A transform multiplied in later acts on the vertices earlier. The text is scaled, raised by
    // the offset so that its middle lies on the origin, turned there and lowered again, hence the
    // opposite signs in entries 2 and 4.
    EXPECT_EQ(t[2][13], -c.halfTurnOffset) << c.lines;
    EXPECT_NEAR(t[3][0], 0.0f, 1e-5) << "a quarter turn";
    EXPECT_NEAR(t[3][1], 1.0f, 1e-5);
    EXPECT_EQ(t[4][13], c.halfTurnOffset) << c.lines;
    EXPECT_EQ(t[5][0], 2.0f) << c.lines;
  }
}

TEST_F(DynamicTextTest, CurveModeTakesItsAlphaClampedAndItsScaleFromTheCurves) {
  struct Case {
    const char* alpha;
    int drawn;
  };
  const Case cases[] = {{"2.0", 255}, {"0.5", 127}, {"-1.0", 0}};
  for (const Case& c : cases) {
    // The key is used twice because a curve needs at least two, and an equal pair keeps the alpha
    // constant. An alpha of -1.0 is held to 0, which still counts as drawn.
    const std::string key = std::string("<k value=\"") + c.alpha + "\"/>";
    DynamicTextControl& text =
        Build("time=\"1.0\"", "<line>Hi</line>",
              "<showScaleSpline><k value=\"3.0\"/><k value=\"3.0\"/></showScaleSpline><alphaSpline>" + key + key +
                  "</alphaSpline>");
    text.Update(0.1f);
    EXPECT_EQ(Drawn(), c.drawn) << c.alpha;
    const std::vector<std::vector<float>> t = Transforms();
    ASSERT_GE(t.size(), 2u);  // position, scale
    EXPECT_EQ(t[1][0], 3.0f);
  }
}

TEST_F(DynamicTextTest, LinesComeFromTheDivOrFromItsTemplate) {
  EXPECT_EQ(Build("time=\"1.0\"", "<line>A b</line><line>C</line>",
                  "<alphaSpline><k value=\"1.0\"/><k value=\"1.0\"/></alphaSpline>")
                .GetLines(),
            (std::vector<std::string>{"A b", "C"}));
  TemplateLib::AddTemplate("title", testsupport::ParseElement("<t><line>From</line><line>template</line></t>"));
  // Written out here because Build puts its own lines in the div and cannot name a template.
  ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(
      "<DynamicTextControl start=\"1.0\" idle=\"1.0\" finish=\"1.0\"><position x=\"0\" y=\"0\"/>"
      "<div fontName=\"boom\" resourceName=\"title\"/></DynamicTextControl>");
  _control = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), xe);
  EXPECT_EQ(_control.DynamicCast<DynamicTextControl>()->GetLines(), (std::vector<std::string>{"From", "template"}));
  // The template library outlives the test, so the entry is taken out by hand. The checks above
  // are EXPECTs, which let the run reach this line even when they fail.
  TemplateLib::RemoveTemplate("title");
}

TEST_F(DynamicTextTest, BadDataFailsItsChecks) {
  struct Case {
    const char* lines;
    const char* curves;
    const char* failure;
  };
  const Case cases[] = {
      {"", "",
       "Error: <div> holds no <line> (an element made in memory, read from no file)"},
      {"<line>Hi</line>", "<hideScaleSpline><k value=\"1.0\"/></hideScaleSpline>",
       "Error: <hideScaleSpline> holds 1 <key>, fewer than the 2 that a curve needs, one at each end"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(testsupport::CaptureFailure([&] { Build("start=\"1.0\" idle=\"1.0\" finish=\"1.0\"", c.lines, c.curves); })
                  .Head(),
              c.failure);
  }
}

}  // namespace
