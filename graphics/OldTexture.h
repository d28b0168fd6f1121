// OldTexture: the older texture kind, a device texture together with the header of its decoded image.
#pragma once

#include "app/Image.h"
#include "platform/D3D8.h"

// The fields the render device creates, binds and releases; a plain polymorphic class on the heap.
class OldTexture {
 public:
  virtual ~OldTexture() = default;

  IDirect3DTexture8* _tex = nullptr;  // made by RenderDevice::CreateTexture
  int _filter = 1;                    // nonzero: linear filtering, 0: point filtering
  int _address = 1;                   // 1: clamp texture coordinates, other: wrap
  int _modulate = 1;                  // nonzero: colour modulated by the current colour, 0: added
  Image image;                        // header of the decoded image
};
