// Tests of the incremental WAV decoder.
#include "platform/WavReader.h"

#include <gtest/gtest.h>

#include "support/GeneratedWav.h"
#include "support/TempFolder.h"

namespace {

using platform::WavReader;
using testsupport::WavFile;

// Writes generated WAV files to a temporary folder and checks what WavReader makes of them:
// decoded stereo floats, or a result code with a reason in words. Each table row goes from
// WavFile's bytes through the folder to Open by path, and a readable file then goes on to Read and
// Rewind. Rows use a fresh reader, so none can pass on what an earlier one left; the end of the
// refusal test reuses a single reader on purpose.
struct DecodeCase {
  const char* name;
  int channels;
  int bits;
  int formatTag;
  std::string data;  // two frames
  float expected[4];  // left, right of each frame
};

TEST(WavReaderTest, DecodesEveryFormatToStereoFloats) {
  // Each string is given its length, as a zero byte would otherwise end it. Samples are
  // little-endian and scaled by their full range: 16-bit 0x4000 is 16384 / 32768 = 0.5. The 8-bit
  // ones are unsigned around 128, so 0xC0 is (192 - 128) / 128 = 0.5. A mono sample is expected in
  // both left and right.
  const DecodeCase cases[] = {
      {"8-bit mono", 1, 8, 1, std::string("\x80\xC0", 2), {0, 0, 0.5f, 0.5f}},
      {"16-bit stereo", 2, 16, 1, std::string("\x00\x40\x00\xC0\xFF\x7F\x00\x80", 8),
       {0.5f, -0.5f, 32767 / 32768.f, -1}},
      {"24-bit mono", 1, 24, 1, std::string("\x00\x00\x40\x00\x00\xC0", 6), {0.5f, 0.5f, -0.5f, -0.5f}},
      {"32-bit mono", 1, 32, 1, std::string("\x00\x00\x00\x40\x00\x00\x00\xC0", 8), {0.5f, 0.5f, -0.5f, -0.5f}},
      {"float mono", 1, 32, 3, std::string("\x00\x00\x00\x3F\x00\x00\x80\xBE", 8), {0.5f, 0.5f, -0.25f, -0.25f}},
  };
  testsupport::TempFolder folder;
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    folder.Write("t.wav", WavFile(22050, c.channels, c.bits, c.data, c.formatTag));
    WavReader reader;
    ASSERT_EQ(reader.Open(folder.File("t.wav")), WavReader::OpenResult::OK);
    EXPECT_EQ(reader.Rate(), 22050);
    EXPECT_EQ(reader.Frames(), 2u);
    // Read counts frames, not floats, so six floats are room for three frames while the file has
    // two. The 9s lie outside the sample range, so a value left unwritten fails the comparison.
    float frames[6] = {9, 9, 9, 9, 9, 9};
    ASSERT_EQ(reader.Read(frames, 3), 2u);
    for (int i = 0; i < 4; ++i) {
      EXPECT_FLOAT_EQ(frames[i], c.expected[i]) << "value " << i;
    }
    EXPECT_EQ(reader.Read(frames, 3), 0u);
    ASSERT_TRUE(reader.Rewind());
    EXPECT_EQ(reader.Read(frames, 1), 1u);
    EXPECT_FLOAT_EQ(frames[0], c.expected[0]);
  }
}

TEST(WavReaderTest, RefusesWhatItCannotReadSayingWhy) {
  testsupport::TempFolder folder;
  const char* const ENDS_EARLY = "The WAV file ends before its sound data";
  const struct {
    const char* name;
    std::string bytes;
    std::string failure;
  } unreadable[] = {
      {"not RIFF", "RIFX....", "Not a WAV file: it does not begin with a RIFF WAVE header"},
      {"three channels", WavFile(44100, 3, 16, std::string(12, '\0')),
       "The WAV file has 3 channels; mono or stereo is supported"},
      {"12-bit", WavFile(44100, 1, 12, std::string(4, '\0')),
       "The WAV file's encoding is not supported (format 1, 12 bits); PCM of 8, 16, 24 or 32 bits or 32-bit "
       "float is"},
      {"ADPCM", WavFile(44100, 1, 16, std::string(4, '\0'), 2),
       "The WAV file's encoding is not supported (format 2, 16 bits); PCM of 8, 16, 24 or 32 bits or 32-bit "
       "float is"},
      {"slow rate", WavFile(99, 1, 16, std::string(4, '\0')), "The WAV file's rate of 99 Hz is not supported"},
      {"no data chunk", WavFile(44100, 1, 16, "").substr(0, 44), ENDS_EARLY},
      {"data before format", WavFile(44100, 1, 16, "").substr(0, 12) + std::string("data\0\0\0\0", 8),
       "The WAV file's sound data comes before its format"},
      // A chunk claiming 4 GiB - 1 ends past the file; its rounded-up size must not wrap to 0 and
      // make the reader take the chunk's own bytes for the next header.
      {"chunk past the end",
       WavFile(44100, 1, 16, "").substr(0, 36) + "LIST\xFF\xFF\xFF\xFF" +
           WavFile(44100, 1, 16, std::string(4, '\0')).substr(46),
       ENDS_EARLY},
  };
  for (const auto& c : unreadable) {
    SCOPED_TRACE(c.name);
    folder.Write("bad.wav", c.bytes);
    // A new reader for each row keeps an earlier row's failure text from satisfying this one.
    WavReader reader;
    EXPECT_EQ(reader.Open(folder.File("bad.wav")), WavReader::OpenResult::BAD_FORMAT);
    EXPECT_EQ(reader.Failure(), c.failure);
  }
  WavReader missing;
  EXPECT_EQ(missing.Open(folder.File("missing.wav")), WavReader::OpenResult::CANNOT_OPEN);
  // This is the C library's own wording for a missing file, unlike the reader's texts in the table
  // above.
  EXPECT_EQ(missing.Failure(), "No such file or directory");
  folder.Write("good.wav", WavFile(44100, 1, 16, std::string(4, '\0')));
  // The reader that just failed must still open a good file, and its old failure text must be
  // gone.
  EXPECT_EQ(missing.Open(folder.File("good.wav")), WavReader::OpenResult::OK);
  EXPECT_EQ(missing.Failure(), "");
}

}  // namespace
