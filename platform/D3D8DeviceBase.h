// The state-keeping part of a Direct3D 8-shaped device; subclasses draw it or record it.
#pragma once

#include <set>
#include <vector>

#include "platform/D3D8.h"
#include "platform/D3D8Resources.h"
#include "platform/D3DX8.h"

namespace platform {

// One draw as the device resolved it: the vertices are in memory, vertexCount of them.
struct D3D8DrawCall {
  const char* name;
  D3DPRIMITIVETYPE type;
  UINT startVertex;
  UINT primitiveCount;
  const BYTE* vertices;
  UINT vertexCount;
  UINT stride;
  DWORD fvf;
};

constexpr DWORD D3D8_MAX_CLIP_PLANES = 32;

// Keeps render, stage and transform state with Direct3D's defaults and checks arguments. Every
// change goes first to a hook; a hook that fails leaves the state as it was.
class D3D8DeviceBase : public IDirect3DDevice8 {
 public:
  explicit D3D8DeviceBase(const D3DPRESENT_PARAMETERS& parameters);

  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT TestCooperativeLevel() override;
  HRESULT GetDeviceCaps(D3DCAPS8* caps) override;
  HRESULT Reset(D3DPRESENT_PARAMETERS* parameters) override;
  HRESULT Present(const void* sourceRect, const void* destRect, HWND destWindow,
                  const void* dirtyRegion) override;
  HRESULT BeginScene() override;
  HRESULT EndScene() override;
  HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z,
                DWORD stencil) override;
  HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) override;
  HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) override;
  HRESULT MultiplyTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) override;
  HRESULT SetClipPlane(DWORD index, const float* plane) override;
  HRESULT GetClipPlane(DWORD index, float* plane) override;
  HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override;
  HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) override;
  HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) override;
  HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) override;
  HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture8* texture) override;
  HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                        D3DPOOL pool, IDirect3DTexture8** texture) override;
  HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                             IDirect3DVertexBuffer8** buffer) override;
  HRESULT SetVertexShader(DWORD fvf) override;
  HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer8* buffer, UINT stride) override;
  HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) override;
  HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices,
                          UINT stride) override;

  // Called by the resources (hooks for subclasses; the base does nothing but succeed).
  virtual HRESULT OnLockTexture(D3D8MemoryTexture*) { return D3D_OK; }
  virtual HRESULT OnUnlockTexture(D3D8MemoryTexture*) { return D3D_OK; }
  virtual HRESULT OnLockVertexBuffer(D3D8MemoryVertexBuffer*, UINT, UINT) { return D3D_OK; }
  virtual HRESULT OnUnlockVertexBuffer(D3D8MemoryVertexBuffer*) { return D3D_OK; }
  virtual void OnResourceReleased(const char*, int, ULONG) {}
  void ForgetTexture(D3D8MemoryTexture* texture);
  void ForgetVertexBuffer(D3D8MemoryVertexBuffer* buffer);

 protected:
  ~D3D8DeviceBase() override;

  // Hooks, called before the state changes; a failure is returned to the caller as is.
  virtual HRESULT OnTestCooperativeLevel() { return D3D_OK; }
  virtual HRESULT OnGetDeviceCaps(D3DCAPS8* caps) = 0;
  virtual HRESULT OnReset(const D3DPRESENT_PARAMETERS&) { return D3D_OK; }
  virtual void OnStatesRestored() {}
  virtual HRESULT OnPresent() { return D3D_OK; }
  virtual HRESULT OnBeginScene() { return D3D_OK; }
  virtual HRESULT OnEndScene() { return D3D_OK; }
  virtual HRESULT OnClear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z) = 0;
  virtual HRESULT OnTransform(const char* name, D3DTRANSFORMSTATETYPE state, const D3DMATRIX& given,
                              const D3DMATRIX& result) = 0;
  virtual HRESULT OnClipPlane(DWORD index, const float* plane) = 0;
  virtual HRESULT OnRenderState(D3DRENDERSTATETYPE state, DWORD value) = 0;
  virtual HRESULT OnTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) = 0;
  virtual HRESULT OnTexture(DWORD stage, D3D8MemoryTexture* texture) = 0;
  virtual HRESULT OnCreateTexture(UINT width, UINT height, UINT levels, DWORD usage,
                                  D3DFORMAT format, D3DPOOL pool, int id) = 0;
  virtual HRESULT OnCreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool, int id) = 0;
  virtual HRESULT OnVertexShader(DWORD fvf) = 0;
  virtual HRESULT OnStreamSource(UINT stream, D3D8MemoryVertexBuffer* buffer, UINT stride) = 0;
  virtual HRESULT OnDraw(const D3D8DrawCall& draw) = 0;
  // The device dies before the texture: later locks have only the CPU copy, which must hold the pixels.
  virtual void OnTextureDetaching(D3D8MemoryTexture*) {}
  // The texture's device copy must go (the texture dies, or the device does first).
  virtual void OnTextureDestroyed(D3D8MemoryTexture*) {}
  // Last chance to use the subclass while the device dies (still fully constructed).
  virtual void OnShutdown() {}

  // State as the device holds it.
  DWORD GetRenderStateValue(D3DRENDERSTATETYPE state) const { return _renderStates[state]; }
  DWORD GetStageStateValue(DWORD stage, D3DTEXTURESTAGESTATETYPE type) const {
    return _stageStates[stage][type];
  }
  D3D8MemoryTexture* GetBoundTexture(DWORD stage) const { return _textures[stage]; }
  const D3DXMATRIX& TransformOf(D3DTRANSFORMSTATETYPE state) const;
  const float* ClipPlaneOf(DWORD index) const { return _clipPlanes[index]; }
  const D3DPRESENT_PARAMETERS& GetPresentParameters() const { return _parameters; }
  DWORD GetVertexFormat() const { return _fvf; }
  DWORD ClipPlaneLimit();
  // Sets every state back to Direct3D's defaults (creation and Reset).
  void RestoreDefaultStates();

 private:
  D3DXMATRIX* TransformSlot(D3DTRANSFORMSTATETYPE state);

  ULONG _refCount = 1;
  D3DPRESENT_PARAMETERS _parameters;
  bool _isInScene = false;
  DWORD _renderStates[D3DRS_TABLE_SIZE];
  DWORD _stageStates[D3D_MAX_TEXTURE_STAGES][D3DTSS_TABLE_SIZE];
  D3D8MemoryTexture* _textures[D3D_MAX_TEXTURE_STAGES] = {};
  D3DXMATRIX _world, _view, _projection, _textureMatrices[D3D_MAX_TEXTURE_STAGES];
  float _clipPlanes[D3D8_MAX_CLIP_PLANES][4] = {};
  DWORD _clipPlaneLimit = 0;
  DWORD _fvf = 0;
  D3D8MemoryVertexBuffer* _stream = nullptr;
  UINT _streamStride = 0;
  int _nextResourceId = 1;
  std::set<D3D8MemoryTexture*> _liveTextures;
  std::set<D3D8MemoryVertexBuffer*> _liveBuffers;
};

}  // namespace platform
