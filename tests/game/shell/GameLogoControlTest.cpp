// GameLogoControl: the sound and music dip of its construction, each bubble's rise on the recording device, the sway and the failures.
#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameLogoFixture.h"
#include "core/Math.h"
#include "support/FailureCapture.h"

namespace {

using logotest::GameLogoTest;
using logotest::LogoDrawn;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A bubble texture is 64 × 48, drawn as 2 × 2 quads; the logo stands at (100, 50).
constexpr int QUADS = 4;
// Must match the position that Build writes into the logo's element, because every expected world
// coordinate below is counted from it.
constexpr float LOGO_X = 100.0f;
constexpr float LOGO_Y = 50.0f;

// Where a bubble's layer at progress t lands: grown from half size about the bubble's centre
// (x, y), faded in, and risen from 200 × (cos(t − 1) − 1) below its place inside the growth.
void ExpectLayerAt(const LogoDrawn& drawn, float t, float x, float y) {
  // Progress 0 gives scale 0.5 and progress 1 gives full size; at t = 0.5 the layer is at 0.75.
  const float scale = (t + 1.0f) * 0.5f;
  EXPECT_NEAR(scale, drawn.scale, 1e-4f);
  // The device holds alpha as a whole byte, so a difference of up to 1 is allowed: t = 0.5 expects
  // 127.5, which no byte can equal.
  EXPECT_NEAR(255.0f * t, static_cast<float>(drawn.alpha), 1.0f);
  // 32 is half the texture's width. The left edge stands that far from the centre times the scale,
  // so the bubble grows about its centre and not about its corner.
  EXPECT_NEAR(LOGO_X + x - scale * 32.0f, drawn.worldX, 1e-3f);
  // The rise sits inside the scaled part, so it shrinks with the bubble. At t = 0 it is 200 ×
  // (0.5403 − 1) ≈ −91.9, which half size turns into about −46 pixels; at t = 1 it is 0 and only
  // the half height of 24 remains.
  EXPECT_NEAR(LOGO_Y + y + scale * (200.0f * (std::cos(t - 1.0f) - 1.0f) - 24.0f), drawn.worldY, 1e-3f);
}

// The progress of every bubble in one drawing of plain bubbles (back and front, 100 pixels apart),
// each layer checked against it.
std::vector<float> ProgressOf(const std::vector<LogoDrawn>& draws) {
  std::vector<float> progress;
  // A plain bubble makes eight draws, four quads for its back and then four for its front, so each
  // step of this loop lands on the next bubble's first quad.
  for (size_t first = 0; first < draws.size(); first += 2 * QUADS) {
    const size_t bubble = progress.size();
    // Turns the scale formula around: a scale of 0.75 gives 2 × 0.75 − 1 = 0.5. The first quad's
    // own scale check therefore holds by construction; its alpha and place, and the other seven
    // draws, are what test the value.
    const float t = 2.0f * draws[first].scale - 1.0f;
    for (size_t k = first; k < first + 2 * QUADS; ++k) {
      SCOPED_TRACE("bubble " + std::to_string(bubble) + ", draw " + std::to_string(k - first));
      // The checked at() comes before the plain index of the next line, so a list that is not a
      // multiple of eight draws long throws here instead of being read past its end.
      EXPECT_EQ(k < first + QUADS ? "back" : "front", draws.at(k).texture);
      ExpectLayerAt(draws[k], t, 100.0f * static_cast<float>(bubble), 0.0f);
    }
    progress.push_back(t);
  }
  return progress;
}

// The size assertion leaves only this helper, not the calling test, but it keeps the loop from
// indexing a shorter list.
void ExpectProgress(const std::vector<float>& expected, const std::vector<float>& actual) {
  ASSERT_EQ(expected.size(), actual.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(expected[i], actual[i], 1e-4f) << "bubble " << i;
  }
}

// The first argument is the handle of the fixture's sample, and −101 is the pan value with which
// BASS keeps the sample's own setting. The fixture clears the calls after loading, so the list
// holds only what the construction did.
TEST_F(GameLogoTest, ItsConstructionPlaysTheLogoSoundOnceWithTheSamplesOwnPan) {
  Build("delta=\"0.0\" showTime=\"2.0\"", PlainBubbles(1));
  EXPECT_THAT(_bass.Calls(), ElementsAre("BASS_SamplePlayEx(1, 0, -1, 75, -101, 0)"));
  Logo().Update(0.5f);
  Logo().Draw();
  EXPECT_EQ(1u, _bass.Calls().size()) << "nothing more is played";
}

TEST_F(GameLogoTest, ItsConstructionDipsTheMusicToFortyPerCentForThreeSecondsWhateverTheShowsLength) {
  // A fade of one second followed by an update of one second brings the track to its full 75, so
  // the dip starts from a settled level.
  Sound::soundSystem.FadeInTrack("theme", 1, true);
  Sound::soundSystem.Update(1);
  ASSERT_EQ(75, _bass.Channel(THEME)->volume);
  // The show is far longer than the dip, so an end after three seconds cannot come from the show's
  // length.
  Build("delta=\"0.0\" showTime=\"10.0\"", PlainBubbles(1));
  // Drops the call that played the logo sound; left in, it would make the first update look as if
  // it had set a volume.
  _bass.ClearCalls();
  std::vector<int> levels;  // after each 0.1 s update; -1 when none was set
  // The first update only starts the dip, so levels[i] belongs to i × 0.1 s into it. The 34 rounds
  // reach 3.3 s, a little past the end.
  for (int i = 0; i < 34; ++i) {
    Sound::soundSystem.Update(0.1f);
    // The recorder keeps the last volume it was given, so only an empty list of calls shows that
    // an update set none.
    levels.push_back(_bass.Calls().empty() ? -1 : _bass.Channel(THEME)->volume);
    _bass.ClearCalls();
  }
  EXPECT_EQ(-1, levels[0]) << "the first update starts the dip";
  for (int i = 1; i <= 4; ++i) {
    EXPECT_LT(levels[i], i == 1 ? 75 : levels[i - 1]) << "down over the first 0.5 s: " << i;
  }
  // Indices 5 and 15 are left out of the loops because they fall on the changes at 0.5 s and 1.5
  // s, where summed steps of 0.1 may land on either side.
  for (int i = 6; i <= 14; ++i) {
    EXPECT_EQ(30, levels[i]) << "75 × 0.4 until 1.5 s remain: " << i;
  }
  for (int i = 16; i <= 29; ++i) {
    EXPECT_GT(levels[i], levels[i - 1]) << "back up over the last 1.5 s: " << i;
  }
  // At 2.9 s a straight climb from 30 to 75 over 1.5 s would stand at 72, so 70 leaves room for
  // rounding.
  EXPECT_GE(levels[29], 70);
  // These are indices 31 to 33, that is 3.1 to 3.3 s; index 30 lies on the end itself and is not
  // checked.
  EXPECT_THAT(std::vector<int>(levels.end() - 3, levels.end()), ElementsAre(-1, -1, -1)) << "over after 3 s";
}

TEST_F(GameLogoTest, WithDeltaZeroEveryBubbleRisesTogetherOverTheWholeShow) {
  Build("delta=\"0.0\" showTime=\"2.0\"", PlainBubbles(3));
  // Before the first update the show is at its start: every bubble is invisible at half size.
  for (float p : {0.0f, 0.25f, 0.5f, 0.75f}) {
    // Each pass draws first and updates afterwards, so the first drawing is made before any
    // update. A step of 0.5 s out of 2 s adds 0.25, and the fourth one ends the show after the
    // loop's last drawing.
    SCOPED_TRACE("p = " + std::to_string(p));
    ExpectProgress({p, p, p}, ProgressOf(DrawOnce()));
    Logo().Update(0.5f);
  }
  EXPECT_EQ(GameLogoControl::SHOWN, Logo().GetState());
  ExpectProgress({1, 1, 1}, ProgressOf(DrawOnce()));
}

TEST_F(GameLogoTest, WithFiveBubblesAndDeltaOneHalfEachRisesHalfARiseAfterItsNeighbour) {
  // 1 + 5 × 0.5 = 3.5 rises of time, one second each: bubble i rises over p in [i ÷ 7, (2 + i) ÷ 7].
  Build("delta=\"0.5\" showTime=\"3.5\"", PlainBubbles(5));
  struct Row {
    float elapsed;
    std::vector<float> progress;
  };
  // With rises of one second and starts half a second apart, bubble i stands at elapsed − 0.5 × i,
  // held between 0 and 1. After 2 s bubble 3 is at 2 − 1.5 = 0.5 and bubble 4 at 0.
  const std::vector<Row> rows = {
      {0.0f, {0, 0, 0, 0, 0}},
      {0.5f, {0.5f, 0, 0, 0, 0}},
      {1.0f, {1, 0.5f, 0, 0, 0}},
      {2.0f, {1, 1, 1, 0.5f, 0}},  // p = 2 ÷ 3.5: bubble 4 starts
      {2.5f, {1, 1, 1, 1, 0.5f}},
      {3.0f, {1, 1, 1, 1, 1}},     // p = 3 ÷ 3.5: bubble 4 is in place
      {3.25f, {1, 1, 1, 1, 1}},
      {3.5f, {1, 1, 1, 1, 1}},     // shown
  };
  float elapsed = 0.0f;
  for (const Row& row : rows) {
    SCOPED_TRACE("after " + std::to_string(row.elapsed) + " s");
    // Update takes a step and not a point in time, so each row passes its difference from the row
    // before; the first row passes 0.
    Logo().Update(row.elapsed - elapsed);
    elapsed = row.elapsed;
    ExpectProgress(row.progress, ProgressOf(DrawOnce()));
  }
  EXPECT_EQ(GameLogoControl::SHOWN, Logo().GetState());
}

TEST_F(GameLogoTest, TheShowEndsInTheUpdateThatUsesUpItsTimeAndStaysShown) {
  Build("delta=\"0.2\" showTime=\"1.0\"", PlainBubbles(2));
  Logo().Update(0.75f);
  EXPECT_EQ(GameLogoControl::SHOWING, Logo().GetState());
  // 0.75 + 0.25 is exactly 1 in floating point, so the show's time is used up without a remainder,
  // and the state must change in this very update.
  Logo().Update(0.25f);
  EXPECT_EQ(GameLogoControl::SHOWN, Logo().GetState());
  Logo().Update(0.5f);
  EXPECT_EQ(GameLogoControl::SHOWN, Logo().GetState());
  ExpectProgress({1, 1}, ProgressOf(DrawOnce()));
}

TEST_F(GameLogoTest, ABubbleWithoutALetterDrawsItsBackThenItsFrontAndReadsNoLetterPlace) {
  // Parsed here instead of through Build, which expects every attribute to have been read; this
  // element is meant to keep two unread.
  ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(
      "<GameLogoControl><position x=\"100\" y=\"50\"/><options delta=\"0.0\" showTime=\"1.0\"/>"
      "<bubble x=\"0\" y=\"0\" radius=\"2.0\" bottom=\"back\" up=\"front\" letter=\"\" letterX=\"1\" letterY=\"2\"/>"
      "<bubble x=\"100\" y=\"0\" radius=\"2.0\" up=\"front\"/>"
      "<bubble x=\"200\" y=\"0\" radius=\"2.0\" bottom=\"back\"/>"
      "</GameLogoControl>");
  _logo = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), xe);
  std::vector<std::string> unread;
  // The walk uses the unmarked accessors, since one that marked what it passes would leave nothing
  // unread to find.
  for (WeakObjectSmartPointer<XmlAttribute> attribute = xe->GetFirstChildElement("bubble")->FirstAttributeUnmarked();
       attribute != NULL; attribute = attribute->NextAttributeUnmarked()) {
    if (!attribute->_isVisited) {
      unread.push_back(attribute->NameUnmarked().str());
    }
  }
  EXPECT_EQ(std::vector<std::string>({"letterX", "letterY"}), unread);
  xe->MarkAllVisited();
  Logo().Update(1.0f);
  std::vector<std::string> textures;
  for (const LogoDrawn& drawn : DrawOnce()) {
    EXPECT_TRUE(drawn.quad) << drawn.texture;
    textures.push_back(drawn.texture);
  }
  const std::string back = "back", front = "front";
  // The first bubble has both layers, the second only a front and the third only a back: 8 + 4 + 4
  // = 16 quads, and none for a letter.
  EXPECT_EQ(std::vector<std::string>({back, back, back, back, front, front, front, front,  //
                                      front, front, front, front,                          //
                                      back, back, back, back}),
            textures);
}

