// Textures and vertex buffers kept in CPU memory.
#include "platform/D3D8Resources.h"

#include "platform/D3D8DeviceBase.h"

namespace platform {

// Keeps texture pixels and vertex data in byte vectors and hands out pointers into them while
// locked. Each object allows one lock at a time, checks the arguments itself and then asks its
// device, which can refuse the lock. References start at one, and the last Release has the device
// forget the object before it deletes itself. After Detach the same methods work without a device.
D3D8MemoryTexture::D3D8MemoryTexture(D3D8DeviceBase* device, int id, UINT width, UINT height,
                                     DWORD usage, D3DFORMAT format, D3DPOOL pool)
    : _device(device), _id(id), _width(width), _height(height), _usage(usage), _format(format),
      _pool(pool), _pixels(static_cast<size_t>(width) * height * 4, 0) {}

ULONG D3D8MemoryTexture::AddRef() {
  return ++_refCount;
}

ULONG D3D8MemoryTexture::Release() {
  ULONG left = --_refCount;
  if (_device != nullptr) {
    // The device hears of every release, not just the last, along with the count that is left.
    _device->OnResourceReleased("IDirect3DTexture8", _id, left);
    if (left == 0) {
      // Has to precede the delete, while the device can still use the object.
      _device->ForgetTexture(this);
    }
  }
  if (left == 0) {
    delete this;
  }
  return left;
}

BYTE* D3D8MemoryTexture::RestorePixels() {
  // After DropPixels this gives zeroed bytes; if the pixels are still there, they stay unchanged.
  _pixels.resize(static_cast<size_t>(_width) * _height * 4);
  return _pixels.data();
}

void D3D8MemoryTexture::DropPixels() {
  std::vector<BYTE>().swap(_pixels);  // clear() would keep the capacity
}

HRESULT D3D8MemoryTexture::LockRect(UINT level, D3DLOCKED_RECT* lockedRect, const void*, DWORD flags) {
  if (level != 0 || lockedRect == nullptr || _isLocked) {
    return D3DERR_INVALIDCALL;
  }
  // The device is asked before the pointer is taken below, because it may have to restore dropped
  // pixels, which allocates new memory.
  HRESULT result = _device != nullptr ? _device->OnLockTexture(this) : D3D_OK;
  if (FAILED(result)) {
    return result;
  }
  _isLocked = true;
  // Kept after the unlock, so the device's unlock hook can still ask WasLockReadOnly.
  _isLockReadOnly = (flags & D3DLOCK_READONLY) != 0;
  lockedRect->Pitch = static_cast<int>(_width * 4);
  lockedRect->pBits = _pixels.data();
  return D3D_OK;
}

HRESULT D3D8MemoryTexture::UnlockRect(UINT level) {
  if (level != 0 || !_isLocked) {
    return D3DERR_INVALIDCALL;
  }
  // Cleared before the device is told, so the texture is unlocked even if the device reports a
  // failure.
  _isLocked = false;
  return _device != nullptr ? _device->OnUnlockTexture(this) : D3D_OK;
}

HRESULT D3D8MemoryTexture::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) {
  if (level != 0 || desc == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  *desc = {_format, D3DRTYPE_SURFACE, _usage, _pool, _width * _height * 4, _width, _height};
  return D3D_OK;
}

D3D8MemoryVertexBuffer::D3D8MemoryVertexBuffer(D3D8DeviceBase* device, int id, UINT length,
                                               DWORD usage, DWORD fvf, D3DPOOL pool)
    : _device(device), _id(id), _usage(usage), _fvf(fvf), _pool(pool), _data(length, 0) {}

ULONG D3D8MemoryVertexBuffer::AddRef() {
  return ++_refCount;
}

ULONG D3D8MemoryVertexBuffer::Release() {
  ULONG left = --_refCount;
  if (_device != nullptr) {
    _device->OnResourceReleased("IDirect3DVertexBuffer8", _id, left);
    if (left == 0) {
      _device->ForgetVertexBuffer(this);
    }
  }
  if (left == 0) {
    delete this;
  }
  return left;
}

HRESULT D3D8MemoryVertexBuffer::Lock(UINT offset, UINT size, BYTE** data, DWORD) {
  if (data == nullptr || _isLocked || offset > _data.size()) {
    return D3DERR_INVALIDCALL;
  }
  if (size == 0) {
    size = static_cast<UINT>(_data.size()) - offset;  // 0 locks the rest of the buffer
  }
  // The offset was checked above, so the subtraction cannot wrap, whereas offset + size could. In
  // a 100-byte buffer, offset 40 with size 0 locks 60 bytes, and size 61 is refused.
  if (size > _data.size() - offset) {
    return D3DERR_INVALIDCALL;
  }
  HRESULT result = _device != nullptr ? _device->OnLockVertexBuffer(this, offset, size) : D3D_OK;
  if (FAILED(result)) {
    return result;
  }
  _isLocked = true;
  *data = _data.data() + offset;
  return D3D_OK;
}

HRESULT D3D8MemoryVertexBuffer::Unlock() {
  if (!_isLocked) {
    return D3DERR_INVALIDCALL;
  }
  _isLocked = false;
  return _device != nullptr ? _device->OnUnlockVertexBuffer(this) : D3D_OK;
}

HRESULT D3D8MemoryVertexBuffer::GetDesc(D3DVERTEXBUFFER_DESC* desc) {
  if (desc == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  *desc = {D3DFMT_VERTEXDATA, D3DRTYPE_VERTEXBUFFER, _usage, _pool,
           static_cast<UINT>(_data.size()), _fvf};
  return D3D_OK;
}

}  // namespace platform
