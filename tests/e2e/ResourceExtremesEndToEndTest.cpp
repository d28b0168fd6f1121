// End-to-end runs on copies of the sample data whose resource lists ask for far more than any list may in
// all (one picture named hundreds of times, animations of a million frames), whose font description
// gives a glyph twice or one the device cannot draw, and whose screen parts include each other in a
// circle: each ends with code 1 and words at the entry that asks too much, the glyph's line or the include
// that closes the circle, soon and in little memory. A grey or a palette picture without transparency,
// or one of 16 bits a channel, loads.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "BrokenDataRun.h"

namespace {

using namespace brokendata;

// That many entries, each on a line of its own, made by entry from its index.
template <typename Entry>
std::string Lines(int count, Entry entry) {
  std::string lines;
  for (int i = 0; i < count; ++i) {
    lines += entry(i) + "\n";
  }
  return lines;
}

// The sample list with 300 textures of the one sample picture of 800 x 600 pixels first in its
// <Textures>. The fonts before them ask for 786432 bytes of pixels, each texture for 1920000 more: the
// 35th passes the 64 MiB of one list.
std::string ThreeHundredBackgrounds(const std::string& list) {
  return Replaced(list, "<Textures upload=\"always\" storage=\"memory-reverse\">\n",
                  "<Textures upload=\"always\" storage=\"memory-reverse\">\n" + Lines(300, [](int i) {
                    return "<texture id=\"many" + std::to_string(i) + "\" path=\"textures\\background.png\"/>";
                  }));
}

const char* const PICTURES_TOLD =
    "Error: The pictures of this resource list ask for more than 64 MiB of decoded pixels, the most that one "
    "resource list may ask for";

const BrokenFile ROWS[] = {
    {"APictureNamedThreeHundredTimes", RESOURCE_LIST, ThreeHundredBackgrounds, Route::FIRST_SCREEN, "id=\"many34\"",
     {PICTURES_TOLD, "While reading <texture> in \"resources\\resources.xml\""}},
    // 800 grids of 10000 cells of 8 x 6 pixels over the one picture, after the sample animations: the tenth
    // passes the 100000 frames of one list.
    {"EightHundredAnimationsOfTenThousandFrames", RESOURCE_LIST,
     [](const std::string& t) {
       return Replaced(t, "\t</Animations>", Lines(800, [](int i) {
                         return "<OneTextureAnimation id=\"grid" + std::to_string(i) +
                                "\" frameWidth=\"8\" frameHeight=\"6\" count=\"10000\"><texture upload=\"refcount\" "
                                "storage=\"disk-preload\" path=\"textures\\background.png\"/></OneTextureAnimation>";
                       }) + "\t</Animations>");
     },
     Route::FIRST_SCREEN, "id=\"grid9\"",
     {"Error: The animations of this resource list ask for more than 100000 frames, the most that one resource "
      "list may ask for",
      "While reading <OneTextureAnimation> in \"resources\\resources.xml\""}},
    // The device draws 8-bit texts, one glyph a char: a font that breaks either is told at the glyph's line.
    {"AFontGlyphGivenTwice", "fonts/boom.txt",
     [](const std::string& t) { return Replaced(t, "char = 34; A = 0; B = 9;", "char = 33; A = 0; B = 9;"); },
     Route::FIRST_SCREEN, "char = 33; A = 0; B = 9;",
     {"Error: The value \"char\" is 33: it must be a char that no glyph line before it gives",
      "While reading \"fonts\\boom.txt\", line 8\n"}},
    {"AFontGlyphOfChar256", "fonts/boom.txt",
     [](const std::string& t) { return Replaced(t, "char = 34; A = 0; B = 9;", "char = 256; A = 0; B = 9;"); },
     Route::FIRST_SCREEN, "char = 256;",
     {"Error: The value \"char\" is 256: it must be between 0 and 255", "While reading \"fonts\\boom.txt\", line 8\n"}},
    // The aquarium includes the comfort devices' part, which includes the compressor's, which here includes
    // the comfort devices' part again.
    {"ScreenPartsThatIncludeEachOther", "screens/parts/comfort_compressor.xml",
     [](const std::string& t) {
       return Replaced(t, "<children>",
                       "<children><XmlFileControl><position x=\"0\" y=\"0\"/>"
                       "<file name=\"screens\\parts\\comfort_aquarium.xml\"/></XmlFileControl>");
     },
     Route::AQUARIUM, "<file name=\"screens\\parts\\comfort_aquarium.xml\"/>",
     {"Error: The attribute \"name\" of <file> is \"screens\\parts\\comfort_aquarium.xml\": it must be a file not "
      "being built already, as screens\\parts\\comfort_aquarium.xml includes screens\\parts\\comfort_compressor.xml, "
      "which includes it here",
      "While reading <file> in \"screens\\parts\\comfort_compressor.xml\""}},
};

INSTANTIATE_TEST_SUITE_P(EachResourceExtreme, BrokenDataEndToEndTest, ::testing::ValuesIn(ROWS),
                         CaseName<BrokenFile>);

// The list that names one picture three hundred times is told within seconds of CPU time and far below
// 200 MB at its peak (a plain start takes about 85); a sanitizer build's own memory and time are not
// the game's.
TEST_F(BrokenDataRun, APictureNamedThreeHundredTimesIsToldSoonAndInLittleMemory) {
  SeedKeeper();
  CopyData();
  Rewrite(RESOURCE_LIST, ThreeHundredBackgrounds);
  _stderrPath = _home.File("stderr.txt");
  const pid_t game = StartGame(Driven(DriveTo(Route::FIRST_SCREEN), 1500), {});
  int status = 0;
  rusage usage{};
  ASSERT_EQ(wait4(game, &status, 0, &usage), game);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(testsupport::ReadWholeFile(_stderrPath).find(PICTURES_TOLD), std::string::npos);
#ifndef QUENBOR_SANITIZE
  const double cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                            static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  EXPECT_LT(cpuSeconds, 5.0);
  EXPECT_LT(usage.ru_maxrss, 200 * 1024) << "KB at the peak";
#endif
}

// A PNG of 8 bits a channel (16 for a 16-bit one), written whole with no compression: each row a filter
// byte of 0 and its samples, in stored deflate blocks.
class StoredPng {
 public:
  // colourType: 0 grey, 3 palette (whose entries palette gives); row: the bytes of every row.
  static std::string Make(int width, int height, int bitDepth, int colourType, const std::string& row,
                          const std::string& palette = std::string()) {
    std::string header;
    AppendBig(header, static_cast<uint32_t>(width));
    AppendBig(header, static_cast<uint32_t>(height));
    header += {static_cast<char>(bitDepth), static_cast<char>(colourType), 0, 0, 0};
    std::string raw;
    for (int y = 0; y < height; ++y) {
      raw += '\0' + row;
    }
    std::string png = "\x89PNG\r\n\x1a\n" + Chunk("IHDR", header);
    if (!palette.empty()) {
      png += Chunk("PLTE", palette);
    }
    return png + Chunk("IDAT", Stored(raw)) + Chunk("IEND", "");
  }

