// NativeTextureStorage and its four kinds: reading the image, the size checks, the opacity bits, load and unload.
#include "graphics/NativeTextureStorage.h"

#include <cstring>

#include "app/Image.h"
#include "app/ImageLoader.h"
#include "core/AssertionFailed.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "core/Int.h"
#include "graphics/ResourceListCost.h"

// Carries a picture's pixels from its file to the device and answers hit tests from one opacity
// bit per pixel. The constructors find or check the image size. Each Load hands pixels to Upload,
// which builds the opacity map the first time and then passes them to the loader. Unload frees the
// device's pixels or, in the kind that keeps a single copy, reads them back. Hit tests need both
// the map and a known size, so a load must come first. The disk kinds upload straight from the
// image loader's shared buffer, so no other picture may be decoded between ReadImage and Upload.
NativeTextureStorage::NativeTextureStorage(WeakObjectSmartPointer<NativeTextureLoader> loader,
                                           WeakObjectSmartPointer<XmlElement> element)
    : _opacityLevel(ReadAttributeOrDef(element, "opacityLevel", bounds::DEFAULT_OPACITY_LEVEL, bounds::OPACITY_LEVEL)),
      _loader(loader),
      _width(0),
      _height(0) {}

Rect NativeTextureStorage::GetRectangle() {
  Assert(_width > 0);
  Assert(_height > 0);
  return Rect(0, 0, _width, _height);
}

// Finds the bit by the pixel's running number: in an image 10 wide, point (3, 2) is pixel 23,
// which is bit 7 of byte 2. The bounds test comes first because an x past the right edge would
// otherwise read a pixel of the next row.
bool NativeTextureStorage::OpacityBit(const Point& p, bool& inside) {
  Assert(_opacityMap.size() != 0);
  Rect rect = GetRectangle();
  inside = p.x >= 0 && p.x < rect.width && p.y >= 0 && p.y < rect.height;
  if (!inside) {
    return false;
  }
  int i = p.y * _width + p.x;
  return (_opacityMap[i / 8] >> (i % 8) & 1) != 0;
}

bool NativeTextureStorage::IsPointOpaque(const Point& p) {
  bool inside = false;
  return OpacityBit(p, inside) && inside;
}

// Not the negation of IsPointOpaque: OpacityBit returns false both for a clear bit and for a point
// outside, so inside has to tell them apart. A point outside is neither opaque nor transparent.
bool NativeTextureStorage::IsPointTransparent(const Point& p) {
  bool inside = false;
  bool bit = OpacityBit(p, inside);
  return inside && !bit;
}

void NativeTextureStorage::CheckSize(bool requirePowerOfTwo, const std::string& path) {
  Assert(_width > 0);
  Assert(_height > 0);
  // A power of two has a single bit set, so clearing the lowest one leaves nothing: 64 & 63 is 0,
  // while 96 & 95 is 64 and is reported.
  if (requirePowerOfTwo && ((_width & (_width - 1)) != 0 || (_height & (_height - 1)) != 0)) {
    ReportBrokenRule("The size of the picture " + Quoted(path), Int::ToString(_width) + " x " + Int::ToString(_height),
                     "a power of two on each side, as a texture that repeats (address \"repeat\" or \"wrap\") needs");
  }
}

void NativeTextureStorage::BuildOpacityMap(const BYTE* pixels) {
  Assert(_width > 0);
  Assert(_height > 0);
  // Later uploads keep the first map, so the hit tests go on answering from the pixels of the
  // first load.
  if (_opacityMap.size() != 0) {
    return;
  }
  // Adding 7 rounds up to whole bytes: 5 x 3 pixels need 15 bits, and 22 / 8 gives 2 bytes.
  _opacityMap.Resize((_width * _height + 7) / 8, 0);
  for (int y = 0; y < _height; ++y) {
    for (int x = 0; x < _width; ++x) {
      int i = y * _width + x;
      // Alpha is the last of the four bytes of a pixel. At level 0 every pixel counts as opaque;
      // at 256 none does, since a byte ends at 255.
      if (pixels[static_cast<size_t>(i) * 4 + 3] >= _opacityLevel) {
        _opacityMap[i / 8] = static_cast<BYTE>(_opacityMap[i / 8] | 1 << (i % 8));
      }
    }
  }
}

void NativeTextureStorage::Upload(const BYTE* pixels) {
  BuildOpacityMap(pixels);
  _loader->Upload(pixels, _width, _height);
}

NativeTextureMemoryStorage::NativeTextureMemoryStorage(WeakObjectSmartPointer<NativeTextureLoader> loader,
                                                       WeakObjectSmartPointer<XmlElement> element,
                                                       bool requirePowerOfTwo)
    : NativeTextureStorage(loader, element) {
  Image image;
  const std::string path = element->GetStringAttribute("path");
  ResourceListCost::AskPicture(path);
  LoadImage(image, path);
  Assert(image.components == 4);
  _width = image.width;
  _height = image.height;
  CheckSize(requirePowerOfTwo, path);
  _data.Resize(_width * _height * 4, 0);
  // The pixels are copied out because imageBuffer is shared and the next decoded picture replaces
  // its content. The four components asserted above make the byte count match.
  std::memcpy(_data.Data(), imageBuffer, static_cast<size_t>(_data.size()));
}

