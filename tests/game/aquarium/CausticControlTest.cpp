// The caustic light on the recording device: its shapes, cross-faded frames, scrolled texture and the states it leaves.
#include <gtest/gtest.h>

#include "ElementChanges.h"
#include "SceneryFixture.h"
#include "game/aquarium/CausticControl.h"

namespace {

using scenerytest::DrawnAlpha;
using scenerytest::Quad;
using scenerytest::SceneryTest;

std::string CausticElement(int topLight, int bottomLight, int x = 0, int y = 0) {
  return "<CausticControl><position x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
         "\"/><animation animationId=\"light\"/>"
         "<causticBottom widthBottom=\"200\" height=\"150.0\" light=\"" + std::to_string(bottomLight) + "\"/>"
         "<causticTop offset=\"100\" widthTop=\"600\" widthBottom=\"300\" height=\"240.0\" light=\"" +
         std::to_string(topLight) + "\"/></CausticControl>";
}

class CausticControlTest : public SceneryTest {
 protected:
  // Three top cells for each of two frames, then the bottom quad for each of two frames.
  std::vector<Quad> DrawnShapes() {
    std::vector<Quad> quads = Drawn();
    EXPECT_EQ(quads.size(), 8u);
    return quads;
  }
  // The texture ids of the top shape's two frames and the bottom shape's two frames.
  std::vector<int64_t> DrawnTextures() {
    std::vector<Quad> quads = DrawnShapes();
    return quads.size() == 8u ? std::vector<int64_t>{quads[0].texture, quads[3].texture, quads[6].texture,
                                                     quads[7].texture}
                              : std::vector<int64_t>();
  }
};

TEST_F(CausticControlTest, TheTopShapeHangsFromTheTopEdgeLitOnlyAtItsTwoInnerTopVertices) {
  CausticControl& caustic = Build<CausticControl>(CausticElement(200, 100));
  // A third of the top frame time and half the bottom one.
  caustic.Update(0.075f);
  std::vector<Quad> quads = DrawnShapes();
  ASSERT_EQ(quads.size(), 8u);
  const int fading = DrawnAlpha(133), rising = DrawnAlpha(66);  // 200 × 2/3 and 200 × 1/3
  for (int k = 0; k < 2; ++k) {
    const int a = k == 0 ? fading : rising;
    // Strip order: lower left, lower right, upper left, upper right of cells 0, 1 and 2.
    const std::vector<std::vector<int>> alphas = {{0, 0, 0, a}, {0, 0, a, a}, {0, 0, a, 0}};
    for (int i = 0; i < 3; ++i) {
      const Quad& cell = quads[static_cast<size_t>(3 * k + i)];
      EXPECT_EQ(cell.alphas, alphas[static_cast<size_t>(i)]) << k << "," << i;
      EXPECT_FLOAT_EQ(cell.vertices[0].x, 250.0f + 100.0f * i);
      EXPECT_FLOAT_EQ(cell.vertices[0].y, 360.0f);
      EXPECT_FLOAT_EQ(cell.vertices[2].x, 100.0f + 200.0f * i);
      EXPECT_FLOAT_EQ(cell.vertices[2].y, 600.0f);
      EXPECT_FLOAT_EQ(cell.vertices[3].x, 300.0f + 200.0f * i);
    }
  }
}

TEST_F(CausticControlTest, TheBottomShapeRisesFromTheFloorLitAtItsFloorVertices) {
  CausticControl& caustic = Build<CausticControl>(CausticElement(200, 100, 0, 0));
  caustic.Update(0.075f);
  std::vector<Quad> quads = DrawnShapes();
  ASSERT_EQ(quads.size(), 8u);
  for (size_t k = 6; k < 8; ++k) {
    EXPECT_EQ(quads[k].alphas, (std::vector<int>{DrawnAlpha(50), DrawnAlpha(50), 0, 0}));
    const std::vector<std::pair<float, float>> corners = {{300, 0}, {500, 0}, {0, 150}, {800, 150}};
    for (size_t v = 0; v < 4; ++v) {
      EXPECT_FLOAT_EQ(quads[k].vertices[v].x, corners[v].first);
      EXPECT_FLOAT_EQ(quads[k].vertices[v].y, corners[v].second);
    }
    // The texture repeats three times across.
    EXPECT_FLOAT_EQ(quads[k].vertices[1].u - quads[k].vertices[0].u, 3.0f);
  }
}

TEST_F(CausticControlTest, WithNoLightBothShapesAreFullyTransparent) {
  CausticControl& caustic = Build<CausticControl>(CausticElement(0, 0));
  for (float dt : {0.0f, 0.05f, 0.1f, 0.2f}) {
    caustic.Update(dt > 0 ? dt : 0.001f);
    for (const Quad& quad : DrawnShapes()) {
      EXPECT_EQ(quad.alphas, (std::vector<int>{0, 0, 0, 0})) << dt;
    }
  }
}

TEST_F(CausticControlTest, ALongFrameStepsEachShapeByOneFrameAndRestartsItsFrameTime) {
  CausticControl& caustic = Build<CausticControl>(CausticElement(200, 100));
  const std::vector<int64_t> first = DrawnTextures();
  ASSERT_EQ(first.size(), 4u);
  const int64_t frame0 = first[0], frame1 = first[1];
  EXPECT_EQ(first, (std::vector<int64_t>{frame0, frame1, frame0, frame1}));
  caustic.Update(1.0f);
  EXPECT_EQ(caustic.GetTopFrame(), 1);
  EXPECT_EQ(caustic.GetBottomFrame(), 1);
  std::vector<Quad> quads = DrawnShapes();
  ASSERT_EQ(quads.size(), 8u);
  const int64_t frame2 = quads[3].texture;
  EXPECT_NE(frame2, frame0);
  EXPECT_NE(frame2, frame1);
  EXPECT_EQ(quads[0].texture, frame1);
  // The frame time starts again at 0: the current frame shows at full light, the next not at all.
  EXPECT_EQ(quads[1].alphas[2], DrawnAlpha(200));
  EXPECT_EQ(quads[4].alphas[2], 0);
  EXPECT_EQ(quads[6].alphas[0], DrawnAlpha(100));
  EXPECT_EQ(quads[7].alphas[0], 0);
  // The bottom shape steps on after more than 0.15 s, the top one after more than 0.225 s; the last
  // frame hands over to the first.
  caustic.Update(0.2f);
  EXPECT_EQ(DrawnTextures(), (std::vector<int64_t>{frame1, frame2, frame2, frame0}));
  caustic.Update(0.05f);
  EXPECT_EQ(DrawnTextures(), (std::vector<int64_t>{frame2, frame0, frame2, frame0}));
}

TEST_F(CausticControlTest, TheTexturesScrollOppositeWaysAdditivelyAndTheDeviceIsLeftInWorldModeWithNormalBlending) {
  CausticControl& caustic = Build<CausticControl>(CausticElement(200, 100, 5, 7));
  for (int i = 0; i < 25; ++i) {
    caustic.Update(0.1f);
  }
  // 2.5 s: a quarter of the top cycle, a sixth of the bottom one.
  Drawn();
  std::vector<float> textureShifts;
  std::vector<std::pair<float, float>> worldShifts;
  for (const platform::D3DCall& call : _log->calls) {
    if (call.name == "SetTransform" && call.args.at(0) == D3DTS_TEXTURE0) {
      textureShifts.push_back(call.values.at(9));
    }
    if ((call.name == "SetTransform" || call.name == "MultiplyTransform") && call.args.at(0) == D3DTS_WORLD) {
      worldShifts.push_back({call.values.at(12), call.values.at(13)});
    }
  }
  ASSERT_EQ(textureShifts.size(), 4u);
  EXPECT_NEAR(textureShifts[0], -0.25f, 1e-5f);
  EXPECT_EQ(textureShifts[1], 0.0f);
  EXPECT_NEAR(textureShifts[2], 2.5f / 15.0f, 1e-5f);
  EXPECT_EQ(textureShifts[3], 0.0f);
  EXPECT_EQ(worldShifts, (std::vector<std::pair<float, float>>{{5.0f, 7.0f}, {0.0f, 0.0f}}));
  EXPECT_EQ(CallsOf("SetRenderState"),
            (std::vector<std::string>{"SetRenderState(D3DRS_SRCBLEND, 5)", "SetRenderState(D3DRS_DESTBLEND, 2)",
                                      "SetRenderState(D3DRS_SRCBLEND, 5)", "SetRenderState(D3DRS_DESTBLEND, 6)"}));
  // What is pushed next goes on the world stack.
  _log->Clear();
  Render::device.PushMatrix();
  Render::device.Translate(1.0f, 2.0f, 0.0f);
  Render::device.PopMatrix();
  ASSERT_NE(_log->Last("SetTransform"), nullptr);
  EXPECT_EQ(_log->Last("SetTransform")->args.at(0), D3DTS_WORLD);
}

// A shape's width or height beyond any screen is told in words as the light is built.
TEST_F(CausticControlTest, SizesBeyondAScreenAreToldInWords) {
  changetest::ExpectEachToldInWords(
      CausticElement(100, 100),
      {{"widthBottom=\"200\"", "widthBottom=\"2147483647\"",
        "The attribute \"widthBottom\" of <causticBottom> is \"2147483647\": it must be between -16384 and 16384"},
       {"height=\"240.0\"", "height=\"3.402823e+038/0x7F7FFFFF\"",
        "The attribute \"height\" of <causticTop> is \"3.402823e+038/0x7F7FFFFF\": it must be between -16384 and "
        "16384"},
       {"offset=\"100\"", "offset=\"-2147483648\"",
        "The attribute \"offset\" of <causticTop> is \"-2147483648\": it must be between -16384 and 16384"}},
      [this](const std::string& element) { Build<CausticControl>(element); });
}

}  // namespace
