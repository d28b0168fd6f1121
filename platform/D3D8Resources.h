// Textures and vertex buffers kept in CPU memory, shared by the OpenGL and the recording devices.
#pragma once

#include <vector>

#include "platform/D3D8.h"

namespace platform {

class D3D8DeviceBase;

// One-level 32-bit texture: B, G, R, A bytes per pixel, rows width × 4 bytes apart, row 0 at v = 0.
// A device that holds the pixels itself may drop the CPU copy between locks; it puts them back
// before a lock hands them out.
class D3D8MemoryTexture final : public IDirect3DTexture8 {
 public:
  D3D8MemoryTexture(D3D8DeviceBase* device, int id, UINT width, UINT height, DWORD usage,
                    D3DFORMAT format, D3DPOOL pool);

  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT LockRect(UINT level, D3DLOCKED_RECT* lockedRect, const void* rect, DWORD flags) override;
  HRESULT UnlockRect(UINT level) override;
  HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) override;

  int GetId() const { return _id; }
  UINT GetWidth() const { return _width; }
  UINT GetHeight() const { return _height; }
  D3DFORMAT GetFormat() const { return _format; }
  // Empty while the device alone holds the pixels.
  const BYTE* GetPixels() const { return _pixels.data(); }
  bool HasPixels() const { return !_pixels.empty(); }
  // Room for the pixels again, for the device to fill.
  BYTE* RestorePixels();
  // Gives the CPU copy's memory back; only the device's copy is left.
  void DropPixels();
  // The lock in progress, or the last one, promised not to write (D3DLOCK_READONLY).
  bool WasLockReadOnly() const { return _isLockReadOnly; }
  ULONG GetRefCount() const { return _refCount; }
  // The device's own name for its copy (an OpenGL texture name), 0 while there is none.
  unsigned& DeviceHandle() { return _deviceHandle; }
  // Sampler settings last given to the device copy, so that unchanged ones are not sent again.
  DWORD appliedSampler[4] = {0, 0, 0, 0};
  // The device is going away: later locks work on the CPU copy only.
  void Detach() { _device = nullptr; }

 private:
  D3D8DeviceBase* _device;
  int _id;
  ULONG _refCount = 1;
  UINT _width, _height;
  DWORD _usage;
  D3DFORMAT _format;
  D3DPOOL _pool;
  bool _isLocked = false;
  bool _isLockReadOnly = false;
  unsigned _deviceHandle = 0;
  std::vector<BYTE> _pixels;
};

class D3D8MemoryVertexBuffer final : public IDirect3DVertexBuffer8 {
 public:
  D3D8MemoryVertexBuffer(D3D8DeviceBase* device, int id, UINT length, DWORD usage, DWORD fvf,
                         D3DPOOL pool);

  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT Lock(UINT offset, UINT size, BYTE** data, DWORD flags) override;
  HRESULT Unlock() override;
  HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc) override;

  int GetId() const { return _id; }
  const BYTE* GetData() const { return _data.data(); }
  UINT GetLength() const { return static_cast<UINT>(_data.size()); }
  void Detach() { _device = nullptr; }

 private:
  D3D8DeviceBase* _device;
  int _id;
  ULONG _refCount = 1;
  DWORD _usage, _fvf;
  D3DPOOL _pool;
  bool _isLocked = false;
  std::vector<BYTE> _data;
};

}  // namespace platform