 private:
  static void AppendBig(std::string& bytes, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
      bytes += static_cast<char>(value >> shift & 0xFF);
    }
  }
  static uint32_t Crc(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
      crc ^= byte;
      for (int bit = 0; bit < 8; ++bit) {
        crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
      }
    }
    return ~crc;
  }
  static std::string Chunk(const std::string& type, const std::string& data) {
    std::string chunk;
    AppendBig(chunk, static_cast<uint32_t>(data.size()));
    const std::string body = type + data;
    chunk += body;
    AppendBig(chunk, Crc(body));
    return chunk;
  }
  // A zlib stream of stored blocks of at most 65535 bytes, with its Adler-32.
  static std::string Stored(const std::string& raw) {
    std::string stream = "\x78\x01";
    for (size_t at = 0; at == 0 || at < raw.size(); at += 65535) {
      const size_t length = std::min<size_t>(65535, raw.size() - at);
      stream += static_cast<char>(at + length == raw.size() ? 1 : 0);
      stream += {static_cast<char>(length & 0xFF), static_cast<char>(length >> 8),
                 static_cast<char>(~length & 0xFF), static_cast<char>(~length >> 8 & 0xFF)};
      stream += raw.substr(at, length);
    }
    uint32_t a = 1, b = 0;
    for (unsigned char byte : raw) {
      a = (a + byte) % 65521;
      b = (b + a) % 65521;
    }
    AppendBig(stream, b << 16 | a);
    return stream;
  }
};

// The picture behind the gallery, as a grey, a palette or a 16-bit grey picture without transparency,
// loads: the run reaches the gallery and ends well, telling nothing.
TEST_F(BrokenDataRun, PicturesWithoutAnAlphaChannelLoad) {
  const int width = 800, height = 600;
  const struct {
    const char* name;
    std::string png;
  } pictures[] = {
      {"grey", StoredPng::Make(width, height, 8, 0, std::string(width, '\x5A'))},
      {"palette", StoredPng::Make(width, height, 8, 3, std::string(width, '\x01'), std::string("\x10\x20\x30\x5A\x6A\x7A", 6))},
      {"grey of 16 bits", StoredPng::Make(width, height, 16, 0, std::string(2 * width, '\x5A'))},
  };
  SeedKeeper();
  for (const auto& picture : pictures) {
    SCOPED_TRACE(picture.name);
    CopyData();
    Rewrite("textures/background.png", [&picture](const std::string&) { return picture.png; });
    ASSERT_EQ(RunCapturingErrors(Route::FIRST_SCREEN), 0) << _errors << Log();
    EXPECT_EQ(_errors, "");
    fs::remove_all(_dataFolder);
  }
}

}  // namespace
