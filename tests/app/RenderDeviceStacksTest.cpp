// Render device stacks on the recording device: colour and alpha, world and texture matrices, clip rectangles.
#include "support/RenderDeviceFixture.h"

namespace {

// Pushes and pops the render device's stacks and observes the effect from outside: colour and
// alpha through the vertices of a drawn quad, matrices and clip planes by reading them back from
// the recording device, and call order through its log. SetUp() creates the device, so a test
// starts with the stacks at their bottom and pairs its pushes with pops. Misuse is tried inside
// EXPECT_EXIT, whose statement runs in a child process, so the stacks and the log of the running
// test stay as they were.
class RenderDeviceStacksTest : public RenderDeviceFixture {
 protected:
  void SetUp() override {
    RenderDeviceFixture::SetUp();
    CreateDevice();
  }

  // The colour the device gives its vertices now.
  D3DCOLOR CurrentColor() {
    // The colour is seen only once it is written into vertices, so a small rectangle is drawn and
    // its first vertex read. This adds calls to the log; clear the log afterwards if its exact
    // lines matter.
    Render::device.DrawRect(0, 0, 1, 1);
    return LastQuad().at(0).diffuse;
  }

  int AlphaByte() { return static_cast<int>(CurrentColor() >> 24); }

  D3DXMATRIX Transform(D3DTRANSFORMSTATETYPE state) {
    D3DXMATRIX matrix;
    Render::device._d3dDevice->GetTransform(state, &matrix);
    return matrix;
  }

  // The planes and the enable mask that the last push or pop left.
  std::vector<std::vector<float>> Planes(size_t count) {
    std::vector<std::vector<float>> planes;
    for (DWORD i = 0; i < count; ++i) {
      // A plane is a, b, c, d, and a point is kept where a*x + b*y + c*z + d is not negative.
      float plane[4];
      Render::device._d3dDevice->GetClipPlane(i, plane);
      planes.push_back({plane[0], plane[1], plane[2], plane[3]});
    }
    return planes;
  }
  DWORD ClipMask() {
    DWORD mask = 0;
    Render::device._d3dDevice->GetRenderState(D3DRS_CLIPPLANEENABLE, &mask);
    return mask;
  }

