// Render device drawing on the recording device: scene bracket, 2D mode, quads, binding, blending, buffers.
#include <cstring>

#include "app/OldTexture.h"
#include "app/ParticleVertexBuffer.h"
#include "support/RenderDeviceFixture.h"

namespace {

// Drives Render::device through its drawing calls and compares the Direct3D calls noted in _log,
// as text, with expected lines. SetUp makes the device before a test body runs; tests with
// textures go through UploadTexture, which fills the shared image buffer and keeps the new
// texture's id for building those lines. Vertices come back through LastQuad and mostly go to
// ExpectQuad. _log gathers calls until it is cleared, so tests that make other device calls first
// clear it before the part they compare. Misuse and a failed device call are checked in a child
// process that must exit with code 1.
class RenderDeviceDrawingTest : public RenderDeviceFixture {
 protected:
  void SetUp() override {
    RenderDeviceFixture::SetUp();
    CreateDevice();
  }

  // Uploads a width × height picture from the shared image buffer; pixel i is 0xFF000000 + i.
  void UploadTexture(OldTexture& texture, int width, int height, bool alpha) {
    texture.image.width = width;
    texture.image.height = height;
    texture.image.components = 4;
    texture.image.alphaChannel = alpha;
    // The buffer must be filled before CreateTexture, which copies from it. Each pixel differs
    // from its neighbours, so a shifted or swapped copy shows: a 4 × 2 picture runs from
    // 0xFF000000 to 0xFF000007.
    for (int i = 0; i < width * height; ++i) {
      D3DCOLOR pixel = 0xFF000000u + static_cast<D3DCOLOR>(i);
      std::memcpy(imageBuffer + i * 4, &pixel, 4);
    }
    Render::device.CreateTexture(&texture);
    // The last argument of the recorded call is the id of the new texture; it is kept as text
    // because the expected log lines are strings.
    _textureId = std::to_string(_log->Last("CreateTexture")->args.back());
  }

  // The calls made, without the reference counting that rebinding a texture causes.
  std::vector<std::string> BindingLines() const {
    std::vector<std::string> lines;
    for (const std::string& line : _log->Lines()) {
      // rfind with position 0 can match at the start of the line alone, so this is a prefix test;
      // the order of the remaining lines is kept.
      if (line.rfind("IDirect3DTexture8::Release", 0) != 0) {
        lines.push_back(line);
      }
    }
    return lines;
  }

  // Each upload overwrites it, so a test with two textures has to save the first id before the
  // second upload.
  std::string _textureId;  // of the texture uploaded last
};

struct Corner {
  float x, y, u, v;
};

// Compares with exact float equality, which works because the coordinates the tests pass, such as
// 0.125 or 0.78125, are exact in binary. Depth must be 0 and one colour holds for the whole quad,
// opaque white unless given.
void ExpectQuad(const std::vector<DeviceVertex>& quad, const std::vector<Corner>& corners,
                D3DCOLOR color = 0xFFFFFFFF) {
  // On a size mismatch this leaves ExpectQuad before the loop could index past the shorter list;
  // the calling test carries on.
  ASSERT_EQ(quad.size(), corners.size());
  for (size_t i = 0; i < quad.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "vertex " << i);
    EXPECT_EQ(quad[i].x, corners[i].x);
    EXPECT_EQ(quad[i].y, corners[i].y);
    EXPECT_EQ(quad[i].z, 0.0f);
    EXPECT_EQ(quad[i].diffuse, color);
    EXPECT_EQ(quad[i].u, corners[i].u);
    EXPECT_EQ(quad[i].v, corners[i].v);
  }
}

TEST_F(RenderDeviceDrawingTest, SceneBracketClearsBeginsEndsAndPresents) {
  Render::device.BeginScene();
  Render::device.EndScene();
  EXPECT_EQ(_log->Lines(), (std::vector<std::string>{"Clear(0, 3, 4282137660)", "BeginScene()",
                                                     "EndScene()", "Present()"}));
  // The float argument of Clear, the depth 1.0, is kept in values and does not appear in the text
  // line.
  EXPECT_EQ(_log->calls[0].values, std::vector<float>{1.0f});
}

