// Old textures on the recording device: release rules, the power-of-two upload check, masks, frame names, frame checks.
#include <cstring>

#include "app/RectangleTexture.h"
#include "graphics/FrameAnimation.h"
#include "graphics/OldAnimation.h"
#include "support/FailureCapture.h"
#include "support/RenderDeviceFixture.h"

namespace {

using testsupport::CaptureFailure;

// Checks old textures and the frame classes built on them against a recording device, without
// comparing drawn pixels. Tests fill in an image description by hand, call Upload, and look at the
// texture's fields, the logged releases or the captured assertion text. Images given without
// pixels take them from the global imageBuffer, which the mask test fills first. The log is not
// cleared between steps, so release counts add up within a test.
class OldTextureTest : public RenderDeviceFixture {
 protected:
  void SetUp() override {
    // The base fixture has to be set up before a device can be created on it.
    RenderDeviceFixture::SetUp();
    CreateDevice();
  }
};

TEST_F(OldTextureTest, ADeviceTextureIsReleasedOnceWhoeverReleasesIt) {
  {
    OldTexture dropped;
    dropped.image = Image{false, nullptr, true, 2, 2, 4};
    dropped.Upload();
    ASSERT_NE(dropped._tex, nullptr);
  }
  // Leaving the block destroyed the texture, and that gave the one release.
  EXPECT_EQ(_log->Count("IDirect3DTexture8::Release"), 1u);  // by the destructor
  {
    OldTexture released;
    // 2 x 2 pixels of 4 bytes make 16. The upload frees this array, so it must come from new[] and
    // must not be deleted here.
    released.image = Image{true, new BYTE[16], true, 2, 2, 4};
    released.Upload();
    EXPECT_EQ(released.image.pixels, nullptr);  // the pixel copy is freed by the upload
    Render::device.ReleaseTexture(&released);
    EXPECT_EQ(released._tex, nullptr);
    // The first release set _tex to null, so this one and the destructor release nothing more: the
    // total goes from 1 to 2.
    Render::device.ReleaseTexture(&released);
  }
  EXPECT_EQ(_log->Count("IDirect3DTexture8::Release"), 2u);
}

TEST_F(OldTextureTest, AnOldTextureMustBeAPowerOfTwo) {
  OldTexture texture;
  texture.image = Image{false, nullptr, true, 100, 64, 4};
  // 100 & 99 is 96, not 0, so the width is refused.
  EXPECT_EQ(CaptureFailure([&] { texture.Upload(); }).Head(),
            "Assertion failed: image.width > 0 && (image.width & (image.width - 1)) == 0");
  texture.image.width = 64;
  // Zero would pass the bit test, as 0 & -1 is 0; the check for a positive size is what refuses
  // it. The width is corrected first because it is checked before the height.
  texture.image.height = 0;
  EXPECT_EQ(CaptureFailure([&] { texture.Upload(); }).Head(),
            "Assertion failed: image.height > 0 && (image.height & (image.height - 1)) == 0");
}

TEST_F(OldTextureTest, TheMaskHoldsOneBitPerImagePixelAtTheOpacityLevel) {
  struct Case {
    int level;
    unsigned char row0[2];
  };
  // A 9 × 1 image in a 16-pixel-wide buffer row; alpha of pixel x is 32 × x.
  const Case cases[] = {{0, {0xFF, 0x01}}, {128, {0xF0, 0x01}}, {256, {0x00, 0x00}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    std::memset(imageBuffer, 0, 16 * 4);
    for (int x = 0; x < 9; ++x) {
      // Pixel 8 would be 256, which wraps to 0 in a byte, so it is capped at 255.
      imageBuffer[x * 4 + 3] = static_cast<BYTE>(std::min(255, 32 * x));
    }
    RectangleTexture texture(true);
    EXPECT_EQ(texture._opacityLevel, 128);
    // Set before the first upload, because the mask is made then and not again.
    texture._opacityLevel = c.level;
    texture.image = Image{false, nullptr, true, 16, 1, 4};
    texture._imageWidth = 9;
    texture._imageHeight = 1;
    texture._textureWidth = 16;
    texture._textureHeight = 1;
    texture.Upload();
    EXPECT_EQ(texture._maskRowBytes, 2);
    ASSERT_NE(texture._mask, nullptr);
    EXPECT_EQ(texture._mask[0], c.row0[0]);
    EXPECT_EQ(texture._mask[1], c.row0[1]);
    unsigned char* mask = texture._mask;
    Render::device.ReleaseTexture(&texture);
    texture.Upload();
    EXPECT_EQ(texture._mask, mask);  // made once, kept over releases and uploads
  }
  // The mask needs the alpha of four-component pixels, so a three-component image is refused.
  RectangleTexture threeComponents(true);
  threeComponents.image = Image{false, nullptr, true, 4, 4, 3};
  EXPECT_EQ(CaptureFailure([&] { threeComponents.Upload(); }).Head(), "Assertion failed: image.components == 4");
}

TEST_F(OldTextureTest, FrameFilesAreNumberedWithZerosToTheLengthOfStartPlusKeys) {
  struct Case {
    int start, step, keys;
    std::vector<std::string> names;
  };
  // Numbers are padded to the digits of start + keys: 1 + 9 = 10 gives two digits, hence f01. 5 +
  // 4 = 9 gives one, and longer numbers are then written in full: frame 3 is 5 + 3 * 5 = 20.
  const Case cases[] = {
      {1, 1, 9, {"a\\f01.png", "a\\f02.png", "a\\f09.png"}},
      {0, 1, 10, {"a\\f00.png", "a\\f01.png", "a\\f09.png"}},
      {5, 5, 4, {"a\\f5.png", "a\\f10.png", "a\\f20.png"}},
  };
  for (const Case& c : cases) {
    FrameAnimation animation("a\\", "f", "png", c.keys, c.start, c.step, false);
    ASSERT_EQ(animation._frames.size(), static_cast<size_t>(c.keys));
    EXPECT_EQ((std::vector<std::string>{animation.FrameFileName(0), animation.FrameFileName(1),
                                        animation.FrameFileName(c.keys - 1)}),
              c.names);
  }
}

TEST_F(OldTextureTest, OldAnimationFramesAreChecked) {
  RectangleTexture sheet;
  sheet._imageWidth = sheet._textureWidth = 8;
  sheet._imageHeight = sheet._textureHeight = 8;
  OldAnimation animation;
  animation.texture = &sheet;
  animation._iFramesCount = 4;
  EXPECT_EQ(CaptureFailure([&] { animation.SetFirstFrame(4); }).Head(),
            "Assertion failed: 0 <= iFrame && iFrame < _iFramesCount");
  EXPECT_EQ(CaptureFailure([&] { animation.SetLastFrame(-1); }).Head(),
            "Assertion failed: 0 <= iFrame && iFrame < _iFramesCount");
  animation.SetLastFrame(3);
  EXPECT_EQ(CaptureFailure([&] { animation.SetFrame(1); }).Head(), "Assertion failed: width > 0");
  // A frame 16 wide does not fit once into a sheet 8 wide, so the frames per row come out as 0.
  animation.width = 16;
  animation.height = 4;
  EXPECT_EQ(CaptureFailure([&] { animation.SetFrame(1); }).Head(), "Assertion failed: framesPerRow > 0");
  animation.width = 4;
  animation.uSize = animation.vSize = 0.5f;
  // With frames of 4 x 4 there are two per row, so frame 3 is column 1 of the second row. Rows
  // count from the top while v grows upwards, so it spans u from 0.5 to 1 and v from 0 to 0.5.
  animation.SetFrame(3);
  EXPECT_EQ(std::vector<float>({animation.uLeft, animation.uRight, animation.vBottom, animation.vTop}),
            std::vector<float>({0.5f, 1.0f, 0.0f, 0.5f}));
}

}  // namespace
