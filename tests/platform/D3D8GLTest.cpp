// Pixel tests of the OpenGL device: each pins one place where Direct3D and OpenGL conventions differ.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "TestVertex.h"
#include "platform/D3D8.h"
#include "platform/D3D8GL.h"
#include "platform/D3DX8.h"
#include "platform/GLWindow.h"

namespace {

using platformtest::FVF;
using platformtest::Vertex;

// Draws small quads on an 800×600 Direct3D 8 device that runs over OpenGL, reads the back buffer
// into _pixels and compares single pixels with colours worked out by hand. The fixture creates the
// window, the Direct3D object and the device in that order, sets the drawing state and clears to
// GREY, so a pixel that is still GREY was not drawn on. A test draws, calls ReadBack and then asks
// At, which sees nothing drawn after that read. TearDown releases everything in reverse order.
constexpr D3DCOLOR GREY = 0xFF3C3C3C;

class D3D8GLTest : public testing::Test {
 protected:
  void SetUp() override {
    _window = platform::CreateGLWindow("D3D8GLTest", 800, 600, false);
    ASSERT_NE(_window, nullptr);
    ASSERT_STREQ(platform::GetVideoDriverName(), "offscreen");
    _d3d = Direct3DCreate8(D3D_SDK_VERSION);
    ASSERT_NE(_d3d, nullptr);
    D3DDISPLAYMODE mode;
    ASSERT_EQ(_d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode), D3D_OK);
    D3DPRESENT_PARAMETERS parameters{};
    parameters.BackBufferWidth = 800;
    parameters.BackBufferHeight = 600;
    // Direct3D 8 wants the back buffer of a windowed device in the format of the current display
    // mode.
    parameters.BackBufferFormat = mode.Format;
    parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    parameters.hDeviceWindow = _window;
    parameters.Windowed = TRUE;
    // Gives the device the depth buffer that the clear below and the depth test need.
    parameters.EnableAutoDepthStencil = TRUE;
    parameters.AutoDepthStencilFormat = D3DFMT_D16;
    ASSERT_EQ(_d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, _window,
                                 D3DCREATE_SOFTWARE_VERTEXPROCESSING, &parameters, &_device),
              D3D_OK);
    // The 2D set-up of the engine: 800×600 units, y up, z -1000..1000 onto depth 0..1.
    D3DXMATRIX projection(0.0025f, 0, 0, 0, 0, 0.0033333334f, 0, 0, 0, 0, 0.0005f, 0,
                          -1.00125f, -0.99833333f, 0.5f, 1);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    // The offsets hold half a pixel, because Direct3D 8 puts pixel centres on whole coordinates. A
    // pixel is 2 / 800 = 0.0025 wide, so x = 0 lands at -1.00125, half a pixel left of the edge.
    // It is 2 / 600 = 0.00333 high, so y = 0 lands at -0.99833, half a pixel above the lower edge.
    _device->SetTransform(D3DTS_PROJECTION, &projection);
    _device->SetTransform(D3DTS_WORLD, &identity);
    _device->SetTransform(D3DTS_VIEW, &identity);
    // Without culling, the winding of a quad does not matter.
    _device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    // With lighting off, the colour stored in the vertex is used as it is.
    _device->SetRenderState(D3DRS_LIGHTING, FALSE);
    // Quads cover each other in drawing order unless a test turns the depth test on.
    _device->SetRenderState(D3DRS_ZENABLE, FALSE);
    _device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    _device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    _device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    // In Direct3D 8 the vertex format is set through SetVertexShader; it has to describe the
    // layout of Vertex.
    _device->SetVertexShader(FVF);
    _device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, GREY, 1.0f, 0);
  }

  void TearDown() override {
    if (_texture != nullptr) {
      // A bound texture is also referenced by the device, so it is unbound first; otherwise its
      // count could not reach 0 here.
      _device->SetTexture(0, nullptr);
      EXPECT_EQ(_texture->Release(), 0u);
    }
    // The pointers are checked because TearDown also runs after a SetUp that failed halfway, and
    // because a test may have released the device itself.
    if (_device != nullptr) {
      EXPECT_EQ(_device->Release(), 0u);
    }
    if (_d3d != nullptr) {
      EXPECT_EQ(_d3d->Release(), 0u);
    }
    platform::DestroyGLWindow(_window);
  }

  // A quad as the engine draws one: bottom-left, bottom-right, top-left, top-right, as a strip.
  void DrawQuad(float x, float y, float width, float height, D3DCOLOR color, float z = 0.0f,
                float u0 = 0, float u1 = 1, float v0 = 0, float v1 = 1) {
    // The strip makes two triangles, from vertices 0, 1, 2 and 1, 2, 3. v0 belongs to the lower
    // edge, as y points up.
    Vertex quad[4] = {{x, y, z, color, u0, v0},
                      {x + width, y, z, color, u1, v0},
                      {x, y + height, z, color, u0, v1},
                      {x + width, y + height, z, color, u1, v1}};
    // A fatal failure leaves only this helper; the calling test goes on.
    ASSERT_EQ(_device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(Vertex)), D3D_OK);
  }

  // A texture from B, G, R, A words, row 0 first, bound to stage 0 with point filtering.
  void BindTexture(UINT width, UINT height, const std::vector<D3DCOLOR>& texels) {
    // Call this once per test: it overwrites _texture, and TearDown releases just that one
    // pointer.
    ASSERT_EQ(_device->CreateTexture(width, height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &_texture),
              D3D_OK);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(_texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    // Copies all rows in one go, which relies on a pitch of exactly width × 4 bytes. The vector
    // has to hold width × height texels.
    std::memcpy(locked.pBits, texels.data(), texels.size() * 4);
    ASSERT_EQ(_texture->UnlockRect(0), D3D_OK);
    _device->SetTexture(0, _texture);
    _device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
    _device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_POINT);
    // Under MODULATE a white opaque vertex leaves the texel unchanged.
    _device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    _device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  }

  void ReadBack() {
    int width = 0, height = 0;
    ASSERT_TRUE(platform::ReadBackBufferPixels(_device, _pixels, width, height));
    ASSERT_EQ(width, 800);
    ASSERT_EQ(height, 600);
  }

  // The pixel whose centre is at logical (x + 0.5, y + 0.5), y counted upwards.
  D3DCOLOR At(int x, int y) const { return _pixels[static_cast<size_t>(599 - y) * 800 + x]; }

  HWND _window = nullptr;
  IDirect3D8* _d3d = nullptr;
  IDirect3DDevice8* _device = nullptr;
  // Owned by the fixture. A test that releases this or the device itself has to set the pointer to
  // null, so that TearDown skips it.
  IDirect3DTexture8* _texture = nullptr;
  std::vector<D3DCOLOR> _pixels;
};

