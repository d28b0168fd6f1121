// Damaged and lying image files: each one loads or is reported, and none reaches outside its buffers.
#include <png.h>

#include "ImageFiles.h"
#include "ImageLoaderFixture.h"

namespace {

using imagefiles::PngChunk;

// Makes one good PNG, JPEG and TGA in SetUp and derives the damaged files from them: cut short,
// with a byte changed, or with a false size in the header. Check writes such a file, loads it and
// accepts either a picture within the limits or a message of a known form. The later tests use
// TryLoad directly, because they expect a particular message or a successful load with a logged
// warning. The seeds are kept as byte strings, so each case starts from undamaged data.
std::string BigEndian32(uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
          static_cast<char>(value)};
}

class ImageLoaderCorpusTest : public ImageLoaderTestBase {
 protected:
  void SetUp() override {
    ImageLoaderTestBase::SetUp();
    std::vector<uint8_t> rgba;
    std::vector<uint8_t> rgb;
    // The factors make the channels run at different speeds and wrap at 256, so the 384 pixels
    // vary and the compressed seeds hold real data.
    for (int i = 0; i < 24 * 16; ++i) {
      rgba.insert(rgba.end(), {uint8_t(i * 7), uint8_t(i * 13), uint8_t(i * 29), uint8_t(i)});
      rgb.insert(rgb.end(), {uint8_t(i * 7), uint8_t(i * 13), uint8_t(i * 29)});
    }
    imagefiles::WritePng(File("seed.png"), {PNG_COLOR_TYPE_RGB_ALPHA, 8, 24, 16, rgba, {}, {}, -1});
    imagefiles::WriteJpeg(File("seed.jpg"), 24, 16, 3, rgb, 90);
    _png = testsupport::ReadWholeFile(File("seed.png"));
    _jpeg = testsupport::ReadWholeFile(File("seed.jpg"));
    std::string pixels;
    for (int i = 0; i < 24 * 16; ++i) {
      // Each pixel is its own run-length packet: the high bit of 0x80 marks a run and the low bits
      // hold the count less one, so the four bytes after it are used once. The pixel data is 384 *
      // 5 = 1920 bytes.
      pixels += "\x80" + std::string{char(i), char(i * 3), char(i * 5), char(i * 7)};
    }
    _tga = imagefiles::TgaHeader(10, 24, 16, 32) + pixels;
  }

  // Every damaged file either loads within the limits or is reported, never anything else.
  void Check(const std::string& name, const std::string& bytes) {
    SCOPED_TRACE(name);
    _folder.Write(name, bytes);
    Image image;
    std::string failure = TryLoad(File(name), image);
    if (failure.empty()) {
      EXPECT_EQ(image.components, 4);
      EXPECT_TRUE(1 <= image.width && image.width <= 1024 && 1 <= image.height && image.height <= 1024);
    } else {
      // Reported: a decoder's text names the file, a limit or format check is an assertion.
      EXPECT_TRUE(failure.find(File(name)) != std::string::npos ||
                  failure.find("Assertion failed: ") != std::string::npos)
          << failure;
    }
    // Reading the header alone must also return normally on the same damaged file; what it finds
    // is not checked.
    Image info;
    ReadImageInfo(info, File(name));
    ++_checked;
  }

  // Cut short at many lengths, and each of the first bytes changed in turn.
  void CheckDamaged(const std::string& stem, const std::string& ending, const std::string& good) {
    // The fixed lengths lie around format borders: a PNG signature ends at 8 and its IHDR chunk at
    // 33, and 20 is just past the 18 header bytes of a TGA. Cutting 13 bytes removes the 12-byte
    // IEND chunk of a PNG and one byte of the chunk before it.
    for (size_t length : {size_t(0), size_t(1), size_t(7), size_t(8), size_t(20), size_t(33), good.size() / 4,
                          good.size() / 2, good.size() - 13, good.size() - 1}) {
      Check(stem + "_cut" + std::to_string(length) + ending, good.substr(0, length));
    }
    for (size_t i = 0; i < 240 && i < good.size(); ++i) {
      std::string bytes = good;
      // XOR with a non-zero value changes the byte whatever it was.
      bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
      Check(stem + "_flip" + std::to_string(i) + ending, bytes);
    }
  }

  // The seed PNG with its IHDR replaced (the CRC made right, so that libpng believes it).
  std::string PngWithHeader(uint32_t width, uint32_t height, int bitDepth, int colorType) {
    // An IHDR holds 13 bytes: two sizes of 4, depth, colour type, and three zeros for compression,
    // filter and no interlacing.
    std::string data = BigEndian32(width) + BigEndian32(height) + char(bitDepth) + char(colorType) +
                       std::string(3, '\0');
    // The signature takes 8 bytes and the old IHDR chunk 25: length 4, type 4, data 13, CRC 4.
    return _png.substr(0, 8) + PngChunk("IHDR", data) + _png.substr(8 + 25);
  }

  // The seed JPEG with the size in its frame header replaced.
  std::string JpegWithSize(int width, int height) {
    std::string bytes = _jpeg;
    // FF C0 marks a baseline frame header. Two length bytes and the precision follow the marker,
    // so the height is at offset 5 and the width at 7, both high byte first.
    size_t frame = bytes.find("\xFF\xC0");
    bytes[frame + 5] = char(height >> 8);
    bytes[frame + 6] = char(height);
    bytes[frame + 7] = char(width >> 8);
    bytes[frame + 8] = char(width);
    return bytes;
  }

