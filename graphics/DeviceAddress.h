// DeviceAddress: where the render device keeps its Direct3D device pointer, read at every use.
#pragma once

#include "platform/D3D8.h"

// Native textures hold this rather than the device itself, so that they always use the device the
// render device has now. Used like the device pointer: _device->Call(...), _device != NULL.
class DeviceAddress {
 public:
  explicit DeviceAddress(IDirect3DDevice8** address) : _address(address) {}

  IDirect3DDevice8* operator->() const { return *_address; }
  IDirect3DDevice8* Get() const { return _address == nullptr ? nullptr : *_address; }
  bool operator!=(const void* other) const { return Get() != other; }
  bool operator==(const void* other) const { return Get() == other; }

 private:
  IDirect3DDevice8** _address;
};
