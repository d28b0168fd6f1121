// The generated sample sounds in data/sound/ open as WAV files of the expected lengths and are not silent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/WavReader.h"

namespace {

using platform::WavReader;

// Reads each sound whole in one call and searches both channels for the loudest sample. A failed
// ASSERT leaves the test, so the sounds after it go unchecked.
TEST(SampleSounds, EachGeneratedSoundOpensWithItsLengthAndCarriesATone) {
  const std::pair<const char*, double> sounds[] = {{"theme.wav", 2.0}, {"click.wav", 0.05}, {"bubble.wav", 0.25}};
  for (const auto& sound : sounds) {
    SCOPED_TRACE(sound.first);
    WavReader reader;
    ASSERT_EQ(reader.Open(std::string(QUENBOR_SOURCE_DIR) + "/data/sound/" + sound.first), WavReader::OpenResult::OK);
    EXPECT_EQ(reader.Rate(), 22050);
    // The cast drops the half frame: 0.05 s gives 1102.5 and so 1102 frames, and 0.25 s gives
    // 5512.
    EXPECT_EQ(reader.Frames(), static_cast<uint32_t>(sound.second * 22050));
    // Two floats a frame, left and right.
    std::vector<float> stereo(2 * static_cast<size_t>(reader.Frames()));
    ASSERT_EQ(reader.Read(stereo.data(), reader.Frames()), reader.Frames());
    float peak = 0.0f;
    for (float value : stereo) {
      peak = std::max(peak, std::fabs(value));
    }
    EXPECT_GT(peak, 0.2f);
    EXPECT_LE(peak, 1.0f);
  }
}

}  // namespace
