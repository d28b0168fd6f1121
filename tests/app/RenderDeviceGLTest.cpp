// Pixel tests of the render device on the OpenGL device: clear, rectangles, clipping, texels, colour operations, blending.
#include <cstdlib>
#include <cstring>

#include "app/Image.h"
#include "app/OldTexture.h"
#include "app/RenderDevice.h"
#include "support/GLPixelFixture.h"

#include <gtest/gtest.h>

namespace {

// Draws through the global render device and checks the resulting pixels. SetUp() opens the scene
// with Begin() once the base fixture is ready; each test then draws, calls ReadBack() and looks at
// pixels through At(), so anything drawn after the read is not seen. Tests that need texels go
// through BindTexture(), which fills the one shared texture member, and TearDown() releases it
// before the base fixture closes.
class RenderDeviceGLTest : public GLPixelFixture {
 protected:
  void SetUp() override {
    GLPixelFixture::SetUp();
    Begin();
  }

  void TearDown() override {
    // Tests that never call BindTexture() leave _tex null and have nothing to release. Texturing
    // is switched off before the bound texture goes.
    if (_texture._tex != nullptr) {
      Render::device.EnableTexture(false);
      Render::device.ReleaseTexture(&_texture);
    }
    GLPixelFixture::TearDown();
  }

  // Uploads and binds a texture of B, G, R, A words, row 0 at the bottom.
  void BindTexture(int width, int height, const std::vector<D3DCOLOR>& texels, int modulate = 1) {
    _texture.image.width = width;
    _texture.image.height = height;
    _texture.image.components = 4;
    _texture.image.alphaChannel = true;
    // The pixels travel through the shared imageBuffer, so they must be in place before
    // CreateTexture(). Four bytes are copied per texel; texels has to hold width * height entries,
    // which is not checked here.
    std::memcpy(imageBuffer, texels.data(), texels.size() * 4);
    Render::device.CreateTexture(&_texture);
    _texture._modulate = modulate;
    Render::device.BindTexture(_texture);
  }

  OldTexture _texture;
};

// Channels may differ by one step between rounding conventions.
void ExpectColorNear(D3DCOLOR actual, D3DCOLOR expected) {
  // Stops at 24 bits, so blue, green and red are compared and alpha is not.
  for (int shift = 0; shift < 24; shift += 8) {
    int a = static_cast<int>((actual >> shift) & 0xFF), e = static_cast<int>((expected >> shift) & 0xFF);
    EXPECT_LE(std::abs(a - e), 1) << std::hex << "got 0x" << actual << ", expected 0x" << expected;
  }
}

TEST_F(RenderDeviceGLTest, TheSceneStartsInTheClearColour) {
  ReadBack();
  for (D3DCOLOR pixel : {At(0, 0), At(799, 0), At(0, 599), At(799, 599), At(400, 300)}) {
    EXPECT_EQ(pixel, GREY);
  }
}

TEST_F(RenderDeviceGLTest, AnOpaqueRectangleCoversExactlyItsPixels) {
  Render::device.EnableTexture(false);
  Render::device.PushColor(Color(255, 0, 0));
  Render::device.DrawRect(10, 20, 30, 40);
  Render::device.PopColor();
  ReadBack();
  // Scans a border two pixels wide around the rectangle as well, so an edge that is one pixel off
  // in either direction fails.
  for (int y = 18; y < 62; ++y) {
    for (int x = 8; x < 42; ++x) {
      bool inside = x >= 10 && x < 40 && y >= 20 && y < 60;
      ASSERT_EQ(At(x, y), inside ? 0xFFFF0000u : GREY) << x << "," << y;
    }
  }
}

TEST_F(RenderDeviceGLTest, AClipRectangleCutsTheRectangle) {
  Render::device.EnableTexture(false);
  Render::device.PushClipRect(Rect(20, 30, 10, 15), CLIP_ALL);
  // Only the right side of this rectangle counts: it cuts x at 25 inside the outer clip (x 20 to
  // 29, y 30 to 44), which leaves 5 by 15 pixels.
  Render::device.PushClipRect(Rect(0, 0, 25, 600), CLIP_RIGHT);
  Render::device.DrawRect(10, 20, 30, 40);
  Render::device.PopClipRect();
  Render::device.PopClipRect();
  Render::device.DrawRect(100, 100, 2, 2);  // no clipping left
  ReadBack();
  for (int y = 18; y < 62; ++y) {
    for (int x = 8; x < 42; ++x) {
      bool inside = x >= 20 && x < 25 && y >= 30 && y < 45;
      ASSERT_EQ(At(x, y), inside ? 0xFFFFFFFFu : GREY) << x << "," << y;
    }
  }
  EXPECT_EQ(At(101, 101), 0xFFFFFFFFu);
}

TEST_F(RenderDeviceGLTest, ATextureDrawnAtItsSizeMapsTexelToPixel) {
  std::vector<D3DCOLOR> texels(8 * 4);
  for (int i = 0; i < 32; ++i) {
    // Red climbs from 0 to 248 while blue falls from 255 to 7, so no two texels are alike and a
    // shifted or flipped row shows up.
    texels[i] = 0xFF000000u | static_cast<D3DCOLOR>(i * 8) << 16 | static_cast<D3DCOLOR>(255 - i * 8);
  }
  BindTexture(8, 4, texels);  // linear filtering, as textures are made
  Render::device.DrawRect(100, 200, 8, 4);
  ReadBack();
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 8; ++column) {
      SCOPED_TRACE(testing::Message() << column << "," << row);
      ExpectColorNear(At(100 + column, 200 + row), texels[row * 8 + column]);
    }
  }
}

