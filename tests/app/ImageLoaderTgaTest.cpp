// The image loader on TGA files written by hand: raw and run-length pixels, refusals, size limits.
#include "ImageFiles.h"
#include "ImageLoaderFixture.h"

namespace {

using imagefiles::TgaHeader;

// A 3 × 2 picture in file order (bottom row first), blue, green, red, alpha; pixels 2 and 3 are equal
// so that the run-length form has a run.
const std::vector<std::vector<BYTE>> PIXELS = {{1, 2, 3, 4},     {5, 6, 7, 8},     {9, 10, 11, 12},
                                               {9, 10, 11, 12}, {13, 14, 15, 16}, {17, 18, 19, 20}};

// Only the first depth / 8 bytes go into the file: depth 32 gives all four, depth 24 gives blue,
// green and red and drops alpha.
std::string Pixel(int index, int depth) {
  return std::string(PIXELS[index].begin(), PIXELS[index].begin() + depth / 8);
}

std::string RawPixels(int depth) {
  std::string bytes;
  for (int i = 0; i < 6; ++i) {
    bytes += Pixel(i, depth);
  }
  return bytes;
}

// A raw packet of two, a run of two, a raw packet of two.
std::string RlePixels(int depth) {
  // In a packet header the top bit marks a run and the low seven bits hold the pixel count less
  // one, so 0x01 is two raw pixels and 0x81 is one stored pixel used twice. Pixel 3 is therefore
  // not written. At depth 24 this makes 3 headers and 5 pixels, 18 bytes.
  return "\x01" + Pixel(0, depth) + Pixel(1, depth) + "\x81" + Pixel(2, depth) + "\x01" + Pixel(4, depth) +
         Pixel(5, depth);
}

std::vector<BYTE> Expected(int depth) {
  std::vector<BYTE> bytes;
  for (const std::vector<BYTE>& p : PIXELS) {
    // A 24-bit file has no alpha, so its pixels must come out opaque, with 255. The order of rows
    // and of colour bytes is that of the file; nothing is flipped or swapped.
    bytes.insert(bytes.end(), {p[0], p[1], p[2], static_cast<BYTE>(depth == 32 ? p[3] : 255)});
  }
  return bytes;
}

class ImageLoaderTgaTest : public ImageLoaderTestBase {
 protected:
  // Loads the bytes as a TGA file; returns the failure (or "") and keeps the boxes written to stderr.
  std::string LoadBytes(const std::string& bytes, Image& image) {
    _folder.Write("t.tga", bytes);
    // GetCapturedStderr both ends the capture and returns the text, so the two calls must stay
    // paired around the load. _boxes holds the output of the latest load.
    testing::internal::CaptureStderr();
    std::string failure = TryLoad(File("t.tga"), image);
    _boxes = testing::internal::GetCapturedStderr();
    return failure;
  }
  std::string _boxes;
};

TEST_F(ImageLoaderTgaTest, TrueColourPicturesDecodeToBgraBottomFirst) {
  const struct {
    const char* name;
    int type, depth, idLength;
    std::string pixels;
  } cases[] = {{"32-bit raw", 2, 32, 0, RawPixels(32)},
               {"32-bit run-length", 10, 32, 0, RlePixels(32)},
               {"24-bit raw", 2, 24, 3, RawPixels(24)},
               {"24-bit run-length", 10, 24, 0, RlePixels(24)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Pixels left from the case before would let a loader that writes nothing pass, so the buffer
    // is filled with a known byte first.
    std::memset(imageBuffer, STALE, IMAGE_BUFFER_SIZE);
    Image image;
    // The id text stands between header and pixels. In the 24-bit raw case it is three letters,
    // and a loader that did not skip them would take them for the first pixel.
    std::string file = TgaHeader(c.type, 3, 2, c.depth, 0, 0, 0, c.idLength) + std::string(c.idLength, 'i') + c.pixels;
    ASSERT_EQ(LoadBytes(file, image), "");
    EXPECT_EQ(_boxes, "");
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.components, 4);
    EXPECT_TRUE(image.alphaChannel);
    EXPECT_EQ(Pixels(6 * 4), Expected(c.depth));
    // The picture takes 6 * 4 = 24 bytes, so byte 24 is the first that the loader must leave
    // alone.
    EXPECT_EQ(imageBuffer[6 * 4], STALE);
  }
}

TEST_F(ImageLoaderTgaTest, APacketRunningPastThePictureIsCutAtItsEnd) {
  const struct {
    const char* name;
    // Both packets are for a 2 x 1 picture: 0x84 announces a run of 5 pixels and 0x03 a raw packet
    // of 4, where just 2 fit.
    std::string pixels;
  } cases[] = {{"run", "\x84" + Pixel(0, 32)},
               {"raw", "\x03" + Pixel(0, 32) + Pixel(1, 32) + Pixel(2, 32) + Pixel(4, 32)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::memset(imageBuffer, STALE, IMAGE_BUFFER_SIZE);
    Image image;
    ASSERT_EQ(LoadBytes(TgaHeader(10, 2, 1, 32) + c.pixels, image), "");
    EXPECT_EQ(std::vector<BYTE>(imageBuffer, imageBuffer + 4), PIXELS[0]);
    // Two pixels of 4 bytes fill bytes 0 to 7; a packet that was not cut would spill into byte 8.
    EXPECT_EQ(imageBuffer[8], STALE);
  }
}

TEST_F(ImageLoaderTgaTest, PicturesTheLoaderCannotStoreAreRefusedWithoutNewPixels) {
  std::string name = File("t.tga");
  // The cut cases stop at chosen places: 17 raw bytes are one short of 3 * 2 * 3 = 18, and 12
  // run-length bytes (7 + 4 + 1) end right after the last packet's header, before its pixels. The
  // largest header asks for 65535 * 65535 * 4 = 17179344900 bytes, more than 32 bits hold, so a
  // check on a wrapped product could let it through.
  const struct {
    const char* name;
    std::string bytes;
    std::string box;  // what the "TGA" box says, if one is shown
    std::string failure;
  } cases[] = {
      {"image type 5", TgaHeader(5, 3, 2, 32) + RawPixels(32), "TGA: Unsupported image type.\n",
       name + " - Unsupported image type."},
      {"image type 12", TgaHeader(12, 3, 2, 32) + RawPixels(32), "TGA: Unsupported image type.\n",
       name + " - Unsupported image type."},
      {"16-bit palette", TgaHeader(1, 3, 2, 8, 1, 2, 16) + "abcd" + std::string(6, '\1'),
       "TGA: Only 24bit paletted images are supported.\n", name + " - Only 24bit paletted images are supported."},
      {"no palette", TgaHeader(9, 3, 2, 8, 0, 0, 0), "TGA: Only 24bit paletted images are supported.\n",
       name + " - Only 24bit paletted images are supported."},
      {"16-bit pixels", TgaHeader(2, 3, 2, 16) + RawPixels(32), "TGA: Unsupported image depth.\n",
       name + " - Unsupported image depth."},
      {"8-bit palette indices", TgaHeader(1, 3, 2, 8, 1, 1, 24) + "rgb" + std::string(6, '\0'),
       "TGA: Unsupported image depth.\n", name + " - Unsupported image depth."},
      {"24-bit palette indices", TgaHeader(1, 1, 1, 24, 1, 1, 24) + "rgb" + std::string(1, '\0'), "",
       name + " - Unsupported image type."},
      {"grey", TgaHeader(3, 3, 2, 32) + RawPixels(32), "", name + " - Unsupported image type."},
      {"empty file", "", "", name + " - file corrupted"},
      {"cut header", TgaHeader(2, 3, 2, 32).substr(0, 11), "", name + " - file corrupted"},
      {"cut palette", TgaHeader(1, 3, 2, 24, 1, 100, 24) + "rgb", "", name + " - file corrupted"},
      {"cut raw pixels", TgaHeader(2, 3, 2, 24) + RawPixels(24).substr(0, 17), "", name + " - file corrupted"},
      {"cut run-length pixels", TgaHeader(10, 3, 2, 24) + RlePixels(24).substr(0, 12), "", name + " - file corrupted"},
      {"cut run pixel", TgaHeader(10, 3, 2, 24) + "\x85" + "ab", "", name + " - file corrupted"},
      {"zero width", TgaHeader(2, 0, 2, 32), "", name + " - unsupported image size 0x2 (at most 1024x1024)"},
      {"zero height", TgaHeader(2, 3, 0, 32), "", name + " - unsupported image size 3x0 (at most 1024x1024)"},
      {"too wide", TgaHeader(2, 1025, 1, 32) + std::string(1025 * 4, 'x'), "",
       name + " - unsupported image size 1025x1 (at most 1024x1024)"},
      {"too tall", TgaHeader(10, 1, 65535, 24) + "\xFF" + "abc", "",
       name + " - unsupported image size 1x65535 (at most 1024x1024)"},
      {"the largest header", TgaHeader(2, 65535, 65535, 32) + RawPixels(32), "",
       name + " - unsupported image size 65535x65535 (at most 1024x1024)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::memset(imageBuffer, STALE, IMAGE_BUFFER_SIZE);
    Image image;
    std::string failure = LoadBytes(c.bytes, image);
    EXPECT_EQ(_boxes, c.box);
    // The message is looked for together with the line breaks around it, so that it has to match
    // whole and not just in part. The cases give it without the "Error: " that is put in front
    // here.
    EXPECT_NE(failure.find("\n[\n" + (c.failure.find("Assertion") == 0 ? c.failure : "Error: " + c.failure) + "\n"),
              std::string::npos)
        << failure;
    EXPECT_EQ(image.width, 0);
    EXPECT_EQ(imageBuffer[0], STALE);
  }
}

// The callers size textures by the header: a size no picture could have is logged, naming the file, and not handed on.
TEST_F(ImageLoaderTgaTest, ImageInfoHandsOnNoSizeBeyondTheBuffers) {
  const struct {
    int width, height;
    bool kept;
  } cases[] = {{1024, 1024, true}, {1, 1, true}, {65535, 65535, false}, {1025, 4, false}, {4, 1025, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    // Each size starts with an empty log, or the line from an earlier refusal would be found
    // again.
    _folder.Write("log.htm", "");
    // Just a header is written: the size must be read without any pixels behind it.
    _folder.Write("t.tga", TgaHeader(2, c.width, c.height, 32));
    Image image;
    ReadImageInfo(image, File("t.tga"));
    EXPECT_EQ(image.width, c.kept ? c.width : 0);
    EXPECT_EQ(image.height, c.kept ? c.height : 0);
    const std::string logged = "Can't load texture " + File("t.tga") + ". Unsupported image size " +
                               std::to_string(c.width) + "x" + std::to_string(c.height) + " (at most 1024x1024).";
    EXPECT_EQ(Log().find(logged) != std::string::npos, !c.kept) << Log();
  }
}

}  // namespace