  // A frame bracket passes its checks only when every stack is at its bottom.
  void ExpectStacksAtBottom() {
    // BeginScene() requires exactly one entry on the alpha stack and EndScene() an empty colour
    // stack, so a forgotten pop ends the test here. White at full alpha is what the bottom of both
    // stacks yields.
    Render::device.BeginScene();
    Render::device.EndScene();
    EXPECT_EQ(CurrentColor(), 0xFFFFFFFFu);
  }
};

D3DXMATRIX Identity() {
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  return identity;
}

TEST_F(RenderDeviceStacksTest, AlphaPushesMultiplyAndPopsRestore) {
  EXPECT_EQ(AlphaByte(), 255);
  // The alpha byte is cut off, not rounded: 255 * 0.5 = 127.5 becomes 127, and 255 * 0.25 = 63.75
  // becomes 63.
  Render::device.PushAlpha(0.5f);
  EXPECT_EQ(AlphaByte(), 127);
  Render::device.PushAlpha(0.5f);
  EXPECT_EQ(AlphaByte(), 63);
  Render::device.PopAlpha();
  EXPECT_EQ(AlphaByte(), 127);
  Render::device.PopAlpha();
  EXPECT_EQ(AlphaByte(), 255);
  ExpectStacksAtBottom();
}

TEST_F(RenderDeviceStacksTest, OpaqueColourReplacesTheRgbOnly) {
  Render::device.PushAlpha(0.5f);
  // A colour given without alpha is opaque and leaves the current alpha alone, so 0x7F from
  // PushAlpha() stays in the top byte.
  Render::device.PushColor(Color(0x10, 0x20, 0x30));
  EXPECT_EQ(CurrentColor(), 0x7F102030u);
  Render::device.PopColor();  // pops no alpha
  EXPECT_EQ(CurrentColor(), 0x7FFFFFFFu);
  Render::device.PopAlpha();
  ExpectStacksAtBottom();
}

TEST_F(RenderDeviceStacksTest, TranslucentColourFadesUntilItsPop) {
  Render::device.PushColor(Color(0x10, 0x20, 0x30, 102));  // 102 / 255 = 0.4
  EXPECT_EQ(CurrentColor(), 0x66102030u);
  Render::device.PushColor(Color(0x40, 0x50, 0x60, 0x80));
  // The two alphas multiply: 0.4 * 0.502 * 255 is about 51.2, cut to 51. The factor 0.003921569 is
  // 1 / 255 in float.
  EXPECT_EQ(AlphaByte(), static_cast<int>(255 * (102 * 0.003921569f * (0x80 * 0.003921569f))));
  EXPECT_EQ(CurrentColor() & 0xFFFFFF, 0x405060u);
  // Popping a translucent colour also takes back the alpha it pushed, so 0x66 returns together
  // with the earlier RGB.
  Render::device.PopColor();
  EXPECT_EQ(CurrentColor(), 0x66102030u);
  Render::device.PopColor();
  ExpectStacksAtBottom();
}

TEST_F(RenderDeviceStacksTest, StackMisuseFailsItsChecks) {
  // The pattern is matched against the error output of the child process, so parentheses and other
  // regex characters are escaped. The alpha stack rests at one entry, and taking that last entry
  // is what fails.
  EXPECT_EXIT(Render::device.PopAlpha(), testing::ExitedWithCode(1), "!_alphaStack.empty\\(\\)");
  EXPECT_EXIT(Render::device.PushAlpha(1.5f), testing::ExitedWithCode(1),
              "0.0f <= multiplier && multiplier <= 1.0f");
  EXPECT_EXIT(Render::device.PushAlpha(-0.1f), testing::ExitedWithCode(1),
              "0.0f <= multiplier && multiplier <= 1.0f");
  EXPECT_EXIT(Render::device.PopColor(), testing::ExitedWithCode(1), "!_colorStack.empty\\(\\)");
  EXPECT_EXIT(Render::device.PopMatrix(), testing::ExitedWithCode(1), "!_currentMatrixStack->empty\\(\\)");
  EXPECT_EXIT(Render::device.SetMatrixMode(2), testing::ExitedWithCode(1), "Assertion failed: false");
}

TEST_F(RenderDeviceStacksTest, FrameBracketChecksTheStacks) {
  // The braces keep the push and the scene call in one child process. The extra alpha makes two
  // entries where BeginScene() allows one.
  EXPECT_EXIT({ Render::device.PushAlpha(0.5f); Render::device.BeginScene(); },
              testing::ExitedWithCode(1), "_alphaStack.size\\(\\) == 1");
  EXPECT_EXIT({ Render::device.PushColor(Color(1, 2, 3)); Render::device.EndScene(); },
              testing::ExitedWithCode(1), "_colorStack.size\\(\\) == 0");
}

TEST_F(RenderDeviceStacksTest, WorldMatrixOperationsChangeTheLocalSystem) {
  Render::device.Begin2D();
  // Drops the calls of Begin2D(), so the list compared below starts with PushMatrix(), which reads
  // the current matrix to save it.
  _log->Clear();
  Render::device.PushMatrix();
  Render::device.Translate(100, 50, 0);
  D3DXVECTOR3 axis(0, 0, 1);
  Render::device.Rotate(&axis, 90);
  Render::device.Scale(2);
  Render::device.ScaleXYZ(1, 3, 1);
  EXPECT_EQ(_log->Lines(), (std::vector<std::string>{
                               "GetTransform(D3DTS_WORLD)", "MultiplyTransform(D3DTS_WORLD)",
                               "MultiplyTransform(D3DTS_WORLD)", "MultiplyTransform(D3DTS_WORLD)",
                               "MultiplyTransform(D3DTS_WORLD)"}));
  // The last call applies first: (1, 1) scales to (2, 6), turns to (-6, 2) and moves to (94, 52).
  D3DXMATRIX world = Transform(D3DTS_WORLD);
  // Points are row vectors, so the new x is the sum over the first column and the new y over the
  // second, with _41 and _42 as the translation. The tolerance covers the float sine and cosine of
  // 90 degrees.
  EXPECT_NEAR(1 * world._11 + 1 * world._21 + world._41, 94, 1e-4);
  EXPECT_NEAR(1 * world._12 + 1 * world._22 + world._42, 52, 1e-4);
  Render::device.PopMatrix();
  EXPECT_EQ(_log->Last("SetTransform")->ToString(), "SetTransform(D3DTS_WORLD)");
  EXPECT_EQ(Transform(D3DTS_WORLD), Identity());
  Render::device.End2D();
}

TEST_F(RenderDeviceStacksTest, TextureModeTranslationReplacesAndScaleKeepsTheTranslation) {
  Render::device.SetMatrixMode(1);
  Render::device.PushMatrix();
  Render::device.Scale(2);
  // The translation overwrites the matrix, so the scale by 2 is lost. The offset sits in the third
  // row, where two-dimensional texture coordinates pick it up, and the z value 7 has no effect.
  Render::device.Translate(0.25f, 0.5f, 7);
  EXPECT_EQ(Transform(D3DTS_TEXTURE0), D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0.25f, 0.5f, 1, 0, 0, 0, 0, 1));
  // All four diagonal cells become 3, but 0.25 and 0.5 stay unscaled, so u turns into 3 * u +
  // 0.25.
  Render::device.Scale(3);
  EXPECT_EQ(Transform(D3DTS_TEXTURE0), D3DXMATRIX(3, 0, 0, 0, 0, 3, 0, 0, 0.25f, 0.5f, 3, 0, 0, 0, 0, 3));
  Render::device.ScaleXYZ(2, 1, 1);
  EXPECT_EQ(Transform(D3DTS_TEXTURE0)._11, 6);
  EXPECT_EQ(_log->Last("MultiplyTransform")->ToString(), "MultiplyTransform(D3DTS_TEXTURE0)");
  Render::device.PopMatrix();
  EXPECT_EQ(Transform(D3DTS_TEXTURE0), Identity());
  // The world stack is apart from the texture stack.
  Render::device.SetMatrixMode(0);
  // The push above went to the texture stack, so the world stack has nothing to pop.
  EXPECT_EXIT(Render::device.PopMatrix(), testing::ExitedWithCode(1), "!_currentMatrixStack->empty\\(\\)");
  // With mode 0 selected the identity goes to the world transform, not to the texture transform.
  Render::device.LoadIdentity();
  EXPECT_EQ(_log->Last("SetTransform")->ToString(), "SetTransform(D3DTS_WORLD)");
}

