// OldTexture: the older texture kind, a device texture together with the header of its decoded image.
#pragma once

#include "app/Image.h"
#include "platform/D3D8.h"

// A plain polymorphic class on the heap, never held by the counted pointers. The pixels of the
// image loaded last are in the shared imageBuffer; RenderDevice::CreateTexture copies them from there.
class OldTexture {
 public:
  OldTexture() = default;
  // Frees the image's own pixel copy and releases a device texture that is still held, so that a
  // texture dropped without RenderDevice::ReleaseTexture leaks nothing (that call clears _tex).
  virtual ~OldTexture();
  OldTexture(const OldTexture&) = delete;
  OldTexture& operator=(const OldTexture&) = delete;

  // Creates the device texture from the shared image buffer; both sizes must be powers of two.
  virtual void Upload();

  // Frees the image's own pixel copy, if it has one.
  void FreePixels();

  IDirect3DTexture8* _tex = nullptr;  // made by RenderDevice::CreateTexture
  int _filter = 1;                    // nonzero: linear filtering, 0: point filtering
  int _address = 1;                   // 1: clamp texture coordinates, other: wrap
  int _modulate = 1;                  // nonzero: colour modulated by the current colour, 0: added
  Image image;                        // header of the decoded image
};