TEST_F(RenderDeviceGLTest, ModulateAndAddCombineTextureAndColour) {
  struct Case {
    int modulate;
    Color color;
    // Modulating multiplies: red 0x80 * 0x80 / 255 gives 0x40, blue 0xC0 * 0x60 / 255 gives 0x48.
    // Adding gives red 0xA0 and green 0x70, while blue reaches 0x110 and stops at 0xFF.
    D3DCOLOR expected;
  };
  // The texel is r 0x80, g 0x40, b 0xC0; sums above 255 saturate.
  const Case cases[] = {{1, Color(0x80, 0xFF, 0x60), 0xFF404048}, {0, Color(0x20, 0x30, 0x50), 0xFFA070FF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.modulate);
    // Both cases share _texture, so the first case's texture is released before BindTexture()
    // creates another in it.
    if (_texture._tex != nullptr) {
      Render::device.EnableTexture(false);
      Render::device.ReleaseTexture(&_texture);
    }
    BindTexture(1, 1, {0xFF8040C0}, c.modulate);
    Render::device.PushColor(c.color);
    Render::device.DrawRect(50, 50, 4, 4);
    Render::device.PopColor();
    ReadBack();
    ExpectColorNear(At(51, 51), c.expected);
  }
}

TEST_F(RenderDeviceGLTest, AlphaBlendsNormallyAndAdditively) {
  Render::device.EnableTexture(false);
  Render::device.PushAlpha(0.5f);  // alpha byte 127 over the grey 60
  Render::device.DrawRect(10, 10, 4, 4);
  Render::device.SetBlendMode(2);
  Render::device.DrawRect(20, 10, 4, 4);
  Render::device.SetBlendMode(0);
  Render::device.PopAlpha();
  ReadBack();
  // Normal blending weighs white by 127 and grey by 128, giving 157. Additive blending keeps the
  // grey whole: 127 + 60 = 187. Multiplying by 0x010101 copies the value into all three channels.
  int normal = (255 * 127 + 60 * 128 + 127) / 255, added = 127 + 60;
  ExpectColorNear(At(11, 11), 0xFF000000u | D3DCOLOR(normal) * 0x010101u);
  ExpectColorNear(At(21, 11), 0xFF000000u | D3DCOLOR(added) * 0x010101u);
  EXPECT_EQ(At(30, 11), GREY);
}

}  // namespace