TEST_F(GameLogoTest, ALetterIsDrawnBetweenTheLayersCentredOnItsPlaceRockedAboutTheBubblesCentreAndBobbing) {
  Build("delta=\"0.0\" showTime=\"2.0\"",
        "<bubble x=\"30\" y=\"40\" radius=\"20.0\" bottom=\"back\" up=\"front\" letter=\"letter\" letterX=\"5\" "
        "letterY=\"-4\"/>");
  const GameLogoControl::Bubble& bubble = Logo().GetBubbles().at(0);
  // Half size (32, 24) + (5 − 20 ÷ 2, −4 − 30 ÷ 2).
  EXPECT_EQ(Point(27, 5), bubble._letterPosition);
  // Half of the show's 2 s puts the bubble at progress 0.5. The step is longer than a tenth of a
  // second, so the wobbles stay at their seeded phases.
  Logo().Update(1.0f);
  const std::vector<LogoDrawn> draws = DrawOnce();
  // Four back quads, the letter at index 4, then four front quads. The assertion protects the
  // indexing below.
  ASSERT_EQ(2u * QUADS + 1, draws.size());
  const LogoDrawn& letter = draws[QUADS];
  EXPECT_EQ("letter", letter.texture);
  EXPECT_FALSE(letter.quad);
  EXPECT_EQ("front", draws[QUADS + 1].texture);
  // The two parts of the wobble's offset serve different ends: its y moves the letter up and down,
  // while its x is used as the angle in degrees and leaves the letter's x alone.
  EXPECT_EQ(27.0f, letter.at.GetX());
  EXPECT_NEAR(5.0f + bubble._letterWobble.offset.GetY(), letter.at.GetY(), 1e-4f);
  ExpectLayerAt(draws[0], 0.5f, 30.0f, 40.0f);
  EXPECT_NEAR(0.5f, static_cast<float>(letter.alpha) / 255.0f, 0.01f);
  EXPECT_NEAR(bubble._letterWobble.offset.GetX(), letter.degrees, 1e-3f);
  // With a turn near zero the two centre checks below would pass whatever point the letter was
  // turned about.
  EXPECT_GT(std::fabs(letter.degrees), 0.1f) << "the seed gives a visible turn";
  // The bubble's centre stays where the unturned layers have it.
  const float a = letter.degrees / 57.29578f;
  const float s = letter.scale;
  // Both sides send the texture point (32, 24) through a world matrix, the left one scaled only
  // and the right one scaled and turned. They agree only if the turn leaves the bubble's centre in
  // place.
  EXPECT_NEAR(draws[0].worldX + s * 32.0f, letter.worldX + s * (32.0f * std::cos(a) - 24.0f * std::sin(a)), 1e-3f);
  EXPECT_NEAR(draws[0].worldY + s * 24.0f, letter.worldY + s * (32.0f * std::sin(a) + 24.0f * std::cos(a)), 1e-3f);
}

