// The image loader: dispatch by name, the JPEG-pair fallback, TGA files, header reading and padding.
#include "app/ImageLoader.h"

#include <cstring>
#include <utility>

#include "app/JpegReader.h"
#include "app/PngReader.h"
#include "app/TgaReader.h"
#include "core/AssertOrReturn.h"
#include "core/DataReports.h"
#include "core/HtmlLog.h"
#include "core/Math.h"
#include "platform/FilePath.h"

BYTE* imageBuffer = nullptr;
BYTE* decodeBuffer = nullptr;

bool ImageLoader::_jpegPairFirst = false;

namespace {

// The last three characters of a name, or nothing for a shorter one.
std::string Ending(const std::string& name) { return name.length() >= 3 ? name.substr(name.length() - 3) : ""; }

// A name before the ending, then a "." and the three letters of the ending.
bool HasStem(const std::string& name) { return name.length() > 4 && name[name.length() - 4] == '.'; }

bool IsJpegName(const std::string& ending) { return ending == "jpg" || ending == "JPG"; }
bool IsPngName(const std::string& ending) { return ending == "png" || ending == "PNG"; }
bool IsTgaName(const std::string& ending) { return ending == "tga" || ending == "TGA"; }

// 3-byte blue, green, red pixels become 4-byte ones with an opaque alpha; the buffers may not overlap.
void ExpandBgrToBgra(const BYTE* source, BYTE* destination, int pixelCount) {
  for (int i = 0; i < pixelCount; ++i, source += 3, destination += 4) {
    destination[0] = source[0];
    destination[1] = source[1];
    destination[2] = source[2];
    destination[3] = 0xFF;
  }
}

// Red, green, blue pixels go to the first three bytes of 4-byte places as blue, green, red.
void CopyRgbToBgrx(const BYTE* source, BYTE* destination, int pixelCount) {
  for (int i = 0; i < pixelCount; ++i, source += 3, destination += 4) {
    destination[0] = source[2];
    destination[1] = source[1];
    destination[2] = source[0];
  }
}

// Whether a JPEG picture has the colour channels its use needs (3: red, green and blue; 1: the
// alpha); one with others is a data error that names it.
bool HasChannels(const std::string& fileName, int components, int needed) {
  if (components == needed) {
    return true;
  }
  ReportError(fileName + " - " + std::to_string(components) + " colour channels where " + std::to_string(needed) +
              (needed == 1 ? " (the alpha) is" : " (red, green and blue) are") + " needed");
  return false;
}


}  // namespace

ImageLoader::ImageLoader(Image& image, const std::string& fileName) : _image(&image), _filename(fileName) {}

void ImageLoader::Load() {
  // A name before the ending, then ".jpg", ".png" or ".tga", each all small or all capital letters.
  const bool hasStem = HasStem(_filename);
  std::string ending = Ending(_filename);
  if (hasStem && IsJpegName(ending)) {
    LoadJpeg();
  } else if (hasStem && IsTgaName(ending)) {
    _image->alphaChannel = true;
    LoadFileOrPair(true);
  } else if (hasStem && IsPngName(ending)) {
    LoadFileOrPair(false);
  } else {
    ReportBrokenRule("The picture", Quoted(_filename), "a .jpg, .png or .tga file (the ending in small or capital letters)");
  }
}

bool ImageLoader::Attempt(bool pair, bool isTga, std::string& message) {
  try {
    AssertionCatchScope scope;
    if (pair) {
      const std::pair<std::string, std::string> names = JpegPairNames(_filename, isTga);
      LoadJpegPair(names.first, names.second);
    } else if (isTga) {
      LoadTga();
    } else {
      LoadPng();
    }
    return true;
  } catch (const AssertionFailedException& e) {
    message = e.Message();
    return false;
  }
}

