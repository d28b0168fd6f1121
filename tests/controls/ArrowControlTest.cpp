// ArrowControl: the four placements around the point, the swing between half the amplitude and all of it, and the checks.
#include "controls/ArrowControl.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SamplePictures.h"
#include "graphics/ResourceManager.h"
#include "gui/ControlFactory.h"
#include "support/FailureCapture.h"
#include "support/ParsedXml.h"
#include "support/FontFolderFixture.h"

namespace {

// The sample "test_picture" is 100 x 60.
const float W = 100, H = 60;

// The scale is applied before the translation, so it works around the point the arrow points to.
// With x = -120, sx = 1.1 and tx = 300 the left edge lands at 300 - 132 = 168.
struct Drawing {
  float x, y;    // the picture's lower-left corner before scaling
  float sx, sy;  // the scale
  float tx, ty;  // the translation
};

// The picture in a resource list in the current folder, on the recording device.
class ArrowTest : public FontFolderFixture {
 protected:
  // Declared noexcept although the control's pointer may have a throwing destructor; TearDown
  // empties that pointer first.
  ~ArrowTest() noexcept override {}
  void SetUp() override {
    FontFolderFixture::SetUp();
    // The folder must exist before the sample pictures are written into it, and the pictures
    // before the resource list that names them is loaded.
    ASSERT_EQ(::mkdir(_folder.File("textures").c_str(), 0755), 0);
    std::string error;
    ASSERT_TRUE(samples::WriteSamplePictures(_folder.File("textures/"), error)) << error;
    _folder.Write("textures.xml",
                  "<Resources><Textures upload=\"always\" storage=\"memory-keeping\">"
                  "<texture id=\"arrow\" path=\"textures\\test_picture.png\"/></Textures></Resources>");
    Core::resourceManager.LoadFromFile("textures.xml");
  }
  void TearDown() override {
    // The control goes first, while the picture it draws and the recording device still exist.
    _control = ObjectSmartPointer<Control>();
    Core::resourceManager.Clear();
    FontFolderFixture::TearDown();
  }

  // The position 300,200 comes back as the translation in Draw. Each call replaces _control, so a
  // reference from an earlier call must not be used afterwards.
  ArrowControl& Build(const std::string& parameters) {
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(
        "<ArrowControl><position x=\"300\" y=\"200\"/><texture textureId=\"arrow\"/><parameters " + parameters +
        "/></ArrowControl>");
    _control = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), xe);
    xe->CheckAllVisited();
    return *_control.DynamicCast<ArrowControl>()._object;
  }

  // The two world transforms the arrow multiplies in (the translation, then the scale) and the
  // picture's corner as it is drawn.
  Drawing Draw() {
    // Cleared so that the transforms and the quad found below come from this one draw.
    _log->Clear();
    _control->Draw();
    std::vector<const platform::D3DCall*> transforms;
    for (const platform::D3DCall& call : _log->calls) {
      if (call.name == "MultiplyTransform" && call.args.at(0) == D3DTS_WORLD) {
        transforms.push_back(&call);
      }
    }
    std::vector<DeviceVertex> quad = LastQuad();
    EXPECT_EQ(transforms.size(), 2u);
    EXPECT_EQ(quad.size(), 4u);
    // The expectations above do not stop the function, so this keeps the indexing below within
    // bounds. The zeros returned then make the caller's comparisons fail too.
    if (transforms.size() != 2 || quad.size() != 4) {
      return Drawing{};
    }
    const std::vector<float>& t = transforms[0]->values;
    const std::vector<float>& m = transforms[1]->values;
    // The matrices are stored row by row with the translation in the last row: elements 12 and 13
    // are x and y, while 0 and 5 are the scales.
    return Drawing{quad[0].x, quad[0].y, m[0], m[5], t[12], t[13]};
  }

  ObjectSmartPointer<Control> _control;
};

// With kx positive the picture stands left of the point: x = -100 - 20 = -120, so its right edge
// is 20 away, and y = -30 centres it. With kx negative it starts at 20. With ky positive it lies
// below, at -60 - 20 = -80, and the stretched axis changes to y.
TEST_F(ArrowTest, TheSignOfKxOrKyChoosesTheSideAndOnlyTheSignCounts) {
  struct Case {
    const char* axis;
    Drawing expected;  // at the start: the gap is the whole amplitude, s = 1.1
  };
  const Case cases[] = {
      {"kx=\"5.0\" ky=\"0.0\"", {-W - 20, -H / 2, 1.1f, 0.9f, 300, 200}},
      {"kx=\"1.0\" ky=\"0.0\"", {-W - 20, -H / 2, 1.1f, 0.9f, 300, 200}},
      {"kx=\"-0.5\" ky=\"0.0\"", {20, -H / 2, 1.1f, 0.9f, 300, 200}},
      {"kx=\"0.0\" ky=\"2.0\"", {-W / 2, -H - 20, 0.9f, 1.1f, 300, 200}},
      {"kx=\"0.0\" ky=\"-2.0\"", {-W / 2, 20, 0.9f, 1.1f, 300, 200}},
  };
  for (const Case& c : cases) {
    Build(std::string("amplitude=\"20.0\" period=\"2.0\" ") + c.axis);
    const Drawing d = Draw();
    EXPECT_FLOAT_EQ(d.x, c.expected.x) << c.axis;
    EXPECT_FLOAT_EQ(d.y, c.expected.y) << c.axis;
    EXPECT_NEAR(d.sx, c.expected.sx, 1e-5) << c.axis;
    EXPECT_NEAR(d.sy, c.expected.sy, 1e-5) << c.axis;
    EXPECT_EQ(d.tx, c.expected.tx) << c.axis;
    EXPECT_EQ(d.ty, c.expected.ty) << c.axis;
  }
}