NativeTextureReverseMemoryStorage::~NativeTextureReverseMemoryStorage() noexcept(false) {
  Assert(_data.size() > 0);
}

void NativeTextureReverseMemoryStorage::Load() {
  Assert(_data.size() > 0);
  Upload(_data.Data());
  // An empty _data means that the pixels are on the device. A second Load, or destruction before
  // Unload has refilled the array, then fails its assertion.
  _data.Resize(0, 0);
}

void NativeTextureReverseMemoryStorage::Unload() {
  _loader->Download(_data, _width, _height);
}

NativeTextureKeepingMemoryStorage::NativeTextureKeepingMemoryStorage(WeakObjectSmartPointer<NativeTextureLoader> loader,
                                                                     WeakObjectSmartPointer<XmlElement> element,
                                                                     bool requirePowerOfTwo)
    : NativeTextureMemoryStorage(loader, element, requirePowerOfTwo) {
  Assert(_data.size() > 0);
}

void NativeTextureKeepingMemoryStorage::Load() {
  Upload(_data.Data());
}

void NativeTextureKeepingMemoryStorage::Unload() {
  // _data still holds every pixel, so nothing has to be read back from the device.
  _loader->Free();
}

NativeTextureDiskStorage::NativeTextureDiskStorage(WeakObjectSmartPointer<NativeTextureLoader> loader,
                                                   WeakObjectSmartPointer<XmlElement> element)
    : NativeTextureStorage(loader, element), _path(element->GetStringAttribute("path")) {
  // Its pixels are decoded at every load, and a list's texture may be loaded with all the others.
  ResourceListCost::AskPicture(_path);
}

void NativeTextureDiskStorage::ReadSize() {
  Image image;
  ReadImageInfo(image, _path);
  if (image.width == 0 || image.height == 0) {
    // The header tells no size (no such picture, a size it cannot hold, a name of no known kind):
    // the picture itself is read, so that the loader's report says why.
    LoadImage(image, _path);
  }
  _width = image.width;
  _height = image.height;
}

void NativeTextureDiskStorage::ReadImage() {
  Image image;
  LoadImage(image, _path);
  // BuildOpacityMap steps through the buffer four bytes at a time, so another component count
  // would make it read wrong alphas.
  Assert(image.components == 4);
  _width = image.width;
  _height = image.height;
}

NativeTexturePreloadDiskStorage::NativeTexturePreloadDiskStorage(WeakObjectSmartPointer<NativeTextureLoader> loader,
                                                                 WeakObjectSmartPointer<XmlElement> element,
                                                                 bool requirePowerOfTwo)
    : NativeTextureDiskStorage(loader, element) {
  ReadSize();
  CheckSize(requirePowerOfTwo, _path);
}

void NativeTexturePreloadDiskStorage::Load() {
  // ReadImage overwrites both fields, so the earlier size is kept for comparison. CheckSize ran
  // only on that size, and an opacity map from an earlier load is laid out for it.
  int oldWidth = _width;
  int oldHeight = _height;
  ReadImage();
  Assert(_width == oldWidth);
  Assert(_height == oldHeight);
  Upload(imageBuffer);
}

void NativeTexturePreloadDiskStorage::Unload() {
  _loader->Free();
}

NativeTextureOnQueryDiskStorage::NativeTextureOnQueryDiskStorage(WeakObjectSmartPointer<NativeTextureLoader> loader,
                                                                 WeakObjectSmartPointer<XmlElement> element,
                                                                 bool requirePowerOfTwo)
    : NativeTextureDiskStorage(loader, element), _requirePowerOfTwo(requirePowerOfTwo) {
  // A picture that cannot be read is told now, at its list's element, not when a screen first asks for
  // it; only its header is read, and the storage stays empty until then.
  ReadSize();
  // ReadSize has filled in the size, but in this kind a zero size stands for not loaded, and Load
  // asserts it.
  _width = 0;
  _height = 0;
}

void NativeTextureOnQueryDiskStorage::Load() {
  Assert(_width == 0);
  Assert(_height == 0);
  ReadImage();
  // The constructor leaves the power of two unchecked, so the rule is applied here, to the size
  // just decoded and before anything reaches the device.
  CheckSize(_requirePowerOfTwo, _path);
  Upload(imageBuffer);
  Assert(_width > 0);
  Assert(_height > 0);
}

void NativeTextureOnQueryDiskStorage::Unload() {
  Assert(_width > 0);
  Assert(_height > 0);
  _loader->Free();
  _width = 0;
  _height = 0;
}