void ImageLoader::LoadFileOrPair(bool isTga) {
  bool pairFirst = _jpegPairFirst;
  std::string first;
  std::string second;
  if (Attempt(pairFirst, isTga, first)) {
    return;
  }
  if (Attempt(!pairFirst, isTga, second)) {
    _jpegPairFirst = !pairFirst;
    return;
  }
  ReportError("\n[\n" + first + "\n]\n[\n" + second + "\n]");
}

void ImageLoader::LoadJpeg() {
  int width = 0;
  int height = 0;
  int components = 0;
  ReadJpeg(_filename, decodeBuffer, width, height, components);
  if (!HasChannels(_filename, components, 3)) {
    return;
  }
  CopyRgbToBgrx(decodeBuffer, imageBuffer, width * height);
  for (int i = 0; i < width * height; ++i) {
    imageBuffer[i * 4 + 3] = 0xFF;
  }
  _image->width = width;
  _image->height = height;
  _image->components = 4;
  _image->alphaChannel = true;
}

void ImageLoader::LoadJpegPair(const std::string& colorName, const std::string& alphaName) {
  int width = 0;
  int height = 0;
  int components = 0;
  ReadJpeg(colorName, decodeBuffer, width, height, components);
  if (!HasChannels(colorName, components, 3)) {
    return;
  }
  _image->width = width;
  _image->height = height;
  CopyRgbToBgrx(decodeBuffer, imageBuffer, width * height);
  ReadJpeg(alphaName, decodeBuffer, width, height, components);
  if (!HasChannels(alphaName, components, 1)) {
    return;
  }
  if (_image->width != width || _image->height != height) {
    ReportError(alphaName + " - " + std::to_string(width) + "x" + std::to_string(height) + " pixels where " +
                colorName + " has " + std::to_string(_image->width) + "x" + std::to_string(_image->height));
    return;
  }
  for (int i = 0; i < width * height; ++i) {
    imageBuffer[i * 4 + 3] = decodeBuffer[i];
  }
  _image->components = 4;
  _image->alphaChannel = true;
}

void ImageLoader::LoadPng() {
  int width = 0;
  int height = 0;
  ReadPng(_filename, decodeBuffer, width, height);
  _image->width = width;
  _image->height = height;
  _image->components = 4;
  _image->alphaChannel = true;
  std::memcpy(imageBuffer, decodeBuffer, static_cast<size_t>(width) * 4 * height);
}

void ImageLoader::RefuseTga(const char* text, bool showBox) {
  if (showBox) {
    ShowMessageBox(nullptr, text, "TGA", MB_OK);
  }
  ReportError(_filename + " - " + text);
}

void ImageLoader::LoadTga() {
  platform::OpenedFile opened = platform::OpenToRead(_filename);
  if (opened.handle == nullptr) {
    ReportError("Cannot open file " + _filename + "\n" + opened.cause);
    return;
  }
  platform::FileHandle file = std::move(opened.handle);
  std::FILE* stream = file.get();
  TgaHeader header;
  if (!ReadTgaHeader(stream, header) || std::fseek(stream, header.idLength, SEEK_CUR) != 0) {
    ReportCorrupted(_filename);
    return;
  }
  switch (header.imageType) {
    case 1:
    case 9:
      if (header.colorMapType != 1 || header.colorMapEntrySize != 24) {
        return RefuseTga("Only 24bit paletted images are supported.", true);
      }
      if (!ReadTgaPalette(stream, header)) {
        ReportCorrupted(_filename);
        return;
      }
      break;
    case 2:
    case 3:
    case 10:
    case 11:
      break;
    default:
      return RefuseTga("Unsupported image type.", true);
  }
  if (header.depth != 24 && header.depth != 32) {
    return RefuseTga("Unsupported image depth.", true);
  }
  // Only true-colour pictures carry pixels this loader can store.
  if (header.imageType != 2 && header.imageType != 10) {
    return RefuseTga("Unsupported image type.", false);
  }
  // The header's size is all the file says about its pixels: one beyond the buffers is refused
  // before anything is read into them.
  const int height = header.height;
  const int width = header.width;
  if (!IsStorableSize(width, height)) {
    ReportError(_filename + " - unsupported image size " + SizeText(width, height));
    return;
  }
  LoadTgaPixels(stream, header);
  _image->width = width;
  _image->height = height;
  _image->components = 4;
}