TEST_F(GameLogoTest, EveryWobbleHasTheRadiusAsItsAmplitudeAndFourCornersStartAlike) {
  Build("delta=\"0.0\" showTime=\"1.0\"", PlainBubbles(2));
  for (const GameLogoControl::Bubble& bubble : Logo().GetBubbles()) {
    // The other three corners are compared with this one by phase alone; amplitude and speeds are
    // checked only for it and for the letter's wobble.
    const Wobble& first = bubble._shapeWobbles[0][0];
    for (int i = 0; i < 2; ++i) {
      for (int j = 0; j < 2; ++j) {
        EXPECT_EQ(first.phase, bubble._shapeWobbles[i][j].phase);
      }
    }
    for (const Wobble* wobble : {&first, &bubble._letterWobble}) {
      // The radius of 2.0 is the upper bound and may be reached; the amplitude may fall short of
      // it by less than 0.0011.
      EXPECT_GT(wobble->amplitude, 2.0f - 0.0011f);
      EXPECT_LE(wobble->amplitude, 2.0f);
      EXPECT_FLOAT_EQ(Math::PI / 6, wobble->minSpeed);
      EXPECT_FLOAT_EQ(Math::PI / 2, wobble->maxSpeed);
    }
  }
}

TEST_F(GameLogoTest, OnlyTheLowerLeftFourCornersSwayTheLeftColumnAgainstTheOffsetTheMiddleWithIt) {
  Build("delta=\"0.0\" showTime=\"1.0\"", PlainBubbles(1));
  // Short enough for the wobbles to move, as a frame of more than 0.1 s would hold them still.
  Logo().Update(0.05f);
  const GameLogoControl::Bubble& bubble = Logo().GetBubbles().at(0);
  TextureMesh& mesh = *bubble._mesh.operator->();
  // Two quads each way have three vertices each way, so the mesh has nine points, of which the
  // wobbles move four.
  for (int i = 0; i <= 2; ++i) {
    for (int j = 0; j <= 2; ++j) {
      SCOPED_TRACE("vertex " + std::to_string(i) + ", " + std::to_string(j));
      FPoint expected = mesh.GetBasePoint(i, j);
      if (i < 2 && j < 2) {
        // The same offset is subtracted in column 0 and added in column 1: an offset of (1, 0)
        // moves the first to the left and the second to the right. Vertices with an index of 2
        // must stay at their base points.
        expected = expected + (i == 0 ? -1.0f : 1.0f) * bubble._shapeWobbles[i][j].offset;
      }
      EXPECT_NEAR(expected.GetX(), mesh.GetPoint(i, j).GetX(), 1e-4f);
      EXPECT_NEAR(expected.GetY(), mesh.GetPoint(i, j).GetY(), 1e-4f);
    }
  }
  // The drawn quads take the swayed corners: quad (0, 0) starts at corner (0, 0).
  const std::vector<LogoDrawn> draws = DrawOnce();
  EXPECT_EQ(mesh.GetPoint(0, 0), draws.at(0).at);
}

