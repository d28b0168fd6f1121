// The image loader on PNG and JPEG files: exact pixels, the JPEG pair and its fallback, names, limits, padding.
#include <png.h>

#include <utility>

#include "ImageFiles.h"
#include "ImageLoaderFixture.h"

namespace {

using imagefiles::PngPicture;

// The test picture, 3 × 2, top row first: red, green, blue, alpha.
const int W = 3;
const int H = 2;
// All 24 values differ, so a swapped channel, column or row shows up in a comparison.
const BYTE RGBA[H][W][4] = {{{10, 20, 30, 40}, {50, 60, 70, 80}, {90, 100, 110, 120}},
                            {{130, 140, 150, 160}, {170, 180, 190, 200}, {210, 220, 230, 250}}};

// The loader's layout of top-first red, green, blue, alpha pixels: bottom row first, blue first.
std::vector<BYTE> BottomFirstBgra(const std::vector<std::vector<BYTE>>& topFirstRgba, int width) {
  std::vector<BYTE> bytes;
  // The height follows from the pixel count, 6 pixels at width 3 giving 2 rows, so the count must
  // be a multiple of the width.
  int height = static_cast<int>(topFirstRgba.size()) / width;
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      // For the test picture the first pixel taken is index 3, the left one of the bottom row:
      // 130, 140, 150, 160 is stored as 150, 140, 130, 160.
      const std::vector<BYTE>& p = topFirstRgba[y * width + x];
      bytes.insert(bytes.end(), {p[2], p[1], p[0], p[3]});
    }
  }
  return bytes;
}

// Pairs a picture to write with the pixels it should load as. These are kept top first in red,
// green, blue, alpha order, like the source table, and BottomFirstBgra converts them when they are
// compared.
struct PngCase {
  const char* name;
  PngPicture picture;
  std::vector<std::vector<BYTE>> expectedRgba;  // top first
};