// Channels may differ by one step between rounding conventions.
void ExpectColorNear(D3DCOLOR actual, D3DCOLOR expected, const char* what) {
  for (int shift = 0; shift < 32; shift += 8) {
    // Converted to signed int because the difference may be negative; unsigned values would wrap
    // round.
    int a = static_cast<int>((actual >> shift) & 0xFF), e = static_cast<int>((expected >> shift) & 0xFF);
    EXPECT_LE(std::abs(a - e), 1) << what << std::hex << ": got 0x" << actual << ", expected 0x" << expected;
  }
}

TEST_F(D3D8GLTest, ClearFillsTheWholeBackBuffer) {
  ReadBack();
  // The four corners and the middle: a viewport that is too small or shifted would miss a corner.
  for (D3DCOLOR pixel : {At(0, 0), At(799, 0), At(0, 599), At(799, 599), At(400, 300)}) {
    EXPECT_EQ(pixel, GREY);
  }
}

TEST_F(D3D8GLTest, ScreenRectanglesCoverExactlyTheirPixels) {
  struct Case { int x, y, width, height; };
  // The whole screen, a rectangle inside it, and the single pixel in the top right corner.
  for (Case c : {Case{0, 0, 800, 600}, Case{10, 20, 30, 40}, Case{799, 599, 1, 1}}) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.width << "x" << c.height);
    // Removes the red of the previous case, which would spoil the checks for GREY.
    _device->Clear(0, nullptr, D3DCLEAR_TARGET, GREY, 1.0f, 0);
    DrawQuad(c.x, c.y, c.width, c.height, 0xFFFF0000);
    ReadBack();
    // The last pixel inside: for 10, 20, 30×40 these are 39 and 59, so column 40 and row 60 must
    // be GREY.
    int right = c.x + c.width - 1, top = c.y + c.height - 1;
    EXPECT_EQ(At(c.x, c.y), 0xFFFF0000u);
    EXPECT_EQ(At(right, top), 0xFFFF0000u);
    EXPECT_EQ(At(c.x, top), 0xFFFF0000u);
    EXPECT_EQ(At(right, c.y), 0xFFFF0000u);
    // A neighbour is checked only where the screen has one; At must not be asked for a pixel
    // outside.
    if (c.x > 0) {
      EXPECT_EQ(At(c.x - 1, c.y), GREY);
    }
    if (c.y > 0) {
      EXPECT_EQ(At(c.x, c.y - 1), GREY);
    }
    if (right < 799) {
      EXPECT_EQ(At(right + 1, top), GREY);
    }
    if (top < 599) {
      EXPECT_EQ(At(right, top + 1), GREY);
    }
  }
}