void ImageLoader::LoadTgaPixels(std::FILE* stream, const TgaHeader& header) {
  const int pixelCount = header.width * header.height;
  const bool rle = header.imageType == 10;
  // 32-bit pixels are already in the buffer's order; 24-bit ones are widened afterwards.
  BYTE* target = header.depth == 32 ? imageBuffer : decodeBuffer;
  const size_t pixelSize = header.depth / 8;
  bool complete = rle ? ReadTgaRle(target, header.width, header.height, header.depth, stream)
                      : std::fread(target, pixelSize, pixelCount, stream) == static_cast<size_t>(pixelCount);
  if (!complete) {
    ReportCorrupted(_filename);
    return;
  }
  if (header.depth == 24) {
    ExpandBgrToBgra(decodeBuffer, imageBuffer, pixelCount);
  }
}

std::pair<std::string, std::string> JpegPairNames(const std::string& fileName, bool isTga) {
  const std::string stem = fileName.substr(0, fileName.length() - 4);
  const std::string kind = isTga ? "_tga_" : "_png_";
  return {stem + kind + "base.jpg", stem + kind + "alpha.jpg"};
}

void LoadImage(Image& image, const std::string& fileName) {
  ImageLoader loader(image, fileName);
  loader.Load();
}

namespace {

void ReadTgaInfo(Image& image, const std::string& filename) {
  image.alphaChannel = true;
  platform::FileHandle file = platform::OpenToRead(filename).handle;
  if (file == nullptr) {
    return;
  }
  TgaHeader header;
  ReadTgaHeader(file.get(), header);
  image.width = header.width;
  image.height = header.height;
  image.components = 4;
}

}  // namespace

void ReadImageInfo(Image& image, const std::string& fileName) {
  std::string ending = Ending(fileName);
  if (IsJpegName(ending)) {
    ReadJpegInfo(image, fileName);
  } else if (IsTgaName(ending)) {
    ReadTgaInfo(image, fileName);
  } else if (IsPngName(ending)) {
    ReadPngInfo(image, fileName);
  }
  // A header may claim any size; the callers size textures and masks by it, and the picture itself
  // could never be loaded, so such a size is logged and not handed on.
  if ((image.width != 0 || image.height != 0) && !IsStorableSize(image.width, image.height)) {
    Core::log.Error("Can't load texture " + fileName + ". Unsupported image size " +
                    SizeText(image.width, image.height) + ".");
    image.width = 0;
    image.height = 0;
  }
}

void ReadPictureSize(Image& image, const std::string& fileName) {
  ReadImageInfo(image, fileName);
  const std::string ending = Ending(fileName);
  if ((image.width == 0 || image.height == 0) && HasStem(fileName) && (IsPngName(ending) || IsTgaName(ending))) {
    ReadImageInfo(image, JpegPairNames(fileName, IsTgaName(ending)).first);
  }
}

void PadImageToPowerOfTwo(Image& image) {
  const int newWidth = math::NextPowerOfTwo(image.width);
  const int newHeight = math::NextPowerOfTwo(image.height);
  const size_t pictureSize = static_cast<size_t>(image.width) * image.height * image.components;
  std::memset(decodeBuffer, 0, pictureSize);
  std::memcpy(decodeBuffer, imageBuffer, pictureSize);
  std::memset(imageBuffer, 0, static_cast<size_t>(newWidth) * newHeight * image.components);
  for (int r = 0; r < image.height; ++r) {
    std::memcpy(imageBuffer + static_cast<size_t>(r) * newWidth * image.components,
                decodeBuffer + static_cast<size_t>(r) * image.width * image.components,
                static_cast<size_t>(image.width) * 4);
  }
  image.width = newWidth;
  image.height = newHeight;
}