// Ten pictures start without rows and are filled together in one loop over the source table, each
// adding its file bytes and its expected pixel side by side. The two packed ones are written out
// by hand below. The RGBA case must stay first in the result, because another test takes it as
// PngCases()[0].
std::vector<PngCase> PngCases() {
  std::vector<PngCase> cases;
  PngCase rgba{"RGBA", {PNG_COLOR_TYPE_RGB_ALPHA, 8, W, H, {}, {}, {}, -1}, {}};
  PngCase rgb{"RGB", {PNG_COLOR_TYPE_RGB, 8, W, H, {}, {}, {}, -1}, {}};
  PngCase rgba16{"RGBA 16-bit", {PNG_COLOR_TYPE_RGB_ALPHA, 16, W, H, {}, {}, {}, -1}, {}};
  PngCase rgb16{"RGB 16-bit", {PNG_COLOR_TYPE_RGB, 16, W, H, {}, {}, {}, -1}, {}};
  PngCase greyAlpha{"grey with alpha", {PNG_COLOR_TYPE_GRAY_ALPHA, 8, W, H, {}, {}, {}, -1}, {}};
  PngCase greyTrns{"grey with transparency", {PNG_COLOR_TYPE_GRAY, 8, W, H, {}, {}, {}, 50}, {}};
  PngCase grey{"grey", {PNG_COLOR_TYPE_GRAY, 8, W, H, {}, {}, {}, -1}, {}};
  PngCase grey16{"grey 16-bit", {PNG_COLOR_TYPE_GRAY, 16, W, H, {}, {}, {}, -1}, {}};
  PngCase palette{"palette with transparency", {PNG_COLOR_TYPE_PALETTE, 8, W, H, {}, {}, {}, -1}, {}};
  PngCase opaquePalette{"palette", {PNG_COLOR_TYPE_PALETTE, 8, W, H, {}, {}, {}, -1}, {}};
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      const BYTE* p = RGBA[y][x];
      rgba.picture.rows.insert(rgba.picture.rows.end(), p, p + 4);
      rgba.expectedRgba.push_back({p[0], p[1], p[2], p[3]});
      rgb.picture.rows.insert(rgb.picture.rows.end(), p, p + 3);
      // A format without alpha has to load as opaque, so 255 is expected here and in the other
      // cases that store none.
      rgb.expectedRgba.push_back({p[0], p[1], p[2], 255});
      for (int c = 0; c < 4; ++c) {
        // Writing the byte twice makes the reduction to 8 bits exact: 20 is stored as 0x1414 =
        // 5140, and both dropping the low byte and dividing by 257 give 20 back.
        rgba16.picture.rows.insert(rgba16.picture.rows.end(), {p[c], p[c]});  // v × 257, big-endian
      }
      rgba16.expectedRgba.push_back({p[0], p[1], p[2], p[3]});
      for (int c = 0; c < 3; ++c) {
        rgb16.picture.rows.insert(rgb16.picture.rows.end(), {p[c], p[c]});
      }
      rgb16.expectedRgba.push_back({p[0], p[1], p[2], 255});
      greyAlpha.picture.rows.insert(greyAlpha.picture.rows.end(), {p[0], p[3]});
      // One grey value spreads over red, green and blue, while the alpha keeps its own value.
      greyAlpha.expectedRgba.push_back({p[0], p[0], p[0], p[3]});
      greyTrns.picture.rows.push_back(p[1]);
      greyTrns.expectedRgba.push_back({p[1], p[1], p[1], static_cast<BYTE>(p[1] == 50 ? 0 : 255)});
      grey.picture.rows.push_back(p[2]);
      grey.expectedRgba.push_back({p[2], p[2], p[2], 255});
      grey16.picture.rows.insert(grey16.picture.rows.end(), {p[2], p[2]});
      grey16.expectedRgba.push_back({p[2], p[2], p[2], 255});
      palette.picture.palette.insert(palette.picture.palette.end(), p, p + 3);
      palette.picture.paletteAlpha.push_back(p[3]);
      // Every pixel has its own palette entry, so the index is simply the pixel's position, 0 to
      // 5, and a wrong lookup gives a wrong colour.
      palette.picture.rows.push_back(static_cast<uint8_t>(y * W + x));
      palette.expectedRgba.push_back({p[0], p[1], p[2], p[3]});
      opaquePalette.picture.palette.insert(opaquePalette.picture.palette.end(), p, p + 3);
      opaquePalette.picture.rows.push_back(static_cast<uint8_t>(y * W + x));
      opaquePalette.expectedRgba.push_back({p[0], p[1], p[2], 255});
    }
  }
  // Depths below a byte: a grey of 2 bits a pixel (0..3 stretched to 0..255) and a palette of 4 bits,
  // each row packed from its highest bits and padded to a whole byte.
  PngCase grey2{"grey 2-bit", {PNG_COLOR_TYPE_GRAY, 2, W, H, {0x18, 0xE4}, {}, {}, -1}, {}};
  // 0x18 is 00 01 10 00 in bits, the levels 0, 1, 2 and two bits of padding; 0xE4 is 11 10 01 00,
  // the levels 3, 2, 1 and padding. One level is worth 255 / 3 = 85.
  const BYTE levels[H][W] = {{0, 85, 170}, {255, 170, 85}};
  PngCase palette4{"palette 4-bit", {PNG_COLOR_TYPE_PALETTE, 4, W, H, {0x01, 0x20, 0x21, 0x00}, {}, {}, -1}, {}};
  // Each hex digit of the packed rows is one index: 0x01, 0x20 reads 0, 1, 2 and a padding digit,
  // and 0x21, 0x00 reads 2, 1, 0 and padding.
  const int entries[H][W] = {{0, 1, 2}, {2, 1, 0}};
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      grey2.expectedRgba.push_back({levels[y][x], levels[y][x], levels[y][x], 255});
      const BYTE* p = RGBA[0][entries[y][x]];
      palette4.expectedRgba.push_back({p[0], p[1], p[2], 255});
    }
  }
  // The three entries are the colours of the top row, which is why the expected pixels above are
  // looked up in RGBA[0].
  for (int i = 0; i < W; ++i) {
    palette4.picture.palette.insert(palette4.picture.palette.end(), RGBA[0][i], RGBA[0][i] + 3);
  }
  return {rgba, rgb, rgba16, rgb16, greyAlpha, greyTrns, grey, grey16, palette, opaquePalette, grey2, palette4};
}