TEST_F(D3D8GLTest, ClipPlanesAreInWorldSpace) {
  // The world moves by 100 before the plane is given; the plane must not move with it.
  D3DXMATRIX moved;
  D3DXMatrixTranslation(&moved, 100, 0, 0);
  _device->SetTransform(D3DTS_WORLD, &moved);
  // Keeps points with 1 · x - 400 >= 0, that is x from 400 up.
  const float keepRightOf400[4] = {1, 0, 0, -400};
  ASSERT_EQ(_device->SetClipPlane(0, keepRightOf400), D3D_OK);
  _device->SetRenderState(D3DRS_CLIPPLANEENABLE, 1);
  DrawQuad(200, 10, 400, 10, 0xFF00FF00);  // world x 300..700
  ReadBack();
  EXPECT_EQ(At(399, 15), GREY);
  // Had the plane moved with the world matrix, the cut would be at 500 and this pixel would be
  // GREY.
  EXPECT_EQ(At(400, 15), 0xFF00FF00u);
  EXPECT_EQ(At(699, 15), 0xFF00FF00u);
  EXPECT_EQ(At(700, 15), GREY);
}

TEST_F(D3D8GLTest, TexelsMapOneToOneOntoPixels) {
  std::vector<D3DCOLOR> texels(16);
  for (int i = 0; i < 16; ++i) {
    // Red rises and blue falls by 16 per texel, so texel 5 is 0xFF5000AF. Sampling half a texel
    // off sideways would change a channel by 8, far beyond the tolerance of 1.
    texels[i] = 0xFF000000u | static_cast<D3DCOLOR>(i * 16) << 16 | static_cast<D3DCOLOR>(255 - i * 16);
  }
  BindTexture(4, 4, texels);
  // Linear filtering blends neighbours unless every pixel centre meets a texel centre.
  _device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
  // Replaces the point filtering that BindTexture set, so it has to come after that call.
  _device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
  // Clamping keeps the border texels from blending with the opposite edge.
  _device->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
  _device->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
  DrawQuad(100, 100, 4, 4, 0xFFFFFFFF);
  ReadBack();
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      // Texture row 0 is v = 0, the lower edge of the quad.
      ExpectColorNear(At(100 + column, 100 + row), texels[row * 4 + column], "texel");
    }
  }
}

TEST_F(D3D8GLTest, VertexColoursAreBlueGreenRedAlphaBytes) {
  const BYTE bgra[4] = {0x30, 0x20, 0x10, 0xFF};
  D3DCOLOR color;
  // On a little-endian machine the bytes 30 20 10 FF read as the word 0xFF102030, which the pixel
  // must show.
  std::memcpy(&color, bgra, 4);
  DrawQuad(0, 0, 8, 8, color);
  ReadBack();
  EXPECT_EQ(At(4, 4), 0xFF102030u);
}