TEST_F(RenderDeviceStacksTest, ClipRectanglePlanesKeepTheInside) {
  Render::device.Begin2D();
  _log->Clear();
  // Both transforms are read first because the planes are set in world space. Each side takes one
  // plane in the order left, top, right, bottom, and four planes give the mask 15.
  Render::device.PushClipRect(Rect(10, 20, 30, 40), CLIP_ALL);
  EXPECT_EQ(_log->Lines(), (std::vector<std::string>{"GetTransform(D3DTS_VIEW)", "GetTransform(D3DTS_WORLD)",
                                                     "SetClipPlane(0)", "SetClipPlane(1)", "SetClipPlane(2)",
                                                     "SetClipPlane(3)",
                                                     "SetRenderState(D3DRS_CLIPPLANEENABLE, 15)"}));
  // Left x >= 10, top y <= 60, right x <= 40, bottom y >= 20.
  EXPECT_EQ(Planes(4), (std::vector<std::vector<float>>{
                           {40, 0, 0, -400}, {0, -30, 0, 1800}, {-40, 0, 0, 1600}, {0, 30, 0, -600}}));
  Render::device.PopClipRect();
  EXPECT_EQ(ClipMask(), 0u);
  Render::device.End2D();
}

TEST_F(RenderDeviceStacksTest, ChosenSidesTakeTheNextPlanes) {
  struct Case {
    ClipSides sides;
    std::vector<std::vector<float>> planes;
  };
  const std::vector<float> left = {40, 0, 0, -400}, top = {0, -30, 0, 1800}, right = {-40, 0, 0, 1600},
                           bottom = {0, 30, 0, -600};
  const Case cases[] = {{CLIP_LEFT, {left}},        {CLIP_TOP, {top}},
                        {CLIP_RIGHT, {right}},      {CLIP_BOTTOM, {bottom}},
                        {CLIP_LEFT_RIGHT, {left, right}}, {CLIP_TOP_BOTTOM, {top, bottom}}};
  Render::device.PushClipRect(Rect(0, 0, 800, 600), CLIP_LEFT);  // the nested push starts at plane 1
  for (const Case& c : cases) {
    Render::device.PushClipRect(Rect(10, 20, 30, 40), c.sides);
    // One bit per plane in use, counting the outer one: a single side gives 3, two sides give 7.
    EXPECT_EQ(ClipMask(), (1u << (1 + c.planes.size())) - 1);
    std::vector<std::vector<float>> planes = Planes(1 + c.planes.size());
    // Plane 0 belongs to the outer rectangle and is not part of the expected list.
    planes.erase(planes.begin());
    EXPECT_EQ(planes, c.planes);
    Render::device.PopClipRect();
    // The pop disables only the planes of the nested push; the outer left plane stays on.
    EXPECT_EQ(ClipMask(), 1u);
  }
  Render::device.PopClipRect();
  ExpectStacksAtBottom();
}

TEST_F(RenderDeviceStacksTest, ClipPlanesFollowTheWorldTransform) {
  Render::device.Begin2D();
  Render::device.PushMatrix();
  Render::device.Translate(100, 200, 0);
  Render::device.PushClipRect(Rect(10, 20, 30, 40), CLIP_LEFT);
  // The world translation moves the left edge from 10 to 110, and 40 * 110 = 4400. The shift of
  // 200 in y does not matter to a vertical edge.
  EXPECT_EQ(Planes(1)[0], (std::vector<float>{40, 0, 0, -4400}));  // x >= 110
  Render::device.PopClipRect();
  Render::device.PopMatrix();
  Render::device.End2D();
}

