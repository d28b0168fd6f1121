// OldTexture: upload of a power-of-two image and the release of what the texture still holds.
#include "app/OldTexture.h"

#include "app/RenderDevice.h"
#include "core/AssertionFailed.h"

OldTexture::~OldTexture() {
  FreePixels();
  if (_tex != nullptr) {
    _tex->Release();
    _tex = nullptr;
  }
}

void OldTexture::Upload() {
  Assert(image.width > 0 && (image.width & (image.width - 1)) == 0);
  Assert(image.height > 0 && (image.height & (image.height - 1)) == 0);
  Render::device.CreateTexture(this);
  FreePixels();
}

void OldTexture::FreePixels() {
  if (image.ownsPixels) {
    delete[] image.pixels;
  }
  image.pixels = nullptr;
  image.ownsPixels = false;
}