// Adds nothing to the base. GoogleTest names the suite after the class, so these tests get a suite
// of their own beside the corpus tests, which share the same set-up.
class ImageLoaderTest : public ImageLoaderTestBase {};

// Every colour type and depth, with and without transparency, comes out as 8-bit pixels with alpha.
TEST_F(ImageLoaderTest, PngFormatsDecodeToBottomFirstBgra) {
  for (const PngCase& c : PngCases()) {
    SCOPED_TRACE(c.name);
    imagefiles::WritePng(File("p.png"), c.picture);
    Image image;
    ASSERT_EQ(TryLoad(File("p.png"), image), "");
    EXPECT_EQ(image.width, W);
    EXPECT_EQ(image.height, H);
    EXPECT_EQ(image.components, 4);
    EXPECT_TRUE(image.alphaChannel);
    // The whole picture, 3 * 2 * 4 = 24 bytes, is compared at once, alpha included.
    EXPECT_EQ(Pixels(W * H * 4), BottomFirstBgra(c.expectedRgba, W));
  }
}

TEST_F(ImageLoaderTest, AFlatJpegLoadsOpaqueWithTheAlphaFlagSet) {
  imagefiles::WriteFlatJpeg(File("flat.jpg"), 16, 8, {200, 100, 40});
  Image image;
  ASSERT_EQ(TryLoad(File("flat.jpg"), image), "");
  EXPECT_EQ(image.width, 16);
  EXPECT_EQ(image.height, 8);
  EXPECT_EQ(image.components, 4);
  EXPECT_TRUE(image.alphaChannel);
  std::vector<BYTE> pixels = Pixels(16 * 8 * 4);
  // Blue comes first in memory, so the colour 200, 100, 40 is expected in reverse. JPEG coding is
  // lossy, hence the tolerance of 1, but alpha is not in the file and must be exactly 255.
  for (size_t i = 0; i < pixels.size(); i += 4) {
    EXPECT_NEAR(pixels[i], 40, 1);
    EXPECT_NEAR(pixels[i + 1], 100, 1);
    EXPECT_NEAR(pixels[i + 2], 200, 1);
    EXPECT_EQ(pixels[i + 3], 255);
  }
  // The picture takes 16 * 8 * 4 = 512 bytes. The next byte must still hold the fill from SetUp,
  // or the loader wrote too far.
  EXPECT_EQ(imageBuffer[16 * 8 * 4], STALE);
}

TEST_F(ImageLoaderTest, JpegRowsAreStoredBottomFirst) {
  // Top half white, bottom half black, in blocks of 8 rows so that the lossy coding keeps them apart.
  std::vector<uint8_t> rows(8 * 16, 0);
  // The first 8 rows of 8 greys, 64 of the 128 values, become white.
  std::fill(rows.begin(), rows.begin() + 8 * 8, 255);
  imagefiles::WriteJpeg(File("halves.jpg"), 8, 16, 1, rows);
  std::vector<uint8_t> rgb;
  // The same picture is written with three components, because a JPEG loaded under its own name
  // must have them. The grey file is used below for the refusal.
  for (uint8_t grey : rows) {
    rgb.insert(rgb.end(), {grey, grey, grey});
  }
  imagefiles::WriteJpeg(File("halves_rgb.jpg"), 8, 16, 3, rgb);
  Image image;
  ASSERT_EQ(TryLoad(File("halves_rgb.jpg"), image), "");
  EXPECT_NEAR(imageBuffer[0], 0, 2);                      // first row in memory: the bottom, black
  EXPECT_NEAR(imageBuffer[15 * 8 * 4], 255, 2);           // last row in memory: the top, white
  EXPECT_EQ(TryLoad(File("halves.jpg"), image).find("Error: " + File("halves.jpg") +
                                                    " - 1 colour channels where 3 (red, green and blue) are needed\n"),
            0u);
}

