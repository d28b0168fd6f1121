// RectangleTexture: loading, header reading, upload with the opacity mask, and drawing without the padding.
#include "app/RectangleTexture.h"

#include <cstring>

#include "app/ImageLoader.h"
#include "app/RenderDevice.h"
#include "core/AssertionFailed.h"
#include "core/Math.h"

namespace {
// Loads a picture through the shared imageBuffer and keeps two sizes for it, the picture's own and
// the texture's. Upload creates the device texture and, when asked for, the mask, which is read
// from the same buffer and so depends on the load just before. Draw uses the ratio of the two
// sizes to leave the padding out.
constexpr int MASK_OPACITY_LEVEL = 128;
}  // namespace

RectangleTexture::RectangleTexture(bool needInMemory) : _needInMemory(needInMemory) {
  if (needInMemory) {
    _opacityLevel = MASK_OPACITY_LEVEL;
  }
}

RectangleTexture::RectangleTexture(const std::string& path) {
  LoadFromFile(path);
}

RectangleTexture::~RectangleTexture() {
  delete[] _mask;
  _mask = nullptr;
}

void RectangleTexture::LoadFromFile(const std::string& path) {
  LoadImage(image, path);
  // Saved before the padding can change image.width and image.height.
  _imageWidth = image.width;
  _imageHeight = image.height;
  if (Render::device.PowerOfTwoTexturesRequired()) {
    PadImageToPowerOfTwo(image);
  }
  // MakeMask asserts this flag.
  image.alphaChannel = true;
  _textureWidth = image.width;
  _textureHeight = image.height;
}

void RectangleTexture::ReadSize(const std::string& path) {
  ReadImageInfo(image, path);
  if (image.width == 0 || image.height == 0) {
    // The header tells no size: the picture itself is read, so that the loader's report says why.
    LoadImage(image, path);
  }
  _imageWidth = image.width;
  _imageHeight = image.height;
  // Rounded whatever the device needs, unlike LoadFromFile, which pads only on demand.
  _textureWidth = math::NextPowerOfTwo(image.width);
  _textureHeight = math::NextPowerOfTwo(image.height);
}

void RectangleTexture::Upload() {
  // The base Upload is not called, so its power-of-two checks do not apply here.
  Render::device.CreateTexture(this);
  if (!_needInMemory) {
    FreePixels();
    return;
  }
  if (_mask == nullptr) {
    MakeMask();
  }
}

void RectangleTexture::MakeMask() {
  Assert(image.alphaChannel == true);
  Assert(image.components == 4);
  // Rounds up to whole bytes: 10 pixels take (10 + 7) / 8 = 2 bytes.
  _maskRowBytes = (_imageWidth + 7) / 8;
  size_t bytes = static_cast<size_t>(_maskRowBytes) * _imageHeight;
  _mask = new unsigned char[bytes];
  std::memset(_mask, 0, bytes);
  for (int y = 0; y < _imageHeight; ++y) {
    for (int x = 0; x < _imageWidth; ++x) {
      // Rows of the shared buffer are _textureWidth pixels long.
      int alpha = imageBuffer[(static_cast<size_t>(y) * _textureWidth + x) * 4 + 3];
      if (alpha >= _opacityLevel) {
        // Pixel x = 10 sets bit 2 of byte 1 in its row.
        _mask[y * _maskRowBytes + x / 8] |= static_cast<unsigned char>(1 << (x % 8));
      }
    }
  }
}

void RectangleTexture::Draw(const Point& point) {
  // A picture 100 wide in a texture 128 wide is drawn with u from 0 to 0.78125.
  Render::device.DrawTexturedRect(Rect(point.x, point.y, _imageWidth, _imageHeight), 0.0f,
                                  static_cast<float>(_imageWidth) / _textureWidth, 0.0f,
                                  static_cast<float>(_imageHeight) / _textureHeight);
}
