// Pixel tests of old textures: rectangle textures with and without padding, frame animations and old animation frames.
#include <string>
#include <vector>

#include "BitmapFontMaker.h"
#include "app/RectangleTexture.h"
#include "graphics/FrameAnimation.h"
#include "graphics/OldAnimation.h"
#include "support/GLPixelFixture.h"

namespace {

// Distinct opaque colours, as 0xAARRGGBB (the same word the back buffer gives).
D3DCOLOR Colour(int i) {
  return 0xFF000000u | static_cast<D3DCOLOR>((i * 37) % 256) << 16 | static_cast<D3DCOLOR>((i * 91) % 256) << 8 |
         static_cast<D3DCOLOR>(255 - (i * 53) % 256);
}

class OldTextureGLTest : public GLPixelFixture {
 protected:
  // A PNG of width × height pixels, pixel i (bottom row first) coloured Colour(i + first).
  std::vector<D3DCOLOR> WritePicture(const std::string& name, int width, int height, int first = 0) {
    std::vector<D3DCOLOR> pixels(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < pixels.size(); ++i) {
      pixels[i] = Colour(static_cast<int>(i) + first);
    }
    std::string error;
    EXPECT_TRUE(fontmaker::WritePng(_folder.File(name), width, height, pixels, error)) << error;
    return pixels;
  }

  // Expects the picture at (x, y) pixel for pixel, and the clear colour around it.
  void ExpectPicture(int x, int y, int width, int height, const std::vector<D3DCOLOR>& pixels) {
    ExpectArea(x, y, width, height, [&](int column, int row) { return pixels[row * width + column]; });
  }
};

TEST_F(OldTextureGLTest, ARectangleTextureDrawsItsImageWithOrWithoutPadding) {
  for (bool pow2 : {false, true}) {
    SCOPED_TRACE(pow2);
    PermanentStorage::SetGlobalBool("force pow2", pow2);
    Begin();
    std::vector<D3DCOLOR> pixels = WritePicture("picture.png", 5, 3);
    RectangleTexture texture("picture.png");
    EXPECT_EQ(texture.GetImageRect().width, 5);
    EXPECT_EQ(texture.GetTextureRect().width, pow2 ? 8 : 5);
    EXPECT_EQ(texture.GetTextureRect().height, pow2 ? 4 : 3);
    texture.Upload();
    texture._filter = 0;
    Render::device.BindTexture(texture);
    texture.Draw(Point(300, 100));
    ReadBack();
    ExpectPicture(300, 100, 5, 3, pixels);
    Render::device.EnableTexture(false);
    Render::device.ReleaseTexture(&texture);
  }
}

TEST_F(OldTextureGLTest, FrameAnimationFramesLoadFromNumberedFilesAndDraw) {
  Begin();
  std::vector<std::vector<D3DCOLOR>> frames;
  for (int i = 0; i < 3; ++i) {
    // Numbers 1, 3, 5: no zeros, since the decimal text of start + keys has one digit.
    frames.push_back(WritePicture("walk" + std::to_string(1 + i * 2) + ".png", 3, 2, i * 10));
  }
  FrameAnimation animation("", "walk", "png", 3, 1, 2, true);
  animation.LoadFrames();
  for (int i = 0; i < 3; ++i) {
    Render::device.BindTexture(*animation._frames[i]);
    animation._frames[i]->Draw(Point(100 + i * 10, 50));
  }
  ReadBack();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ExpectPicture(100 + i * 10, 50, 3, 2, frames[i]);
  }
  Render::device.EnableTexture(false);
  animation.ReleaseFrames();
  for (RectangleTexture* frame : animation._frames) {
    EXPECT_EQ(frame->_tex, nullptr);
  }
}

TEST_F(OldTextureGLTest, AnOldAnimationShowsItsFramesFromTheTopLeftOfTheSheet) {
  PermanentStorage::SetGlobalBool("force pow2", true);
  Begin();
  // A sheet of 3 × 2 frames of 2 × 2 pixels, 6 × 4 in a file, 8 × 4 on the device.
  std::vector<D3DCOLOR> sheet = WritePicture("sheet.png", 6, 4);
  RectangleTexture texture("sheet.png");
  texture.Upload();
  texture._filter = 0;
  OldAnimation animation;
  animation.texture = &texture;
  animation.width = 2;
  animation.height = 2;
  animation._iFramesCount = 6;
  animation.SetLastFrame(5);
  animation.SetFirstFrame(0);
  animation.uSize = 2.0f / texture._textureWidth;
  animation.vSize = 2.0f / texture._textureHeight;
  Render::device.BindTexture(texture);
  for (int frame = 0; frame < 6; ++frame) {
    animation.SetFrame(frame + 6);  // wraps round to the same frame
    EXPECT_EQ(animation.current, frame);
    Render::device.DrawTexturedRect(Rect(100 + frame * 4, 300, 2, 2), animation.uLeft, animation.uRight,
                                    animation.vBottom, animation.vTop);
  }
  ReadBack();
  for (int frame = 0; frame < 6; ++frame) {
    // Frame 0 is the top-left cell; the picture's rows are stored bottom first.
    int left = (frame % 3) * 2, bottom = 4 - 2 - (frame / 3) * 2;
    for (int row = 0; row < 2; ++row) {
      for (int column = 0; column < 2; ++column) {
        EXPECT_EQ(At(100 + frame * 4 + column, 300 + row), sheet[(bottom + row) * 6 + left + column])
            << frame << ": " << column << "," << row;
      }
    }
  }
  Render::device.EnableTexture(false);
  Render::device.ReleaseTexture(&texture);
}

}  // namespace