TEST_F(ImageLoaderTest, AMissingFileBesideItsPairLoadsThePairAndRemembersIt) {
  struct Case {
    const char* name;      // the file asked for, which does not exist
    const char* pairStem;  // its pair is pairStem + "base.jpg" and pairStem + "alpha.jpg"
    int width, height;
    BYTE red, green, blue, alpha;
    std::string logged;    // what the failed attempt at the file itself logs
  };
  const Case cases[] = {
      {"a.png", "a_png_", 4, 2, 30, 60, 90, 77, "Cannot open file " + File("a.png")},
      {"t.tga", "t_tga_", 2, 2, 0, 0, 0, 255, "Cannot open file " + File("t.tga") + "\nNo such file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The flag is static and the case before leaves it set, which would make this one try the pair
    // first and skip the failed attempt it looks for in the log.
    ImageLoader::_jpegPairFirst = false;
    // Emptying the log makes sure that a message found later comes from this case.
    _folder.Write("log.htm", "");
    imagefiles::WriteFlatJpeg(File(c.pairStem + std::string("base.jpg")), c.width, c.height, {c.red, c.green, c.blue});
    // A single value makes WriteFlatJpeg write one component, the form an alpha JPEG must have.
    imagefiles::WriteFlatJpeg(File(c.pairStem + std::string("alpha.jpg")), c.width, c.height, {c.alpha});
    Image image;
    ASSERT_EQ(TryLoad(File(c.name), image), "");
    // The form that loaded is remembered, so the next load starts with the pair.
    EXPECT_TRUE(ImageLoader::_jpegPairFirst);
    EXPECT_NE(Log().find(c.logged), std::string::npos) << Log();
    EXPECT_EQ(image.width, c.width);
    EXPECT_EQ(image.height, c.height);
    EXPECT_EQ(image.components, 4);
    EXPECT_TRUE(image.alphaChannel);
    for (int i = 0; i < c.width * c.height; ++i) {
      EXPECT_NEAR(imageBuffer[i * 4], c.blue, 1);
      EXPECT_NEAR(imageBuffer[i * 4 + 1], c.green, 1);
      EXPECT_NEAR(imageBuffer[i * 4 + 2], c.red, 1);
      // The alpha comes from the grey of the second JPEG. It is lossy as well, so it gets the same
      // tolerance as the colours.
      EXPECT_NEAR(imageBuffer[i * 4 + 3], c.alpha, 1);
    }
  }
}

TEST_F(ImageLoaderTest, WithThePairFlagSetTheFileItselfIsTriedSecondAndClearsTheFlag) {
  imagefiles::WritePng(File("b.png"), PngCases()[0].picture);
  ImageLoader::_jpegPairFirst = true;
  Image image;
  ASSERT_EQ(TryLoad(File("b.png"), image), "");
  EXPECT_FALSE(ImageLoader::_jpegPairFirst);
  // The log proves the order: the colour JPEG of the pair was tried and missed before the PNG
  // itself was opened.
  EXPECT_NE(Log().find("Cannot open file " + File("b_png_base.jpg")), std::string::npos);
  EXPECT_EQ(Pixels(W * H * 4), BottomFirstBgra(PngCases()[0].expectedRgba, W));
}

TEST_F(ImageLoaderTest, BothFormsFailingGiveOneReportOfBothMessagesInTheOrderTried) {
  for (bool pairFirst : {false, true}) {
    ImageLoader::_jpegPairFirst = pairFirst;
    Image image;
    std::string failure = TryLoad(File("none.png"), image);
    // The expected text stops after "line ", so that edits to the readers' sources don't break
    // this test.
    std::string fileMessage =
        "Error: Cannot open file " + File("none.png") + "\nNo such file or directory\n\napp/PngReader.cpp, line ";
    std::string pairMessage = "Error: Cannot open file " + File("none_png_base.jpg") +
                              "\nNo such file or directory\n\napp/JpegReader.cpp, line ";
    const std::string& first = pairFirst ? pairMessage : fileMessage;
    const std::string& second = pairFirst ? fileMessage : pairMessage;
    // The report nests both messages: "Error: ", then the first in brackets, the second in
    // brackets, and last the place in ImageLoader.cpp.
    EXPECT_EQ(failure.find("Error: \n[\n" + first), 0u) << failure;
    size_t middle = failure.find("\n]\n[\n" + second);
    EXPECT_NE(middle, std::string::npos) << failure;
    // The search starts at the middle part, so the closing part has to follow the second message.
    EXPECT_NE(failure.find("\n]\n\napp/ImageLoader.cpp, line ", middle), std::string::npos) << failure;
    // When neither form loads, nothing is learned and the flag keeps the value it had.
    EXPECT_EQ(ImageLoader::_jpegPairFirst, pairFirst);
  }
}

TEST_F(ImageLoaderTest, AnAlphaJpegOfAnotherSizeFails) {
  const struct {
    int alphaWidth, alphaHeight;
    const char* text;
  } cases[] = {{5, 2, "_png_alpha.jpg - 5x2 pixels where "}, {4, 3, "_png_alpha.jpg - 4x3 pixels where "}};
  for (const auto& c : cases) {
    imagefiles::WriteFlatJpeg(File("c_png_base.jpg"), 4, 2, {1, 2, 3});
    imagefiles::WriteFlatJpeg(File("c_png_alpha.jpg"), c.alphaWidth, c.alphaHeight, {9});
    Image image;
    std::string failure = TryLoad(File("c.png"), image);
    EXPECT_NE(failure.find(c.text), std::string::npos) << failure;
  }
  // Now the size is right and the number of components is wrong, which brings the loader to its
  // other check. There is no c.png in the folder, so each of these loads goes on to the pair.
  imagefiles::WriteFlatJpeg(File("c_png_alpha.jpg"), 4, 2, {1, 2, 3});
  Image image;
  EXPECT_NE(TryLoad(File("c.png"), image).find("c_png_alpha.jpg - 3 colour channels where 1 (the alpha) is needed\n"),
            std::string::npos);
}

TEST_F(ImageLoaderTest, NamesAreCheckedBeforeAnyFileIsOpened) {
  const struct {
    const char* name;
    const char* failure;
  } cases[] = {
      {"x.png", "Cannot open file x.png"},
      {"x.jpg", "Error: Cannot open file x.jpg\n"},
      {".png",
       "Error: The picture is \".png\": it must be a .jpg, .png or .tga file (the ending in small or capital letters)\n"},
      {"abcd",
       "Error: The picture is \"abcd\": it must be a .jpg, .png or .tga file (the ending in small or capital letters)\n"},
      {"abc_png",
       "Error: The picture is \"abc_png\": it must be a .jpg, .png or .tga file (the ending in small or capital letters)\n"},
      {"a.jpeg",
       "Error: The picture is \"a.jpeg\": it must be a .jpg, .png or .tga file (the ending in small or capital letters)\n"},
      {"a.Png",
       "Error: The picture is \"a.Png\": it must be a .jpg, .png or .tga file (the ending in small or capital letters)\n"},
      {"a.bmp",
       "Error: The picture is \"a.bmp\": it must be a .jpg, .png or .tga file (the ending in small or capital letters)\n"},
  };
  // The first two names have a known ending and get as far as opening the file. The others are
  // refused for the ending itself: nothing before the dot, no dot at all, mixed case, or a
  // different format.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Image image;
    std::string failure = TryLoad(c.name, image);
    EXPECT_NE(failure.find(c.failure), std::string::npos) << failure;
  }
}