TEST_F(RenderDeviceDrawingTest, Begin2DSetsTheScreenProjectionAndIdentities) {
  Render::device.Begin2D();
  Render::device.End2D();
  ASSERT_EQ(_log->Lines(), (std::vector<std::string>{"SetTransform(D3DTS_PROJECTION)",
                                                     "SetTransform(D3DTS_WORLD)", "SetTransform(D3DTS_VIEW)"}));
  // Row-vector layout with the offsets in the last row. x = 0.5 gives 0.5 × 0.0025 - 1.00125 = -1
  // and x = 800.5 gives 1; y runs from -0.5 to 599.5 in the same way, so the view is 800 × 600
  // moved by half a pixel, with larger y higher up. z from -1000 to 1000 maps to 0 to 1.
  const std::vector<float> projection = {0.0025f, 0, 0, 0, 0, 0.0033333334f, 0, 0,
                                         0, 0, 0.0005f, 0, -1.00125f, -0.99833333f, 0.5f, 1};
  const std::vector<float> identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  EXPECT_EQ(_log->calls[0].values, projection);
  EXPECT_EQ(_log->calls[1].values, identity);
  EXPECT_EQ(_log->calls[2].values, identity);
}

TEST_F(RenderDeviceDrawingTest, TwoDModeChecksItsPairing) {
  // EXPECT_EXIT runs the statement in a child process, so the mode of this process is unchanged
  // and the Begin2D below still starts from outside 2D mode.
  EXPECT_EXIT(Render::device.End2D(), testing::ExitedWithCode(1), "_isIn2DMode");
  Render::device.Begin2D();
  EXPECT_EXIT(Render::device.Begin2D(), testing::ExitedWithCode(1), "!_isIn2DMode");
  // Pairs with the Begin2D made in this process; the second one happened in the child.
  Render::device.End2D();
}

TEST_F(RenderDeviceDrawingTest, DrawRectIsAStripWithVZeroAtItsLowerEdge) {
  Render::device.DrawRect(10, 20, 30, 40);
  // Four vertices make the two triangles of a strip, and 24 is the size of one vertex: five floats
  // and a colour of 4 bytes each.
  EXPECT_EQ(_log->Lines(), (std::vector<std::string>{"SetVertexShader(322)", "DrawPrimitiveUP(5, 2, 24)"}));
  // The arguments are x, y, width and height: 10 + 30 = 40 and 20 + 40 = 60. The strip goes left,
  // right at y = 20, then left, right at y = 60.
  ExpectQuad(LastQuad(), {{10, 20, 0, 0}, {40, 20, 1, 0}, {10, 60, 0, 1}, {40, 60, 1, 1}});
  Render::device.DrawRect(Rect(10, 20, 30, 40));
  ExpectQuad(LastQuad(), {{10, 20, 0, 0}, {40, 20, 1, 0}, {10, 60, 0, 1}, {40, 60, 1, 1}});
}

TEST_F(RenderDeviceDrawingTest, TexturedRectTakesItsCoordinates) {
  // The coordinates are passed as both u values and then both v values, not as two corners.
  Render::device.DrawTexturedRect(Rect(10, 20, 30, 40), 0.25f, 0.75f, 0.125f, 0.5f);
  ExpectQuad(LastQuad(), {{10, 20, 0.25f, 0.125f}, {40, 20, 0.75f, 0.125f}, {10, 60, 0.25f, 0.5f},
                          {40, 60, 0.75f, 0.5f}});
}

TEST_F(RenderDeviceDrawingTest, UntexturedRectUnbindsStageZeroFirst) {
  Render::device.DrawUntexturedRect(1, 2, 3, 4);
  // The unbinding has to come before the draw, or the rectangle would take on the texture bound
  // earlier.
  EXPECT_EQ(_log->Lines(), (std::vector<std::string>{"SetTexture(0, 0)", "SetVertexShader(322)",
                                                     "DrawPrimitiveUP(5, 2, 24)"}));
}