TEST_F(RenderDeviceStacksTest, ClipRectangleMisuseFailsItsChecks) {
  Render::device.Begin2D();
  EXPECT_EXIT(Render::device.PushClipRect(Rect(10, 20, 0, 40), CLIP_ALL), testing::ExitedWithCode(1),
              "window.width > 0");
  EXPECT_EXIT(Render::device.PushClipRect(Rect(10, 20, 30, 0), CLIP_ALL), testing::ExitedWithCode(1),
              "window.height > 0");
  // With no side chosen the plane count does not grow, and the check wants one to four new planes
  // for each push.
  EXPECT_EXIT(Render::device.PushClipRect(Rect(10, 20, 30, 40), ClipSides{false, false, false, false}),
              testing::ExitedWithCode(1),
              "_clipPlanesStack.top\\(\\) < _nClipPlanes && _nClipPlanes <= _clipPlanesStack.top\\(\\) \\+ 4");
  EXPECT_EXIT(Render::device.PopClipRect(), testing::ExitedWithCode(1), "_clipPlanesStack.size\\(\\) > 0");
  // The moved view is set inside the child process, so the later cases still see the original one.
  // A vertical view offset is refused.
  EXPECT_EXIT(
      {
        D3DXMATRIX moved;
        D3DXMatrixTranslation(&moved, 0, 5, 0);
        Render::device._d3dDevice->SetTransform(D3DTS_VIEW, &moved);
        Render::device.PushClipRect(Rect(10, 20, 30, 40), CLIP_ALL);
      },
      testing::ExitedWithCode(1), "view._42 == 0");
  // A world matrix that lets x feed into z is refused.
  EXPECT_EXIT(
      {
        D3DXMATRIX tilted = Identity();
        tilted._13 = 0.5f;
        Render::device._d3dDevice->SetTransform(D3DTS_WORLD, &tilted);
        Render::device.PushClipRect(Rect(10, 20, 30, 40), CLIP_ALL);
      },
      testing::ExitedWithCode(1), "world._13 == 0");
  // The name plane23 in the message shows that the failure is caught at the top side, the one side
  // requested.
  EXPECT_EXIT(
      {
        _log->FailCall("SetClipPlane", D3DERR_INVALIDCALL);
        Render::device.PushClipRect(Rect(10, 20, 30, 40), CLIP_TOP);
      },
      testing::ExitedWithCode(1), "_d3dDevice->SetClipPlane\\(_nClipPlanes, plane23\\) == D3D_OK");
  Render::device.End2D();
}

TEST_F(RenderDeviceStacksTest, ASeventhPlaneIsRefused) {
  Render::device.PushClipRect(Rect(10, 20, 30, 40), CLIP_ALL);
  // Four planes are taken already and four more would make eight; the check stops at the limit of
  // six.
  EXPECT_EXIT(Render::device.PushClipRect(Rect(15, 25, 10, 10), CLIP_ALL), testing::ExitedWithCode(1),
              "_nClipPlanes < MAX_CLIP_PLANES");
  // Two more sides still fit.
  Render::device.PushClipRect(Rect(15, 25, 10, 10), CLIP_TOP_BOTTOM);
  // Four planes and two more fill all six bits: 63.
  EXPECT_EQ(ClipMask(), 63u);
  Render::device.PopClipRect();
  EXPECT_EQ(ClipMask(), 15u);
  Render::device.PopClipRect();
}

TEST_F(RenderDeviceStacksTest, OrientPlaneTurnsThePlaneTowardsThePoint) {
  float plane[4] = {1, 0, 0, -10};
  // The point gives 5 - 10 = -5, which is on the negative side, so all four numbers change sign. A
  // second call finds +5 and leaves the plane alone.
  RenderDevice::OrientPlane(plane, 5, 0, 0);
  EXPECT_EQ(std::vector<float>(plane, plane + 4), (std::vector<float>{-1, 0, 0, 10}));
  RenderDevice::OrientPlane(plane, 5, 0, 0);
  EXPECT_EQ(std::vector<float>(plane, plane + 4), (std::vector<float>{-1, 0, 0, 10}));
  // At x = 10 the point lies on the plane itself and the sum is 0. No change of sign can make that
  // positive, so the check fails.
  EXPECT_EXIT(RenderDevice::OrientPlane(plane, 10, 3, 0), testing::ExitedWithCode(1),
              "plane\\[0\\] \\* x \\+ plane\\[1\\] \\* y \\+ plane\\[2\\] \\* z \\+ plane\\[3\\] > 0");
}

}  // namespace