PngPicture FlatRgba(int width, int height) {
  // Every byte is 7, alpha too, so any byte of the loaded picture can be checked without regard to
  // channel or row order. The cast makes the product a size_t.
  return {PNG_COLOR_TYPE_RGB_ALPHA, 8, width, height, std::vector<uint8_t>(size_t(width) * height * 4, 7), {}, {}, -1};
}

TEST_F(ImageLoaderTest, TheLargestPictureLoadsAndOneColumnMoreFails) {
  imagefiles::WritePng(File("big.png"), FlatRgba(1024, 1024));
  Image image;
  ASSERT_EQ(TryLoad(File("big.png"), image), "");
  EXPECT_EQ(image.width, 1024);
  EXPECT_EQ(image.height, 1024);
  // The largest picture is 1024 * 1024 * 4 = 4194304 bytes and is expected to fill the shared
  // buffer to its last byte.
  EXPECT_EQ(imageBuffer[IMAGE_BUFFER_SIZE - 1], 7);

  // Each picture is one pixel over the limit in one direction and tiny in the other, so the sides
  // have to be checked separately; a limit on the area would let both through.
  imagefiles::WritePng(File("wide.png"), FlatRgba(1025, 1));
  imagefiles::WritePng(File("tall.png"), FlatRgba(1, 1025));
  EXPECT_NE(TryLoad(File("wide.png"), image).find(File("wide.png") + " - unsupported image size 1025x1 (at most "
                                                                    "1024x1024)\n"),
            std::string::npos);
  EXPECT_NE(TryLoad(File("tall.png"), image).find(File("tall.png") + " - unsupported image size 1x1025 (at most "
                                                                    "1024x1024)\n"),
            std::string::npos);
  imagefiles::WriteFlatJpeg(File("wide.jpg"), 1025, 1, {1, 2, 3});
  // A .jpg has no second form to try, so its message starts the text, where those of the PNG files
  // above stand inside a bracketed report.
  EXPECT_EQ(TryLoad(File("wide.jpg"), image)
                .find("Error: " + File("wide.jpg") + " - unsupported image size 1025x1 (at most 1024x1024)\n"),
            0u);
}