TEST_F(RenderDeviceDrawingTest, TurnedRectsTurnTheTextureByQuarterTurns) {
  const Rect rect(10, 20, 30, 40);
  struct Case {
    int turns;
    std::vector<Corner> corners;
  };
  // The corner at (10, 20) stays put while odd turns swap width and height: 30 × 40 becomes 40 ×
  // 30, reaching (50, 50). After one turn that corner shows (1, 0), which unturned sits at the
  // right end of the same edge.
  const Case cases[] = {
      {0, {{10, 20, 0, 0}, {40, 20, 1, 0}, {10, 60, 0, 1}, {40, 60, 1, 1}}},
      {1, {{10, 20, 1, 0}, {50, 20, 1, 1}, {10, 50, 0, 0}, {50, 50, 0, 1}}},
      {2, {{10, 20, 1, 1}, {40, 20, 0, 1}, {10, 60, 1, 0}, {40, 60, 0, 0}}},
      {3, {{10, 20, 0, 1}, {50, 20, 0, 0}, {10, 50, 1, 1}, {50, 50, 1, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.turns);
    Render::device.DrawTurnedRect(rect, c.turns);
    ExpectQuad(LastQuad(), c.corners);
  }
  // Given coordinates turn the same way.
  Render::device.DrawTurnedTexturedRect(rect, 0.25f, 0.75f, 0.125f, 0.5f, 1);
  // The row for one turn with u 0 and 1 replaced by 0.25 and 0.75, and v 0 and 1 by 0.125 and 0.5;
  // its first corner (1, 0) becomes (0.75, 0.125).
  ExpectQuad(LastQuad(), {{10, 20, 0.75f, 0.125f}, {50, 20, 0.75f, 0.5f}, {10, 50, 0.25f, 0.125f},
                          {50, 50, 0.25f, 0.5f}});
  // Cleared so that the draws above don't count. Turns outside 0 to 3 draw nothing; 4 is not
  // wrapped round to 0.
  _log->Clear();
  Render::device.DrawTurnedRect(rect, 4);
  Render::device.DrawTurnedRect(rect, -1);
  EXPECT_TRUE(_log->calls.empty());
}

TEST_F(RenderDeviceDrawingTest, BindTextureSetsTheStageStatesOfItsFlags) {
  OldTexture texture;
  UploadTexture(texture, 2, 2, true);
  struct Case {
    int filter, address, modulate;
    int addressState, filterState, colorOp;
  };
  // An address of 1 clamps, while 0 and 2 both wrap. A filter or modulate other than 0 counts as
  // on, as 5 and 3 show; modulate 0 switches the colour operation to D3DTOP_ADD.
  const Case cases[] = {
      {1, 1, 1, D3DTADDRESS_CLAMP, D3DTEXF_LINEAR, D3DTOP_MODULATE},
      {0, 1, 1, D3DTADDRESS_CLAMP, D3DTEXF_POINT, D3DTOP_MODULATE},
      {1, 0, 1, D3DTADDRESS_WRAP, D3DTEXF_LINEAR, D3DTOP_MODULATE},
      {1, 2, 1, D3DTADDRESS_WRAP, D3DTEXF_LINEAR, D3DTOP_MODULATE},
      {5, 1, 0, D3DTADDRESS_CLAMP, D3DTEXF_LINEAR, D3DTOP_ADD},
      {0, 0, 3, D3DTADDRESS_WRAP, D3DTEXF_POINT, D3DTOP_MODULATE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.filter << " " << c.address << " " << c.modulate);
    // The flags are changed without a new upload, because BindTexture has to read them at each
    // bind.
    texture._filter = c.filter;
    texture._address = c.address;
    texture._modulate = c.modulate;
    _log->Clear();
    Render::device.BindTexture(texture);
    auto stage = [](const char* state, int value) {
      return std::string("SetTextureStageState(0, ") + state + ", " + std::to_string(value) + ")";
    };
    // The whole list is compared, so a missing, extra or reordered state call fails as well as a
    // wrong value.
    EXPECT_EQ(BindingLines(), (std::vector<std::string>{
                                 "SetTexture(0, " + _textureId + ")",
                                 stage("D3DTSS_ADDRESSU", c.addressState),
                                 stage("D3DTSS_ADDRESSV", c.addressState),
                                 stage("D3DTSS_MAGFILTER", c.filterState),
                                 stage("D3DTSS_MINFILTER", c.filterState),
                                 stage("D3DTSS_COLORARG1", D3DTA_TEXTURE),
                                 stage("D3DTSS_MIPFILTER", D3DTEXF_NONE),
                                 stage("D3DTSS_TEXTURETRANSFORMFLAGS", D3DTTFF_COUNT2),
                                 stage("D3DTSS_ALPHAOP", D3DTOP_MODULATE),
                                 stage("D3DTSS_COLOROP", c.colorOp),
                             }));
  }
  // Unbound before the release, since a bound Direct3D texture is also referenced by the device.
  Render::device.EnableTexture(false);
  Render::device.ReleaseTexture(&texture);
}

TEST_F(RenderDeviceDrawingTest, BindAlphaTextureTakesColourFromTheVertices) {
  OldTexture texture;
  UploadTexture(texture, 2, 2, true);
  texture._filter = 0;
  _log->Clear();
  Render::device.BindAlphaTexture(texture);
  // Against BindTexture, the colour argument is 0 (D3DTA_DIFFUSE) instead of the texture, and
  // neither the address states nor the colour operation is set. The filter value 1 is
  // D3DTEXF_POINT, from _filter = 0.
  EXPECT_EQ(BindingLines(), (std::vector<std::string>{
                               "SetTexture(0, " + _textureId + ")", "SetTextureStageState(0, D3DTSS_MAGFILTER, 1)",
                               "SetTextureStageState(0, D3DTSS_MINFILTER, 1)",
                               "SetTextureStageState(0, D3DTSS_COLORARG1, 0)",
                               "SetTextureStageState(0, D3DTSS_MIPFILTER, 0)",
                               "SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, 2)",
                               "SetTextureStageState(0, D3DTSS_ALPHAOP, 4)"}));
  Render::device.EnableTexture(false);
  Render::device.ReleaseTexture(&texture);
}

TEST_F(RenderDeviceDrawingTest, EnableTextureRebindsTheLastBoundTexture) {
  OldTexture first, second;
  UploadTexture(first, 2, 2, true);
  std::string firstId = _textureId;
  UploadTexture(second, 2, 2, true);
  Render::device.BindTexture(first);
  Render::device.BindTexture(second);
  _log->Clear();
  Render::device.EnableTexture(false);
  Render::device.EnableTexture(true);
  // _textureId belongs to the second texture, the one bound last. Switching texturing off must not
  // lose it, and switching it on restores the binding without setting the stage states again.
  EXPECT_EQ(BindingLines(), (std::vector<std::string>{"SetTexture(0, 0)", "SetTexture(0, " + _textureId + ")"}));
  // If both ids were equal, the comparison above could not tell which texture came back.
  EXPECT_NE(firstId, _textureId);
  Render::device.EnableTexture(false);
  Render::device.ReleaseTexture(&first);
  Render::device.ReleaseTexture(&second);
}

TEST_F(RenderDeviceDrawingTest, BlendModesAndAlphaBlending) {
  struct Case {
    int kind;
    std::vector<std::string> lines;
  };
  const std::vector<std::string> normal = {"SetRenderState(D3DRS_SRCBLEND, 5)",
                                           "SetRenderState(D3DRS_DESTBLEND, 6)"};
  // Kinds 0 and 1 give the same factors and kind 2 changes just the destination factor. Other
  // kinds, here 3 and -1, must make no call, which leaves the blend states as they were.
  const Case cases[] = {{0, normal},
                        {1, normal},
                        {2, {"SetRenderState(D3DRS_SRCBLEND, 5)", "SetRenderState(D3DRS_DESTBLEND, 2)"}},
                        {3, {}},
                        {-1, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    _log->Clear();
    Render::device.SetBlendMode(c.kind);
    EXPECT_EQ(_log->Lines(), c.lines);
  }
  _log->Clear();
  Render::device.EnableAlphaBlend(true);
  Render::device.EnableAlphaBlend(false);
  EXPECT_EQ(_log->Lines(), (std::vector<std::string>{"SetRenderState(D3DRS_ALPHABLENDENABLE, 1)",
                                                     "SetRenderState(D3DRS_ALPHABLENDENABLE, 0)"}));
}

TEST_F(RenderDeviceDrawingTest, CreateTextureCopiesTheSharedImageIntoLevelZero) {
  struct Case {
    bool alpha;
    D3DFORMAT format;
  };
  for (Case c : {Case{true, D3DFMT_A8R8G8B8}, Case{false, D3DFMT_X8R8G8B8}}) {
    SCOPED_TRACE(c.alpha);
    OldTexture texture;
    _log->Clear();
    UploadTexture(texture, 4, 2, c.alpha);
    ASSERT_NE(texture._tex, nullptr);
    // The log was cleared just before the upload, so CreateTexture is its first entry.
    int id = static_cast<int>(_log->calls[0].args.back());
    std::string idText = std::to_string(id);
    EXPECT_EQ(_log->Lines(),
              (std::vector<std::string>{"CreateTexture(4, 2, 1, 0, " + std::to_string(c.format) + ", 1, " + idText + ")",
                                        "IDirect3DTexture8::LockRect(" + idText + ", 0)",
                                        "IDirect3DTexture8::UnlockRect(" + idText + ", 0)"}));
    D3DLOCKED_RECT locked;
    ASSERT_EQ(texture._tex->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    // Compares all 4 × 2 pixels of 4 bytes, 32 in one run, which takes the rows to lie 16 bytes
    // apart without padding. The shared buffer still holds the uploaded picture.
    EXPECT_EQ(std::memcmp(locked.pBits, imageBuffer, 4 * 2 * 4), 0);
    texture._tex->UnlockRect(0);
    // The lock and unlock made here by the test are logged too and must not mix with the release.
    _log->Clear();
    Render::device.ReleaseTexture(&texture);
    EXPECT_EQ(_log->Lines(), (std::vector<std::string>{"IDirect3DTexture8::Release(" + idText + ", 0)"}));
  }
}

TEST_F(RenderDeviceDrawingTest, CreateTextureFailureIsReported) {
  // Set up before the upload so that the child process meets the failure. It exits inside
  // CreateTexture, before UploadTexture reads the id from the log.
  _log->FailCall("CreateTexture", D3DERR_OUTOFVIDEOMEMORY);
  OldTexture texture;
  EXPECT_EXIT(UploadTexture(texture, 4, 4, true), testing::ExitedWithCode(1),
              "_d3dDevice->CreateTexture\\(tex->image.width, tex->image.height, 1, 0, texFormat, "
              "D3DPOOL_MANAGED, &tex->_tex\\) == D3D_OK");
}

TEST_F(RenderDeviceDrawingTest, ParticleBufferIsFilledAndDrawnAsATriangleList) {
  DeviceVertexBuffer& buffer = particleVertexBuffer;
  for (int i = 0; i < 12; ++i) {
    buffer.vertices[i] = {float(i), float(2 * i), 0.0f, 0xFF000000u + D3DCOLOR(i), 0.5f, 0.25f};
  }
  // The count, not the size of the vertices array, sets how much is copied and drawn: 12 × 24 =
  // 288 bytes locked and 12 / 3 = 4 triangles.
  buffer.vertexCount = 12;
  Render::device.FillVertexBuffer(buffer);
  Render::device.DrawVertexBuffer(buffer);
  EXPECT_EQ(_log->Lines(), (std::vector<std::string>{"IDirect3DVertexBuffer8::Lock(1, 0, 288)",
                                                     "IDirect3DVertexBuffer8::Unlock(1)", "SetVertexShader(322)",
                                                     "SetStreamSource(0, 1, 24)", "DrawPrimitive(4, 0, 4, 24)"}));
  const platform::D3DCall* draw = _log->Last("DrawPrimitive");
  std::vector<DeviceVertex> drawn = draw->VerticesAs<DeviceVertex>();
  ASSERT_EQ(drawn.size(), 12u);
  // The recorded draw carries the vertices it used, so this follows the data from the array
  // through the vertex buffer to the draw.
  EXPECT_EQ(std::memcmp(drawn.data(), buffer.vertices.data(), 12 * sizeof(DeviceVertex)), 0);
  // The buffer is a global that outlives this test, so its full count is put back for later users.
  buffer.vertexCount = PARTICLE_BUFFER_VERTICES;
}

TEST_F(RenderDeviceDrawingTest, VertexArrayIsDrawnAsAStripWithTheDepthTestOn) {
  DeviceVertexBuffer buffer;
  buffer.vertexCount = 5;
  buffer.vertices.assign(5, DeviceVertex{1, 2, 3, 0xFF102030u, 0, 1});
  Render::device.DrawVertexArray(buffer);
  // A strip of n vertices has n - 2 triangles, here 3. The vertices go straight from memory, with
  // no vertex buffer locked, and the depth states must be set before the draw.
  EXPECT_EQ(_log->Lines(), (std::vector<std::string>{"SetRenderState(D3DRS_ZENABLE, 1)",
                                                     "SetRenderState(D3DRS_ZFUNC, 4)", "SetVertexShader(322)",
                                                     "DrawPrimitiveUP(5, 3, 24)"}));
  EXPECT_EQ(LastQuad().size(), 5u);
}

TEST_F(RenderDeviceDrawingTest, ScaledRectsAndQuadsTakeTheirCornersInStripOrder) {
  Render::device.DrawRectScaled(10, 20, 100, 60, 0.78125f, 0.9375f);
  EXPECT_EQ(_log->Lines(), (std::vector<std::string>{"SetVertexShader(322)", "DrawPrimitiveUP(5, 2, 24)"}));
  // The last two arguments are the u and v of the far corner, the near one being 0. They fit a 100
  // × 60 picture in a 128 × 64 texture: 100 / 128 = 0.78125 and 60 / 64 = 0.9375.
  ExpectQuad(LastQuad(), {{10, 20, 0, 0}, {110, 20, 0.78125f, 0}, {10, 80, 0, 0.9375f}, {110, 80, 0.78125f, 0.9375f}});
  // A turned quad: the corners are used as given, not sorted around the edge.
  Render::device.DrawQuad(D3DXVECTOR3(5, 1, 0), D3DXVECTOR3(9, 5, 0), D3DXVECTOR3(1, 5, 0), D3DXVECTOR3(5, 9, 0),
                          0.25f, 0.75f, 1.0f, 0.5f);
  // v falls from 1.0 to 0.5 here, so the texture coordinates too must be used in the order given.
  ExpectQuad(LastQuad(), {{5, 1, 0.25f, 1.0f}, {9, 5, 0.75f, 1.0f}, {1, 5, 0.25f, 0.5f}, {5, 9, 0.75f, 0.5f}});
}

TEST_F(RenderDeviceDrawingTest, AColouredQuadScalesEachCornerAlphaByTheCurrentAlphaRoundedDown) {
  struct Case {
    Color current;
    D3DCOLOR corners[4];
  };
  // Corners: opaque red, half green, transparent blue, opaque white; the current red, green and
  // blue never reach the vertices.
  const Case cases[] = {
      {Color(255, 255, 255, 255), {0xFEFF0000, 0x7F00FF00, 0x000000FF, 0xFEFFFFFF}},
      {Color(10, 20, 30, 128), {0x7FFF0000, 0x4000FF00, 0x000000FF, 0x7FFFFFFF}},
      {Color(0, 0, 0, 0), {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00FFFFFF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current.alpha);
    Render::device.PushColor(c.current);
    Render::device.DrawColoredQuad(D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(4, 0, 0), D3DXVECTOR3(0, 4, 0),
                                   D3DXVECTOR3(4, 4, 0), Color(255, 0, 0, 255), Color(0, 255, 0, 128),
                                   Color(0, 0, 255, 0), Color(255, 255, 255, 255), 0, 1, 0, 1);
    // Popped before the ASSERT below, which would leave the test at once, so that the colour stack
    // is level again in either case and for the next row.
    Render::device.PopColor();
    std::vector<DeviceVertex> quad = LastQuad();
    ASSERT_EQ(quad.size(), 4u);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(quad[i].diffuse, c.corners[i]) << "corner " << i;
    }
  }
}

}  // namespace
