// Counting what one resource list asks for in all against its bounds.
#include "graphics/ResourceListCost.h"

#include "app/Image.h"
#include "app/ImageLoader.h"
#include "core/DataReports.h"

// Keeps running totals of decoded bytes and frames while resource lists load, and reports as soon
// as a total passes its bound. The totals are static, so entry readers add to them without holding
// the object. The nesting count decides when they restart and whether a question counts at all.
int ResourceListCost::_lists = 0;
std::int64_t ResourceListCost::_pixelBytes = 0;
std::int64_t ResourceListCost::_frames = 0;

ResourceListCost::ResourceListCost() {
  if (_lists++ == 0) {
    _pixelBytes = 0;
    _frames = 0;
  }
}

ResourceListCost::~ResourceListCost() { --_lists; }

void ResourceListCost::AskPicture(const std::string& fileName) {
  if (_lists == 0) {
    return;
  }
  Image image;
  ReadPictureSize(image, fileName);
  AskPixels(image.width, image.height);
}

void ResourceListCost::AskPixels(int width, int height) {
  if (_lists == 0) {
    return;
  }
  // The cast comes first, so the product is 64-bit. A 1024 x 1024 picture adds 4 MiB; sixteen
  // reach the bound exactly and still pass.
  _pixelBytes += static_cast<std::int64_t>(width) * height * 4;
  if (_pixelBytes > MAX_PIXEL_BYTES) {
    ReportAboveTheMost("The pictures of this resource list ask for",
                       std::to_string(MAX_PIXEL_BYTES >> 20) + " MiB of decoded pixels",
                       "one resource list may ask for");
  }
}

void ResourceListCost::AskFrames(int count) {
  if (_lists == 0) {
    return;
  }
  _frames += count;
  if (_frames > MAX_FRAMES) {
    ReportAboveTheMost("The animations of this resource list ask for", std::to_string(MAX_FRAMES) + " frames",
                       "one resource list may ask for");
  }
}
