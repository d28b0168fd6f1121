// libFuzzer target: any WAV file opens or is refused; what opens reads exactly its frames, again after a rewind.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzFolder.h"
#include "platform/WavReader.h"

namespace {

constexpr size_t BLOCK_FRAMES = 1000;  // not a power of two, so that reads end inside the data

// Reads to the end in blocks; the number of frames read.
size_t ReadAll(platform::WavReader& reader) {
  std::vector<float> stereo(2 * BLOCK_FRAMES);
  size_t total = 0;
  for (size_t got; (got = reader.Read(stereo.data(), BLOCK_FRAMES)) != 0; total += got) {
    if (got > BLOCK_FRAMES) {
      std::abort();
    }
  }
  return total;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzzsupport::ScratchFolder() + "input.wav";
  fuzzsupport::WriteInput(path, data, size);
  platform::WavReader reader;
  if (reader.Open(path) != platform::WavReader::OpenResult::OK) {
    return 0;
  }
  // The data size is cut to what the file holds, so every frame the header promises can be read.
  const uint32_t frames = reader.Frames();
  if (reader.FrameBytes() == 0 || ReadAll(reader) != frames) {
    std::abort();
  }
  if (!reader.Rewind() || ReadAll(reader) != frames) {
    std::abort();
  }
  return 0;
}