TEST_F(ImageLoaderTest, OutsideACatchScopeAFailedLoadEndsTheProcessWithItsBox) {
  imagefiles::WritePng(File("wide.png"), FlatRgba(1025, 1));
  std::string name = File("wide.png");
  // The statement runs in a child process, so the exit doesn't end the test run. The pattern is
  // matched against what the child writes to standard error, and the exit code must be 1.
  EXPECT_EXIT(
      {
        Image image;
        LoadImage(image, name);
      },
      ::testing::ExitedWithCode(1), "^Error: \n\\[\n.*wide.png - unsupported image size 1025x1 ");
}

TEST_F(ImageLoaderTest, PaddingGrowsToPowersOfTwoKeepingTheBottomLeftCorner) {
  const struct {
    int width, height, paddedWidth, paddedHeight;
  } cases[] = {{300, 200, 512, 256}, {256, 256, 256, 256}, {1, 1, 1, 1}, {3, 2, 4, 2}, {1024, 1023, 1024, 1024}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    std::memset(imageBuffer, STALE, IMAGE_BUFFER_SIZE);
    for (int i = 0; i < c.width * c.height * 4; ++i) {
      // The values run from 1 to 251 and are never 0, so picture bytes can't be mistaken for
      // padding. The period 251 is odd and fits no row length here, so rows copied to a wrong
      // place show up.
      imageBuffer[i] = static_cast<BYTE>(1 + i % 251);
    }
    Image image;
    image.width = c.width;
    image.height = c.height;
    image.components = 4;
    PadImageToPowerOfTwo(image);
    ASSERT_EQ(image.width, c.paddedWidth);
    ASSERT_EQ(image.height, c.paddedHeight);
    bool same = true;
    for (int y = 0; y < c.paddedHeight; ++y) {
      for (int x = 0; x < c.paddedWidth * 4; ++x) {
        // x counts bytes, not pixels. Going from 3x2 to 4x2, the row length grows from 12 to 16
        // bytes: bytes 12 to 15 become 0, and row 1 moves from byte 12 to byte 16, where 1 + 12 =
        // 13 is expected.
        int inside = y < c.height && x < c.width * 4;
        BYTE expected = inside ? static_cast<BYTE>(1 + (y * c.width * 4 + x) % 251) : 0;
        // One flag gathers the result, since a check for each byte would mean about four million
        // of them in the largest case.
        same = same && imageBuffer[y * c.paddedWidth * 4 + x] == expected;
      }
    }
    EXPECT_TRUE(same);
    // A picture padded to 1024x1024 leaves no byte behind it to look at.
    if (c.paddedWidth * c.paddedHeight * 4 < IMAGE_BUFFER_SIZE) {
      EXPECT_EQ(imageBuffer[c.paddedWidth * c.paddedHeight * 4], STALE);
    }
  }
}