TEST_F(D3D8GLTest, TextureColourOperations) {
  struct Case { DWORD colorOp; D3DCOLOR texel, vertex, expected; };
  // MODULATE multiplies: 0x80 × 0x40 / 255 gives 0x20 and 0x80 × 0xC0 / 255 gives 0x60. ADD
  // saturates: 0x80 + 0x40 is 0xC0, while 0x80 + 0xC0 stops at 0xFF. SELECTARG1 takes the texel
  // and ignores the vertex.
  const Case cases[] = {
      {D3DTOP_MODULATE, 0xFF808080, 0xFF40C0FF, 0xFF206080},
      {D3DTOP_ADD, 0xFF808080, 0xFF40C0FF, 0xFFC0FFFF},
      {D3DTOP_SELECTARG1, 0xFF123456, 0xFF40C0FF, 0xFF123456},
  };
  BindTexture(1, 1, {cases[0].texel});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.colorOp);
    D3DLOCKED_RECT locked;
    _texture->LockRect(0, &locked, nullptr, 0);
    // Rewrites the single texel of the bound texture, so each case also depends on the new upload.
    std::memcpy(locked.pBits, &c.texel, 4);
    _texture->UnlockRect(0);
    _device->SetTextureStageState(0, D3DTSS_COLOROP, c.colorOp);
    DrawQuad(0, 0, 4, 4, c.vertex);
    ReadBack();
    ExpectColorNear(At(2, 2), c.expected, "colour operation");
  }
}

TEST_F(D3D8GLTest, AlphaFromTheVertexAloneWhenColourAndAlphaOperationsDiffer) {
  // A transparent texel: with the alpha of the vertex alone the quad is opaque and tinted.
  BindTexture(1, 1, {0x00808080});
  // The second argument is the vertex colour, so alpha becomes 0xFF, while the colour is still
  // modulated: 0x80 × 0x80 / 255 gives green 0x40.
  _device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
  DrawQuad(0, 0, 4, 4, 0xFFFF8000);
  _device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  DrawQuad(10, 0, 4, 4, 0xFFFF8000);
  ReadBack();
  ExpectColorNear(At(2, 2), 0xFF804000, "vertex alpha only");
  // Here the texel's alpha of 0 is multiplied in, so the quad vanishes.
  EXPECT_EQ(At(12, 2), GREY);
}

TEST_F(D3D8GLTest, TextureTranslationUsesTheThirdRow) {
  BindTexture(2, 1, {0xFFFF0000, 0xFF0000FF});
  _device->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
  // The offset of 0.5 stands in the third row because two-component coordinates are transformed as
  // (u, v, 1). The left pixel samples u = 0.25 + 0.5 = 0.75, the blue texel; the right one gets
  // 1.25, which wraps to 0.25, the red texel.
  D3DXMATRIX shift(1, 0, 0, 0, 0, 1, 0, 0, 0.5f, 0, 1, 0, 0, 0, 0, 1);
  _device->SetTransform(D3DTS_TEXTURE0, &shift);
  DrawQuad(0, 0, 2, 1, 0xFFFFFFFF);
  ReadBack();
  EXPECT_EQ(At(0, 0), 0xFF0000FFu);
  EXPECT_EQ(At(1, 0), 0xFFFF0000u);
}

TEST_F(D3D8GLTest, AlphaBlendingMixesWithTheBackBuffer) {
  _device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FF, 1.0f, 0);
  // Alpha 0x80 is about half: red becomes 0x80 and 0x7F of the blue remains. With D3DBLEND_ONE the
  // second quad keeps the blue at 0xFF.
  DrawQuad(0, 0, 4, 4, 0x80FF0000);
  _device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
  DrawQuad(10, 0, 4, 4, 0x80FF0000);
  ReadBack();
  ExpectColorNear(At(2, 2), 0xFF80007F, "source alpha over");
  ExpectColorNear(At(12, 2), 0xFF8000FF, "additive");
}

TEST_F(D3D8GLTest, NullTextureDrawsTheVertexColourOnly) {
  // A black texture is bound and then taken away; if it were still sampled, the quad would come
  // out black.
  BindTexture(1, 1, {0xFF000000});
  _device->SetTexture(0, nullptr);
  DrawQuad(0, 0, 4, 4, 0xFF20A040);
  ReadBack();
  EXPECT_EQ(At(2, 2), 0xFF20A040u);
}

