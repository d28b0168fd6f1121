// Native texture storages and loaders on the recording device: opacity bits, memory counters, the four kinds' load and unload.
#include <cstring>

#include "graphics/NativeTexture.h"
#include "graphics/ReferenceCountingTexture.h"
#include "NativeTextureFixture.h"
#include "support/FailureCapture.h"

namespace {

using testsupport::CaptureFailure;
using CountedAsIsTexture = ReferenceCountingTexture<AsIsNativeTexture>;
using CountedPow2Texture = ReferenceCountingTexture<Pow2NativeTexture>;

// Follows native textures through Acquire and Release on the recording device and looks at the
// state behind them: the opacity bits, the pixels kept in memory and the loader's shared byte
// counters. The storage attribute picks one of four kinds, which differ in when the size is known
// and where the pixels stay while the texture is loaded. The counters are static and shared by all
// textures, so each Acquire needs its Release before the fixture checks for zero at the end.
class NativeTextureStorageTest : public NativeTextureFixture {
 protected:
  static NativeTextureStorage& Storage(Texture& texture) { return *static_cast<NativeTexture&>(texture)._storage._object; }
  // Only for textures with one of the two memory kinds of storage: the cast is unchecked, and
  // another kind would give undefined behaviour.
  static NativeTextureMemoryStorage& Memory(Texture& texture) {
    return static_cast<NativeTextureMemoryStorage&>(Storage(texture));
  }
};

TEST_F(NativeTextureStorageTest, TheOpacityMapHoldsOneBitPerPixelAtTheOpacityLevel) {
  // A 3 × 3 image: pixel i (bottom row first) has alpha ALPHAS[i].
  const int ALPHAS[9] = {0, 127, 128, 254, 255, 0, 255, 64, 255};
  std::vector<uint32_t> pixels;
  for (int alpha : ALPHAS) {
    // The alpha goes into the top byte over one fixed colour, so 128 gives 0x80123456 and only the
    // alpha can decide a bit.
    pixels.push_back(static_cast<uint32_t>(alpha) << 24 | 0x123456);
  }
  std::string path = WritePicture("alphas.png", 3, 3, pixels);
  struct Case {
    const char* level;  // empty: the default
    BYTE bytes[2];
  };
  // A bit is set where the alpha is at least the level. The default acts as 128: pixels 2, 3, 4
  // and 6 give 0x5C, and pixel 8 is the lowest bit of the second byte. Level 0 takes in even alpha
  // 0, and 256 is beyond every alpha, so nothing is opaque.
  const Case cases[] = {{"0", {0xFF, 0x01}}, {"", {0x5C, 0x01}}, {"255", {0x50, 0x01}}, {"256", {0x00, 0x00}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    CountedAsIsTexture texture(
        *c.level == '\0' ? Element({{"path", path}, {"storage", "memory-keeping"}})
                         : Element({{"path", path}, {"storage", "memory-keeping"}, {"opacityLevel", c.level}}));
    // The map is filled by loading, so a question before Acquire fails instead of answering from
    // an empty map.
    EXPECT_EQ(CaptureFailure([&] { texture.IsPointOpaque(Point(0, 0)); }).Head(),
              "Assertion failed: _opacityMap.size() != 0");
    texture.Acquire();
    NativeTextureStorage& storage = Storage(texture);
    // Nine pixels need a second byte for the last one. Rows are not padded: the bits run on from
    // one row to the next.
    ASSERT_EQ(storage._opacityMap.size(), 2);
    EXPECT_EQ(storage._opacityMap[0], c.bytes[0]);
    EXPECT_EQ(storage._opacityMap[1], c.bytes[1]);
    for (int i = 0; i < 9; ++i) {
      // Pixel i is bit i % 8 of byte i / 8, counted from the lowest. Pixel 5 is the point (2, 1)
      // and bit 5 of the first byte.
      bool bit = (c.bytes[i / 8] >> (i % 8) & 1) != 0;
      EXPECT_EQ(texture.IsPointOpaque(Point(i % 3, i / 3)), bit) << i;
      EXPECT_EQ(texture.IsPointTransparent(Point(i % 3, i / 3)), !bit) << i;
    }
    // Outside the picture both questions answer no, so a caller must not take "not opaque" to mean
    // "transparent".
    for (const Point& outside : {Point(-1, 0), Point(3, 0), Point(0, -1), Point(0, 3)}) {
      EXPECT_FALSE(texture.IsPointOpaque(outside));
      EXPECT_FALSE(texture.IsPointTransparent(outside));
    }
    texture.Release();
  }
}

TEST_F(NativeTextureStorageTest, TheCountersFollowEveryUploadAndFreeAndTheExitReportShowsTheMost) {
  std::string large = WritePlain("large.png", 256, 256);
  std::string small = WritePlain("small.png", 128, 128);
  CountedAsIsTexture first(Element({{"path", large}, {"storage", "disk-onquery"}}));
  CountedPow2Texture second(Element({{"path", small}, {"storage", "disk-preload"}}));
  first.Acquire();
  // Four bytes a pixel: 256 * 256 * 4 = 262144. The small one adds 128 * 128 * 4 = 65536, which
  // makes 327680, the peak that must survive the first release.
  EXPECT_EQ(NativeTextureLoader::_currentLoaded, 262144);
  second.Acquire();
  EXPECT_EQ(NativeTextureLoader::_currentLoaded, 327680);
  first.Release();
  EXPECT_EQ(NativeTextureLoader::_currentLoaded, 65536);
  EXPECT_EQ(NativeTextureLoader::_maxLoaded, 327680);
  // The report refuses to run while a texture is still loaded. The log is checked further down to
  // show that this attempt wrote no line.
  testsupport::ReportedFailure early = CaptureFailure([] { NativeTextureLoader::ReportMaxMemoryUsage(); });
  EXPECT_EQ(early.Head(), "Assertion failed: _currentLoaded == 0");
  EXPECT_EQ(early.File(), "graphics/NativeTextureLoader.cpp");
  second.Release();
  EXPECT_EQ(NativeTextureLoader::_currentLoaded, 0);
  EXPECT_EQ(Occurrences(LogText(), "Max video memory usage: "), 0u);
  NativeTextureLoader::ReportMaxMemoryUsage();
  EXPECT_EQ(Occurrences(LogText(), "Max video memory usage: 327680"), 1u);
}

TEST_F(NativeTextureStorageTest, MemoryReversePixelsTravelToTheDeviceAndBackUnchanged) {
  samples::Picture picture = samples::TestPicture();
  std::string path = WriteTestPicture();
  for (bool pow2 : {false, true}) {
    SCOPED_TRACE(pow2);
    WeakObjectSmartPointer<XmlElement> element = Element({{"path", path}, {"storage", "memory-reverse"}});
    // The two classes are unrelated pointer types to the conditional operator, so one side is cast
    // to the common base.
    ObjectSmartPointer<Texture> texture(pow2 ? static_cast<Texture*>(new CountedPow2Texture(element))
                                             : new CountedAsIsTexture(element));
    NativeTextureMemoryStorage& storage = Memory(*texture._object);
    // This kind holds its pixels from construction on, before any Acquire.
    ASSERT_EQ(storage._data.size(), 100 * 60 * 4);
    ASSERT_EQ(std::memcmp(storage._data.Data(), picture.pixels.data(), 100 * 60 * 4), 0);
    // The second round uploads what the first one read back, so a loss on the way from the device
    // would show in it.
    for (int cycle = 0; cycle < 2; ++cycle) {
      SCOPED_TRACE(cycle);
      texture->Acquire();
      EXPECT_EQ(storage._data.size(), 0);  // never held twice
      // With powers of two 100 by 60 becomes 128 by 64, or 32768 bytes against 24000. After the
      // release the data is 24000 bytes again, so the padding must not come back with the pixels.
      EXPECT_EQ(NativeTextureLoader::_currentLoaded, pow2 ? 128 * 64 * 4 : 100 * 60 * 4);
      texture->Release();
      EXPECT_EQ(NativeTextureLoader::_currentLoaded, 0);
      ASSERT_EQ(storage._data.size(), 100 * 60 * 4);
      EXPECT_EQ(std::memcmp(storage._data.Data(), picture.pixels.data(), 100 * 60 * 4), 0);
    }
  }
}

// In contrast to "memory-reverse", the copy stays while the texture is loaded, and a release has
// nothing to fetch from the device.
TEST_F(NativeTextureStorageTest, KeepingMemoryHoldsItsPixelsWhileLoadedToo) {
  std::string path = WriteTestPicture();
  CountedAsIsTexture texture(Element({{"path", path}, {"storage", "memory-keeping"}}));
  texture.Acquire();
  EXPECT_EQ(Memory(texture)._data.size(), 100 * 60 * 4);
  texture.Release();
  EXPECT_EQ(Memory(texture)._data.size(), 100 * 60 * 4);
  EXPECT_EQ(_log->Count("IDirect3DTexture8::LockRect"), 1u);  // uploaded, never read back
}

TEST_F(NativeTextureStorageTest, OnQueryStorageKnowsItsSizeOnlyWhileLoaded) {
  std::string path = WritePlain("plain.png", 8, 4);
  CountedAsIsTexture texture(Element({{"path", path}, {"storage", "disk-onquery"}}));
  EXPECT_EQ(CaptureFailure([&] { texture.GetRectangle(); }).Head(), "Assertion failed: _width > 0");
  texture.Acquire();
  EXPECT_EQ(texture.GetRectangle().width, 8);
  EXPECT_EQ(texture.GetRectangle().height, 4);
  // The last column and row of the 8 by 4 picture, whose colour has full alpha.
  EXPECT_TRUE(texture.IsPointOpaque(Point(7, 3)));
  texture.Release();
  // Release forgets the size as well, so the width check fails before the opacity map is looked
  // at.
  EXPECT_EQ(CaptureFailure([&] { texture.IsPointOpaque(Point(0, 0)); }).Head(), "Assertion failed: _width > 0");
}

TEST_F(NativeTextureStorageTest, PreloadStorageFailsWhenTheFileChangedItsSize) {
  std::string path = WritePlain("plain.png", 8, 4);
  CountedAsIsTexture texture(Element({{"path", path}, {"storage", "disk-preload"}}));
  EXPECT_EQ(texture.GetRectangle().width, 8);  // from the header, before any load
  // Reading the size needs no texture on the device.
  EXPECT_EQ(_log->Count("CreateTexture"), 0u);
  texture.Acquire();
  texture.Release();
  WritePlain("plain.png", 16, 4);
  // The failing Acquire runs in a child process that exits with code 1, so the texture in this
  // process stays unloaded and can be tried again with the next file.
  EXPECT_EXIT(texture.Acquire(), testing::ExitedWithCode(1), "_width == oldWidth");
  // The width is back at 8, so only the height check can stop this load.
  WritePlain("plain.png", 8, 8);
  EXPECT_EXIT(texture.Acquire(), testing::ExitedWithCode(1), "_height == oldHeight");
  WritePlain("plain.png", 8, 4);
}

TEST_F(NativeTextureStorageTest, PowerOfTwoRoundingAndTheIdentityLoadersFactors) {
  // Each pair is a value and its rounded result: an exact power stays as it is, anything else goes
  // up to the next one, however near the lower one lies.
  const int cases[][2] = {{1, 1}, {5, 8}, {8, 8}, {600, 1024}, {1023, 1024}};
  for (const auto& c : cases) {
    EXPECT_EQ(NativeTexturePower2Loader::RoundUpToPowerOfTwo(c[0]), c[1]) << c[0];
  }
  EXPECT_EQ(CaptureFailure([] { NativeTexturePower2Loader::RoundUpToPowerOfTwo(0); }).Head(),
            "Assertion failed: value > 0");
  NativeTextureIdentityLoader identity(&Render::device._d3dDevice);
  float x = 0.0f;
  float y = 0.0f;
  // The identity loader scales nothing, and asking it for factors is an error in the caller
  // whatever the arguments.
  EXPECT_EQ(CaptureFailure([&] { identity.GetFactors(x, y); }).Head(), "Assertion failed: false");
}

}  // namespace
