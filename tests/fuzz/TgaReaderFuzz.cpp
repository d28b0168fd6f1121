// libFuzzer target: any TGA file either loads within the image limits or is reported; none reaches outside the buffers.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzFolder.h"
#include "FuzzReports.h"
#include "app/ImageLoader.h"
#include "core/AssertionFailed.h"
#include "core/DataFolder.h"
#include "platform/MessageBox.h"

namespace {

// Loads the file as the game would; true when it loaded, false when it was reported.
bool Load(const std::string& path, Image& image) {
  try {
    AssertionCatchScope scope;
    LoadImage(image, path);
    return true;
  } catch (const AssertionFailedException&) {
    return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::SetHeadlessMessageBoxes(true);
  fuzzsupport::AbortOnUncaughtReports();
  Core::dataFolder = "/nonexistent-quenbor-fuzz/";  // an unwritable log: failures are not logged
  // The buffers are exactly as large as the game makes them, so that the sanitizer sees any overrun.
  imageBuffer = new BYTE[IMAGE_BUFFER_SIZE];
  decodeBuffer = new BYTE[IMAGE_BUFFER_SIZE];
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzzsupport::ScratchFolder() + "input.tga";
  fuzzsupport::WriteInput(path, data, size);
  ImageLoader::_jpegPairFirst = false;  // the file itself is tried first, as on a fresh start
  Image image;
  if (Load(path, image)) {
    bool withinLimits = image.components == 4 && 1 <= image.height && image.height <= MAX_ROWS &&
                        1 <= image.width && image.width <= MAX_SQUARE / MAX_ROWS;
    if (!withinLimits) {
      std::abort();
    }
  }
  Image info;
  ReadImageInfo(info, path);
  return 0;
}