// The device gives up the CPU copy once the driver has the pixels: a later lock must hand back
// what was uploaded, and its unlock must upload what was changed.
TEST_F(D3D8GLTest, ALockAfterTheUploadHandsBackTheUploadedPixels) {
  BindTexture(2, 2, {0xFF102030, 0x80405060, 0x00708090, 0xFFA0B0C0});
  D3DLOCKED_RECT locked;
  ASSERT_EQ(_texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
  // Two texels of four bytes each, with no padding.
  ASSERT_EQ(locked.Pitch, 8);
  D3DCOLOR* texels = static_cast<D3DCOLOR*>(locked.pBits);
  EXPECT_EQ(texels[0], 0xFF102030u);
  EXPECT_EQ(texels[1], 0x80405060u);
  EXPECT_EQ(texels[2], 0x00708090u);
  EXPECT_EQ(texels[3], 0xFFA0B0C0u);
  texels[1] = 0xFF00FF00;
  ASSERT_EQ(_texture->UnlockRect(0), D3D_OK);
  DrawQuad(0, 0, 2, 2, 0xFFFFFFFF);
  ReadBack();
  // Texel 2 has alpha 0 and lets the background through, so pixel (0, 1) is not looked at.
  EXPECT_EQ(At(0, 0), 0xFF102030u);
  EXPECT_EQ(At(1, 0), 0xFF00FF00u);
  EXPECT_EQ(At(1, 1), 0xFFA0B0C0u);
  // A read-only lock reads the same pixels and leaves the texture as it was.
  ASSERT_EQ(_texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
  EXPECT_EQ(static_cast<const D3DCOLOR*>(locked.pBits)[1], 0xFF00FF00u);
  ASSERT_EQ(_texture->UnlockRect(0), D3D_OK);
  // Wipes the first quad, so the green found below must come from the second draw.
  _device->Clear(0, nullptr, D3DCLEAR_TARGET, GREY, 1.0f, 0);
  DrawQuad(0, 0, 2, 2, 0xFFFFFFFF);
  ReadBack();
  EXPECT_EQ(At(1, 0), 0xFF00FF00u);
  D3DSURFACE_DESC desc;
  ASSERT_EQ(_texture->GetLevelDesc(0, &desc), D3D_OK);
  EXPECT_EQ(desc.Size, 16u);
}

TEST_F(D3D8GLTest, ATextureThatOutlivesTheDeviceKeepsItsPixels) {
  BindTexture(2, 1, {0xFF102030, 0x80405060});
  _device->SetTexture(0, nullptr);
  // The count must reach 0 while the texture still exists: the texture does not keep the device
  // alive.
  ASSERT_EQ(_device->Release(), 0u);
  // Tells TearDown that the device is gone.
  _device = nullptr;
  D3DLOCKED_RECT locked;
  ASSERT_EQ(_texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
  EXPECT_EQ(static_cast<const D3DCOLOR*>(locked.pBits)[0], 0xFF102030u);
  EXPECT_EQ(static_cast<const D3DCOLOR*>(locked.pBits)[1], 0x80405060u);
  ASSERT_EQ(_texture->UnlockRect(0), D3D_OK);
  EXPECT_EQ(_texture->Release(), 0u);
  _texture = nullptr;
}

TEST_F(D3D8GLTest, DepthRunsFromZeroToOne) {
  _device->SetRenderState(D3DRS_ZENABLE, TRUE);
  _device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
  _device->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
  DrawQuad(0, 0, 4, 4, 0xFF00FF00, -500.0f);   // depth 0.25
  DrawQuad(0, 0, 4, 4, 0xFFFF0000, 500.0f);    // depth 0.75: behind
  // OpenGL's own depth range starts at -1, where -0.2 would be visible; this quad tells the two
  // conventions apart.
  DrawQuad(10, 0, 4, 4, 0xFFFF0000, -1400.0f); // depth -0.2: outside the range, clipped
  DrawQuad(20, 0, 4, 4, 0xFFFF0000, 999.0f);   // depth 0.9995: inside
  ReadBack();
  EXPECT_EQ(At(2, 2), 0xFF00FF00u);
  EXPECT_EQ(At(12, 2), GREY);
  EXPECT_EQ(At(22, 2), 0xFFFF0000u);
}

// This process's resident memory in KiB, from /proc/self/status; -1 when it cannot be read.
long ResidentKib() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // rfind with position 0 tests whether the line starts with the label.
    if (line.rfind("VmRSS:", 0) == 0) {
      // stol skips the blanks after the label and stops at the unit behind the number.
      return std::stol(line.substr(6));
    }
  }
  return -1;
}

TEST_F(D3D8GLTest, FramesPresentedWhereTheSwapDoesNothingDoNotPileUp) {
#ifdef QUENBOR_SANITIZE
  GTEST_SKIP() << "the sanitizers' quarantine of freed blocks grows the resident memory with every draw";
#endif
  // The offscreen driver's swap submits nothing: unless the present finishes the frame, Mesa keeps
  // every frame's draws, some 60 MiB more over these frames.
  auto present = [this](int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      _device->Clear(0, nullptr, D3DCLEAR_TARGET, GREY, 1.0f, 0);
      for (int quad = 0; quad < 1000; ++quad) {
        // 100 quads to a row: quad 250 goes to x = 50 × 8 = 400, y = 2 × 8 = 16.
        DrawQuad(static_cast<float>(quad % 100 * 8), static_cast<float>(quad / 100 * 8), 8, 8, 0xFFFF0000);
      }
      ASSERT_EQ(_device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    }
  };
  present(10);  // the driver's own allocations for the first frames
  const long before = ResidentKib();
  // Stops here if the memory could not be read, as the -1 would make the comparison worthless.
  ASSERT_GT(before, 0);
  present(150);
  // 8 MiB leaves room for noise yet lies far below the growth of unfinished frames.
  EXPECT_LT(ResidentKib() - before, 8 * 1024);
}

TEST_F(D3D8GLTest, CapabilitiesComeFromOpenGL) {
  D3DCAPS8 caps;
  ASSERT_EQ(_device->GetDeviceCaps(&caps), D3D_OK);
  EXPECT_GE(caps.MaxUserClipPlanes, 6u);
  EXPECT_GE(caps.MaxTextureWidth, 1024u);
  EXPECT_EQ(caps.TextureCaps & D3DPTEXTURECAPS_POW2, 0u);  // OpenGL 2 draws any size
  EXPECT_EQ(_device->TestCooperativeLevel(), D3D_OK);
}

TEST_F(D3D8GLTest, SwitchesBetweenDrawsTakeEffectWhetherOrNotTheyChangeAnything) {
  // Each draw sets its whole stage, as the engine does; textured and untextured draws alternate
  // and the same values repeat, so that only a real change may reach GL.
  BindTexture(1, 1, {0xFF808080});
  struct Step { bool textured; DWORD colorOp; D3DCOLOR vertex, expected; };
  // Step 1 repeats step 0. Steps 2 and 4 have no texture and must show the bare vertex colour,
  // even with ADD set. Step 5 returns to MODULATE after an untextured draw; a remembered state
  // that no longer matched GL would show the ADD result there.
  const Step steps[] = {
      {true, D3DTOP_MODULATE, 0xFF40C0FF, 0xFF206080},
      {true, D3DTOP_MODULATE, 0xFF40C0FF, 0xFF206080},
      {false, D3DTOP_MODULATE, 0xFF40C0FF, 0xFF40C0FF},
      {true, D3DTOP_ADD, 0xFF40C0FF, 0xFFC0FFFF},
      {false, D3DTOP_ADD, 0xFF102030, 0xFF102030},
      {true, D3DTOP_MODULATE, 0xFF40C0FF, 0xFF206080},
  };
  for (int i = 0; i < 6; ++i) {
    _device->SetTexture(0, steps[i].textured ? _texture : nullptr);
    _device->SetTextureStageState(0, D3DTSS_COLOROP, steps[i].colorOp);
    _device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    // Each step gets its own place, 10 pixels further right, so that one ReadBack serves all six.
    DrawQuad(static_cast<float>(10 * i), 0, 4, 4, steps[i].vertex);
  }
  ReadBack();
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    ExpectColorNear(At(10 * i + 2, 2), steps[i].expected, "draw");
  }
}

}  // namespace