TEST_F(ImageLoaderTest, ImageInfoReadsSizesFromHeadersOnly) {
  imagefiles::WritePng(File("i.png"), FlatRgba(300, 20));
  imagefiles::WriteFlatJpeg(File("i.jpg"), 40, 24, {1, 2, 3});
  imagefiles::WriteFlatJpeg(File("g.jpg"), 8, 16, {5});
  // The TGA consists of its 18 header bytes alone, so its size can't come from reading pixels.
  _folder.Write("i.tga", imagefiles::TgaHeader(5, 640, 480, 16));
  const struct {
    const char* name;
    int width, height, components;
    bool alpha;
  } cases[] = {{"i.png", 300, 20, 4, true}, {"i.jpg", 40, 24, 3, false}, {"g.jpg", 8, 16, 1, false},
               {"i.tga", 640, 480, 4, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Image image;
    ReadImageInfo(image, File(c.name));
    EXPECT_EQ(image.width, c.width);
    EXPECT_EQ(image.height, c.height);
    EXPECT_EQ(image.components, c.components);
    EXPECT_EQ(image.alphaChannel, c.alpha);
  }
  // The shared buffer still holds the fill from SetUp, so reading the info left its first byte
  // alone.
  EXPECT_EQ(imageBuffer[0], STALE);
}

// The size a load would give: the file's own, or, for a PNG or TGA name whose file tells none, that of the
// colour JPEG of its pair; nothing for a name of no picture.
TEST_F(ImageLoaderTest, PictureSizeFallsBackToThePairsColourJpeg) {
  imagefiles::WritePng(File("own.png"), FlatRgba(30, 20));
  // This pair has another size than own.png, so the result tells which of the two was read: the
  // file itself wins with 30x20.
  imagefiles::WriteFlatJpeg(File("own_png_base.jpg"), 8, 8, {1, 2, 3});
  imagefiles::WriteFlatJpeg(File("paired_png_base.jpg"), 40, 24, {1, 2, 3});
  imagefiles::WriteFlatJpeg(File("paired_tga_base.jpg"), 12, 6, {1, 2, 3});
  const auto sizeOf = [this](const char* name) {
    // A fresh Image for each name keeps the size of an earlier one from passing for this one's.
    Image image;
    ReadPictureSize(image, File(name));
    return std::make_pair(image.width, image.height);
  };
  EXPECT_EQ(sizeOf("own.png"), std::make_pair(30, 20));
  EXPECT_EQ(sizeOf("paired.png"), std::make_pair(40, 24));
  EXPECT_EQ(sizeOf("paired.tga"), std::make_pair(12, 6));
  // alone.png has neither file nor pair. The other two share their stem with existing pairs, but
  // the fallback applies to PNG and TGA names alone.
  for (const char* nothing : {"alone.png", "paired.jpg", "paired.bmp"}) {
    EXPECT_EQ(sizeOf(nothing), std::make_pair(0, 0)) << nothing;
  }
  EXPECT_EQ(imageBuffer[0], STALE);
}

TEST_F(ImageLoaderTest, ImageInfoLogsOrIgnoresWhatItCannotRead) {
  _folder.Write("bad.png", "not a png at all");
  // The bytes start like a JPEG, but the frame header claims a length of 3, too short for its
  // fields, so the failure comes while reading the info and not while opening.
  _folder.Write("bad.jpg", "\xFF\xD8\xFF\xC0\x00\x03garbage");
  _folder.Write("short.tga", "\x01");
  const struct {
    const char* name;
    std::string logged;
  } cases[] = {
      {"missing.png", ""},
      {"missing.jpg", ""},
      {"missing.tga", ""},
      {"bad.png", "Can't load texture " + File("bad.png") + ". Error while opening file."},
      {"bad.jpg", "Can't load texture " + File("bad.jpg") + ". Error while reading texture info."},
      {"short.tga", ""},
      {"x.bmp", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The log is emptied for each case, because the silent ones require it to be empty afterwards.
    _folder.Write("log.htm", "");
    Image image;
    ReadImageInfo(image, File(c.name));
    if (c.logged.empty()) {
      EXPECT_EQ(Log(), "");
    } else {
      EXPECT_NE(Log().find("ERROR : </B></Font><Font Size = 2 Color = Black Face = Verdana>" + c.logged),
                std::string::npos)
          << Log();
    }
    // Logged or not, a failed read leaves the width at 0, which callers can test.
    EXPECT_EQ(image.width, 0);
  }
}

}  // namespace