TEST_F(GameLogoTest, AFrameLongerThanATenthFreezesEveryWobbleWhileTheShowGoesOn) {
  Build("delta=\"0.0\" showTime=\"2.0\"", PlainBubbles(2));
  // Gathers five phases for each bubble, the four corners and the letter's wobble, which is there
  // even though these bubbles have no letter. Index k = 3 reads corner [1][1].
  auto phases = [this] {
    std::vector<float> all;
    for (const GameLogoControl::Bubble& bubble : Logo().GetBubbles()) {
      for (int k = 0; k < 4; ++k) {
        all.push_back(bubble._shapeWobbles[k / 2][k % 2].phase);
      }
      all.push_back(bubble._letterWobble.phase);
    }
    return all;
  };
  const std::vector<float> before = phases();
  Logo().Update(0.5f);
  EXPECT_EQ(before, phases());
  ExpectProgress({0.25f, 0.25f}, ProgressOf(DrawOnce()));
  // Exactly a tenth is not longer than a tenth, so this step is the largest that still moves the
  // wobbles. The show has now run 0.6 of its 2 s, hence the 0.3 below.
  Logo().Update(0.1f);
  const std::vector<float> after = phases();
  for (size_t k = 0; k < before.size(); ++k) {
    EXPECT_NE(before[k], after[k]) << "a step of 0.1 s moves wobble " << k;
  }
  ExpectProgress({0.3f, 0.3f}, ProgressOf(DrawOnce()));
}

