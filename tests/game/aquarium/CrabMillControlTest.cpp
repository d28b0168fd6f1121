// The crab's frames over its flares and pauses, and the mill's frames over its turn, on the recording device.
#include <gtest/gtest.h>

#include "ElementChanges.h"
#include "SceneryFixture.h"
#include "game/aquarium/CrabControl.h"
#include "game/aquarium/MillControl.h"

namespace {

using scenerytest::Quad;
using scenerytest::SceneryTest;

// A crab at (10, 20) with its frames at (3, 4) inside: runs of 2 s between pauses of 1 s.
std::string CrabElement(const std::string& firstPlay) {
  return "<CrabControl><position x=\"10\" y=\"20\"/>"
         "<animation staticFonId=\"back\" animationId=\"crab\" time=\"2.0\" minPause=\"1.0\" maxPause=\"1.0\""
         " firstPlay=\"" +
         firstPlay + "\"/><animationPos x=\"3\" y=\"4\"/></CrabControl>";
}

class CrabControlTest : public SceneryTest {
 protected:
  // The frame drawn now, after checking that the background comes first at the control's place and
  // the frame at the crab's place.
  int DrawnFrame() {
    std::vector<Quad> quads = Drawn();
    EXPECT_EQ(quads.size(), 2u);
    if (quads.size() != 2u) {
      return -1;
    }
    EXPECT_EQ(quads[0].left, 10.0f);
    EXPECT_EQ(quads[0].bottom, 20.0f);
    EXPECT_EQ(quads[0].right - quads[0].left, 32.0f);
    EXPECT_EQ(quads[1].left, 13.0f);
    EXPECT_EQ(quads[1].bottom, 24.0f);
    return static_cast<int>(quads[1].right - quads[1].left) - 1;
  }

  struct Row {
    float time;  // seconds of updates in steps of 0.25 s
    int frame;
  };
  void ExpectFrames(const std::vector<Row>& rows, CrabControl& crab) {
    float time = 0.0f;
    for (const Row& row : rows) {
      while (time < row.time) {
        crab.Update(0.25f);
        time += 0.25f;
      }
      EXPECT_EQ(DrawnFrame(), row.frame) << row.time;
      EXPECT_EQ(crab.GetCurrentFrame(), row.frame) << row.time;
    }
  }
};

TEST_F(CrabControlTest, WithoutAFirstDelayTheCrabRunsItsFramesAtOnceAndRestsOnTheLastInThePause) {
  CrabControl& crab = Build<CrabControl>(CrabElement("0.0"));
  // Frame = integer part of the flare's progress × 4; a pause of 1 s (less at most 0.001 s) follows
  // each run, so the next run is under way at 3 s.
  ExpectFrames({{0.0f, 0}, {0.25f, 0}, {0.5f, 1}, {1.0f, 2}, {1.5f, 3}, {1.75f, 3}, {2.0f, 4}, {2.5f, 4},
                {2.75f, 4}, {3.0f, 0}, {3.25f, 0}, {4.25f, 2}, {5.0f, 4}},
               crab);
}

TEST_F(CrabControlTest, WithAFirstDelayTheCrabShowsItsLastFrameUntilTheFirstRun) {
  CrabControl& crab = Build<CrabControl>(CrabElement("1.5"));
  ExpectFrames({{0.0f, 4}, {1.0f, 4}, {1.5f, 0}, {2.5f, 2}, {3.5f, 4}, {4.25f, 4}, {4.5f, 0}}, crab);
}

// A run's time that the frame could not divide by, a pause below 0 or below the least one: told in words
// as the crab is built, as is a mill's turn of no time.
TEST_F(CrabControlTest, BrokenTimesAreToldInWords) {
  const auto crabWith = [](const std::string& what, const std::string& by) {
    return changetest::Changed(CrabElement("0.0"), what, by);
  };
  struct Case {
    std::string element;
    std::string told;
  };
  const Case cases[] = {
      {crabWith("time=\"2.0\"", "time=\"0.0\""),
       "The attribute \"time\" of <animation> is \"0.0\": it must be between 0.01 and 3600"},
      {crabWith("time=\"2.0\"", "time=\"1.401298e-045/0x00000001\""),
       "The attribute \"time\" of <animation> is \"1.401298e-045/0x00000001\": it must be between 0.01 and 3600"},
      {crabWith("minPause=\"1.0\"", "minPause=\"-1.0\""),
       "The attribute \"minPause\" of <animation> is \"-1.0\": it must be between 0 and 3600"},
      {crabWith("maxPause=\"1.0\"", "maxPause=\"-1.0\""),
       "The attribute \"maxPause\" of <animation> is \"-1.0\": it must be between \"minPause\" and 3600"},
      {crabWith("maxPause=\"1.0\"", "maxPause=\"0.5\""),
       "The attribute \"maxPause\" of <animation> is \"0.5\": it must be between \"minPause\" and 3600"},
      {crabWith("firstPlay=\"0.0\"", "firstPlay=\"-0.5\""),
       "The attribute \"firstPlay\" of <animation> is \"-0.5\": it must be between 0 and 3600"},
      {"<MillControl><position x=\"0\" y=\"0\"/><animation animationId=\"mill\" time=\"0.0\"/></MillControl>",
       "The attribute \"time\" of <animation> is \"0.0\": it must be between 0.01 and 3600"},
  };
  for (const Case& c : cases) {
    const testsupport::ReportedFailure failure = testsupport::CaptureFailure([&] {
      if (c.element.find("<MillControl>") == 0) {
        Build<MillControl>(c.element);
      } else {
        Build<CrabControl>(c.element);
      }
    });
    EXPECT_EQ(failure.Head(), "Error: " + c.told) << c.element;
  }
}

TEST_F(SceneryTest, AMillOfEightFramesInTwoSecondsShowsEachForAQuarterSecondAndWraps) {
  MillControl& mill = Build<MillControl>(
      "<MillControl><position x=\"40\" y=\"50\"/><animation animationId=\"mill\" time=\"2.0\"/></MillControl>");
  // Steps of 0.125 s add up exactly: frame 7 from 1.75 s until the turn wraps at 2 s.
  for (int step = 0; step <= 20; ++step) {
    std::vector<Quad> quads = Drawn();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].left, 40.0f);
    EXPECT_EQ(quads[0].bottom, 50.0f);
    const int expected = step / 2 % 8;
    EXPECT_EQ(static_cast<int>(quads[0].right - quads[0].left) - 1, expected) << step;
    EXPECT_EQ(mill.GetCurrentFrame(), expected) << step;
    mill.Update(0.125f);
  }
}

}  // namespace