  std::string _png;
  std::string _jpeg;
  std::string _tga;
  int _checked = 0;
};

TEST_F(ImageLoaderCorpusTest, CutAndChangedFilesLoadOrAreReported) {
  CheckDamaged("p", ".png", _png);
  CheckDamaged("j", ".jpg", _jpeg);
  CheckDamaged("t", ".tga", _tga);
  // Ten cuts for each of the three files, then up to 240 changed bytes. The TGA has 18 + 1920
  // bytes and reaches 240; the PNG compresses and may be shorter, hence the minimum.
  EXPECT_EQ(_checked, 3 * 10 + 240 + 240 + static_cast<int>(std::min<size_t>(_png.size(), 240)));
}

TEST_F(ImageLoaderCorpusTest, LyingSizesAreRefusedBeforeAnyPixelIsRead) {
  const struct {
    const char* name;
    std::string bytes;
    const char* failure;
  } cases[] = {
      {"zero.png", PngWithHeader(0, 16, 8, 6), " - file corrupted"},
      {"huge.png", PngWithHeader(1u << 30, 1u << 30, 8, 6), " - file corrupted"},
      {"large.png", PngWithHeader(1000000, 1000000, 8, 6), "large.png - unsupported image size 1000000x1000000 "},
      {"wide.png", PngWithHeader(4096, 1, 8, 6), "wide.png - unsupported image size 4096x1 "},
      {"taller.png", PngWithHeader(24, 1000, 8, 6), " - file corrupted"},
      {"badtype.png", PngWithHeader(24, 16, 8, 5), " - file corrupted"},
      {"zero.jpg", JpegWithSize(24, 0), " - file corrupted"},
      {"wide.jpg", JpegWithSize(65000, 16), "wide.jpg - unsupported image size 65000x16 "},
      {"tall.jpg", JpegWithSize(24, 60000), "tall.jpg - unsupported image size 24x60000 "},
      {"taller.jpg", JpegWithSize(24, 1000), " - file corrupted"},
      {"huge.tga", imagefiles::TgaHeader(2, 65535, 65535, 32) + "abcd", "huge.tga - unsupported image size 65535x65535"},
      {"palette.tga", imagefiles::TgaHeader(1, 4, 4, 24, 1, 65535, 24), " - file corrupted"},
      {"id.tga", imagefiles::TgaHeader(10, 4, 4, 32, 0, 0, 0, 255) + "id", " - file corrupted"},
  };
  // Two kinds of refusal are told apart: sizes that the decoder accepts but the loader does not
  // are named in the message, while headers the decoder rejects, or pixels that run out early as
  // in taller.png, count as corruption.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    _folder.Write(c.name, c.bytes);
    // The buffer is shared by all cases, so it is filled again before each load.
    std::memset(imageBuffer, STALE, IMAGE_BUFFER_SIZE);
    Image image;
    std::string failure = TryLoad(File(c.name), image);
    EXPECT_NE(failure.find(c.failure), std::string::npos) << failure;
    EXPECT_EQ(imageBuffer[0], STALE);
  }
}

TEST_F(ImageLoaderCorpusTest, APngWarningIsLoggedAndThePictureStillLoads) {
  // A text chunk with a wrong checksum: libpng warns and drops the chunk.
  std::string chunk = PngChunk("tEXt", std::string("Comment\0hello", 13));
  // The last byte belongs to the chunk's CRC, so the text itself stays intact. The explicit 13
  // above keeps the zero byte between keyword and text.
  chunk[chunk.size() - 1] = static_cast<char>(chunk[chunk.size() - 1] ^ 1);
  // Byte 33 is the end of the IHDR chunk, the first place where another chunk may stand.
  _folder.Write("warn.png", _png.substr(0, 33) + chunk + _png.substr(33));
  Image image;
  ASSERT_EQ(TryLoad(File("warn.png"), image), "");
  EXPECT_EQ(image.width, 24);
  EXPECT_NE(Log().find("WARNING : </B></Font><Font Size = 2 Color = Black Face = Verdana>" + File("warn.png") +
                       " - tEXt: CRC error"),
            std::string::npos)
      << Log();
}

TEST_F(ImageLoaderCorpusTest, CutFilesAreReportedAsCorrupted) {
  // A PNG's own failure stands whole, caption and all, first in the report of it and its JPEG pair.
  const struct {
    const char* name;
    std::string bytes;
    const char* head;
  } cases[] = {{"cut.jpg", _jpeg.substr(0, _jpeg.size() - 40), "Error: "},
               {"cut.png", _png.substr(0, _png.size() - 40), "Error: \n[\nError: "}};
  // The JPEG has no pair to fall back on, so its message stands alone. For the PNG the missing
  // pair fails as well, and the PNG's message comes first inside the brackets.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    _folder.Write(c.name, c.bytes);
    Image image;
    std::string failure = TryLoad(File(c.name), image);
    EXPECT_EQ(failure.find(c.head + File(c.name) + " - file corrupted\n"), 0u) << failure;
  }
  // Only the fourth signature byte changes, from G to X, which is enough for the signature message
  // instead of the one about corruption.
  _folder.Write("sig.png", "\x89PNX" + _png.substr(4));
  Image image;
  EXPECT_EQ(TryLoad(File("sig.png"), image).find("Error: \n[\nError: " + File("sig.png") + " - invalid png signature\n"),
            0u);
}

}  // namespace