TEST_F(GameLogoTest, BrokenLogosFailTheirChecks) {
  struct Row {
    std::string name;
    std::string options;
    std::string bubbles;
    std::string failure;
  };
  // The denormal length is above zero, so only a lower bound such as 0.001 turns it away; a plain
  // test for a positive value would let it through.
  const std::vector<Row> rows = {
      {"a bubble with neither back nor front", "delta=\"0.0\" showTime=\"1.0\"",
       "<bubble x=\"0\" y=\"0\" radius=\"2.0\" letter=\"letter\" letterX=\"0\" letterY=\"0\"/>",
       "Error: The attribute \"up\" of <bubble> is not given: it must be a texture's id when \"bottom\" gives none, "
       "as a bubble shows one of them"},
      {"a show of no length", "delta=\"0.0\" showTime=\"0.0\"", PlainBubbles(1),
       "Error: The attribute \"showTime\" of <options> is \"0.0\": it must be between 0.001 and 86400"},
      {"a denormal show", "delta=\"0.0\" showTime=\"1.401298e-045/0x00000001\"", PlainBubbles(1),
       "Error: The attribute \"showTime\" of <options> is \"1.401298e-045/0x00000001\": it must be between 0.001 and 86400"},
      {"the largest offset", "delta=\"3.402823e+038/0x7F7FFFFF\" showTime=\"1.0\"", PlainBubbles(2),
       "Error: The attribute \"delta\" of <options> is \"3.402823e+038/0x7F7FFFFF\": it must be between 0 and 100"},
      {"a negative offset", "delta=\"-0.5\" showTime=\"1.0\"", PlainBubbles(2),
       "Error: The attribute \"delta\" of <options> is \"-0.5\": it must be between 0 and 100"},
      {"the largest sway", "delta=\"0.0\" showTime=\"1.0\"", "<bubble x=\"0\" y=\"0\" radius=\"3.402823e+038/0x7F7FFFFF\" bottom=\"back\"/>",
       "Error: The attribute \"radius\" of <bubble> is \"3.402823e+038/0x7F7FFFFF\": it must be between 0 and 100000"},
      {"a place past the coordinates", "delta=\"0.0\" showTime=\"1.0\"",
       "<bubble x=\"2147483647\" y=\"0\" radius=\"2.0\" bottom=\"back\"/>",
       "Error: The attribute \"x\" of <bubble> is \"2147483647\": it must be between -100000 and 100000"},
      {"a letter past the coordinates", "delta=\"0.0\" showTime=\"1.0\"",
       "<bubble x=\"0\" y=\"0\" radius=\"2.0\" bottom=\"back\" letter=\"letter\" letterX=\"0\" letterY=\"-2147483648\"/>",
       "Error: The attribute \"letterY\" of <bubble> is \"-2147483648\": it must be between -100000 and 100000"},
      {"back and front of two sizes", "delta=\"0.0\" showTime=\"1.0\"",
       "<bubble x=\"0\" y=\"0\" radius=\"2.0\" bottom=\"back\" up=\"odd\"/>", "IsEqualToHW"},
      {"a missing radius", "delta=\"0.0\" showTime=\"1.0\"", "<bubble x=\"0\" y=\"0\" bottom=\"back\"/>",
       "Error: Required attribute \"radius\" of <bubble> not found"},
      {"a letter without its place", "delta=\"0.0\" showTime=\"1.0\"",
       "<bubble x=\"0\" y=\"0\" radius=\"2.0\" bottom=\"back\" letter=\"letter\" letterX=\"0\"/>",
       "Error: Required attribute \"letterY\" of <bubble> not found"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Construction, one update and one drawing all run inside the capture, so a row passes
    // whichever of these steps reports its failure.
    const testsupport::ReportedFailure failure = testsupport::CaptureFailure([&] {
      ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(
          "<GameLogoControl><position x=\"0\" y=\"0\"/><options " + row.options + "/>" + row.bubbles +
          "</GameLogoControl>");
      _logo = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), xe);
      _logo->Update(0.05f);
      _logo->Draw();
    });
    EXPECT_TRUE(failure.failed);
    EXPECT_THAT(failure.message, HasSubstr(row.failure));
    // Lets go of whatever the row built, so that the next row starts without a logo.
    _logo = ObjectSmartPointer<Control>();
  }
}

}  // namespace