// Eight steps of 0.125 s make up the period of 1 s. The whole text of every device call is
// compared, so a factor of kx hidden in any argument would show.
TEST_F(ArrowTest, KxFiveAndOneDrawAlikeThroughAWholeSwing) {
  std::vector<std::string> calls[2];
  const char* axes[2] = {"kx=\"5.0\" ky=\"0.0\"", "kx=\"1.0\" ky=\"0.0\""};
  for (int i = 0; i < 2; ++i) {
    ArrowControl& arrow = Build(std::string("amplitude=\"20.0\" period=\"1.0\" ") + axes[i]);
    // Draws before it updates, so the starting position is compared as well.
    for (int step = 0; step < 8; ++step) {
      _log->Clear();
      arrow.Draw();
      for (const platform::D3DCall& call : _log->calls) {
        calls[i].push_back(call.ToString());
      }
      arrow.Update(0.125f);
    }
  }
  EXPECT_EQ(calls[0], calls[1]);
}

// 64 steps of 1/32 s are 2 s, one whole period. The left edge moves between -120 and -110, which
// is a gap of 20 to 10 pixels.
TEST_F(ArrowTest, WithAmplitudeTwentyThePictureSwingsBetweenTenAndTwentyPixelsFromThePoint) {
  ArrowControl& arrow = Build("amplitude=\"20.0\" period=\"2.0\" kx=\"1.0\" ky=\"0.0\"");
  // Both start outside the possible range, so the first drawing replaces them.
  float nearest = -1000, farthest = 0;
  for (int step = 0; step < 64; ++step) {
    const Drawing d = Draw();
    EXPECT_GE(d.x, -W - 20 - 1e-4) << step;
    EXPECT_LE(d.x, -W - 10 + 1e-4) << step;
    EXPECT_NEAR(d.sx + d.sy, 2.0f, 1e-5) << "it stretches across while it shrinks along";
    nearest = std::max(nearest, d.x);
    farthest = std::min(farthest, d.x);
    arrow.Update(1.0f / 32);
  }
  // The bounds inside the loop would also hold for an arrow that stood still; these two show that
  // both ends of the swing are reached.
  EXPECT_NEAR(nearest, -W - 10, 1e-3);
  EXPECT_NEAR(farthest, -W - 20, 1e-3);
  EXPECT_NEAR(arrow.GetPhase(), 0.5f, 1e-5) << "a whole period later";
}

// The amplitude and the period are checked against ranges, so the largest float and the smallest
// positive one are refused as well as 0. Exactly one of kx and ky must be non-zero: both zero
// gives no side, and both set would give two.
TEST_F(ArrowTest, ConstructionAndUpdateChecks) {
  struct Case {
    const char* parameters;
    const char* failure;
  };
  const Case cases[] = {
      {"amplitude=\"0.0\" period=\"1.0\" kx=\"1.0\" ky=\"0.0\"",
       "Error: The attribute \"amplitude\" of <parameters> is \"0.0\": it must be between 1 and 100000"},
      {"amplitude=\"3.402823e+038/0x7F7FFFFF\" period=\"1.0\" kx=\"1.0\" ky=\"0.0\"",
       "Error: The attribute \"amplitude\" of <parameters> is \"3.402823e+038/0x7F7FFFFF\": it must be between 1 and "
       "100000"},
      {"amplitude=\"5.0\" period=\"0.0\" kx=\"1.0\" ky=\"0.0\"",
       "Error: The attribute \"period\" of <parameters> is \"0.0\": it must be between 0.001 and 86400"},
      {"amplitude=\"5.0\" period=\"1.401298e-045/0x00000001\" kx=\"1.0\" ky=\"0.0\"",
       "Error: The attribute \"period\" of <parameters> is \"1.401298e-045/0x00000001\": it must be between 0.001 and "
       "86400"},
      {"amplitude=\"5.0\" period=\"1.0\" kx=\"0.0\" ky=\"0.0\"",
       "Error: The attribute \"kx\" of <parameters> is \"0.0\": it must be 0 where \"ky\" is not, and not 0 where "
       "\"ky\" is"},
      {"amplitude=\"5.0\" period=\"1.0\" kx=\"1.0\" ky=\"1.0\"",
       "Error: The attribute \"kx\" of <parameters> is \"1.0\": it must be 0 where \"ky\" is not, and not 0 where "
       "\"ky\" is"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(testsupport::CaptureFailure([&] { Build(c.parameters); }).Head(), c.failure) << c.parameters;
  }
  ArrowControl& arrow = Build("amplitude=\"5.0\" period=\"1.0\" kx=\"1.0\" ky=\"0.0\"");
  // A step of zero is refused too, not only a negative one.
  EXPECT_EQ(testsupport::CaptureFailure([&] { arrow.Update(0); }).Head(), "Assertion failed: dt > 0");
}

}  // namespace
