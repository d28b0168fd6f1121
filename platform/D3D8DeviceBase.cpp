// The state-keeping part of a Direct3D 8-shaped device.
#include "platform/D3D8DeviceBase.h"

#include <cstring>

#include "platform/FloatBits.h"

namespace platform {

// Checks each state, resource and draw call, hands the accepted ones to an On hook that does the
// device's own work, and stores the new state only when the hook succeeds, so the getters answer
// from tables that match what the hook took. Created textures and buffers are tracked by plain
// pointer in the live sets, while bound ones are also held by a reference. Draws combine the bound
// stream, its stride and the current vertex format, so those must be set first. The last Release
// unbinds, detaches what is still alive and deletes the device.
D3D8DeviceBase::D3D8DeviceBase(const D3DPRESENT_PARAMETERS& parameters) : _parameters(parameters) {
  RestoreDefaultStates();
}

D3D8DeviceBase::~D3D8DeviceBase() = default;

ULONG D3D8DeviceBase::AddRef() {
  return ++_refCount;
}

ULONG D3D8DeviceBase::Release() {
  ULONG left = --_refCount;
  if (left > 0) {
    return left;
  }
  // Drop the bindings, then cut the resources that the engine still holds loose from the device.
  _isInScene = false;
  // Bindings go before the walks over the live sets, because ForgetTexture and ForgetVertexBuffer
  // erase from those sets and must not do so during a walk. Each slot is emptied before its
  // Release, so nothing reached from there finds a pointer to a dying texture.
  for (D3D8MemoryTexture*& texture : _textures) {
    if (texture != nullptr) {
      D3D8MemoryTexture* bound = texture;
      texture = nullptr;
      bound->Release();
    }
  }
  if (_stream != nullptr) {
    D3D8MemoryVertexBuffer* bound = _stream;
    _stream = nullptr;
    bound->Release();
  }
  // What is left here is still referenced by the engine, so it is detached and not deleted. The
  // hooks run before Detach, while the texture still belongs to this device.
  for (D3D8MemoryTexture* texture : _liveTextures) {
    OnTextureDetaching(texture);
    OnTextureDestroyed(texture);
    texture->Detach();
  }
  for (D3D8MemoryVertexBuffer* buffer : _liveBuffers) {
    buffer->Detach();
  }
  _liveTextures.clear();
  _liveBuffers.clear();
  // Runs before the delete, while the derived class is still whole.
  OnShutdown();
  // The device must have been made with new. No member may be touched after this, hence the
  // literal 0 below.
  delete this;
  return 0;
}

// The hook gets the texture while it is still in the live set; afterwards SetTexture refuses that
// pointer. Nothing is released here.
void D3D8DeviceBase::ForgetTexture(D3D8MemoryTexture* texture) {
  OnTextureDestroyed(texture);
  _liveTextures.erase(texture);
}

void D3D8DeviceBase::ForgetVertexBuffer(D3D8MemoryVertexBuffer* buffer) {
  _liveBuffers.erase(buffer);
}

// Writes the tables directly and calls no hook, which lets the constructor use it; Reset reports
// the change through OnStatesRestored instead. Texture and stream bindings and the live resources
// stay as they are.
void D3D8DeviceBase::RestoreDefaultStates() {
  // States not named below start at 0, which turns alpha blending, alpha testing and fog off.
  std::memset(_renderStates, 0, sizeof _renderStates);
  _renderStates[D3DRS_ZENABLE] = _parameters.EnableAutoDepthStencil ? TRUE : FALSE;
  _renderStates[D3DRS_ZWRITEENABLE] = TRUE;
  _renderStates[D3DRS_SRCBLEND] = D3DBLEND_ONE;
  _renderStates[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
  _renderStates[D3DRS_CULLMODE] = D3DCULL_CCW;
  _renderStates[D3DRS_ZFUNC] = D3DCMP_LESSEQUAL;
  _renderStates[D3DRS_ALPHAFUNC] = D3DCMP_ALWAYS;
  // Float states travel in DWORDs as their bit patterns, so 1.0f is stored as 0x3F800000 and not
  // as 1.
  _renderStates[D3DRS_FOGSTART] = BitsOfFloat(0.0f);
  _renderStates[D3DRS_FOGEND] = BitsOfFloat(1.0f);
  _renderStates[D3DRS_FOGDENSITY] = BitsOfFloat(1.0f);
  _renderStates[D3DRS_TEXTUREFACTOR] = 0xFFFFFFFFu;
  _renderStates[D3DRS_LIGHTING] = TRUE;
  std::memset(_stageStates, 0, sizeof _stageStates);
  for (DWORD stage = 0; stage < D3D_MAX_TEXTURE_STAGES; ++stage) {
    DWORD* states = _stageStates[stage];
    // Only stage 0 draws at first; the later stages stay disabled until their operations are set.
    states[D3DTSS_COLOROP] = stage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
    states[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
    states[D3DTSS_COLORARG2] = D3DTA_CURRENT;
    states[D3DTSS_ALPHAOP] = stage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
    states[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
    states[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
    states[D3DTSS_ADDRESSU] = D3DTADDRESS_WRAP;
    states[D3DTSS_ADDRESSV] = D3DTADDRESS_WRAP;
    states[D3DTSS_MAGFILTER] = D3DTEXF_POINT;
    states[D3DTSS_MINFILTER] = D3DTEXF_POINT;
    states[D3DTSS_MIPFILTER] = D3DTEXF_NONE;
    states[D3DTSS_TEXTURETRANSFORMFLAGS] = D3DTTFF_DISABLE;
  }
  D3DXMatrixIdentity(&_world);
  D3DXMatrixIdentity(&_view);
  D3DXMatrixIdentity(&_projection);
  for (D3DXMATRIX& matrix : _textureMatrices) {
    D3DXMatrixIdentity(&matrix);
  }
  std::memset(_clipPlanes, 0, sizeof _clipPlanes);
  _fvf = 0;
}

// Asks for the capabilities on first use and keeps the answer. A limit of 0 doubles as "not known
// yet", so after a failed query the next call asks again, and until then every plane index is
// refused.
DWORD D3D8DeviceBase::ClipPlaneLimit() {
  if (_clipPlaneLimit == 0) {
    D3DCAPS8 caps{};
    if (SUCCEEDED(OnGetDeviceCaps(&caps))) {
      _clipPlaneLimit = caps.MaxUserClipPlanes < D3D8_MAX_CLIP_PLANES ? caps.MaxUserClipPlanes
                                                                      : D3D8_MAX_CLIP_PLANES;
    }
  }
  return _clipPlaneLimit;
}

HRESULT D3D8DeviceBase::TestCooperativeLevel() {
  return OnTestCooperativeLevel();
}

HRESULT D3D8DeviceBase::GetDeviceCaps(D3DCAPS8* caps) {
  return caps == nullptr ? D3DERR_INVALIDCALL : OnGetDeviceCaps(caps);
}

HRESULT D3D8DeviceBase::Reset(D3DPRESENT_PARAMETERS* parameters) {
  if (parameters == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  // A failed reset returns before anything stored has changed, including the scene flag.
  HRESULT result = OnReset(*parameters);
  if (FAILED(result)) {
    return result;
  }
  // Must come before the defaults, since D3DRS_ZENABLE is taken from the new
  // EnableAutoDepthStencil.
  _parameters = *parameters;
  _isInScene = false;
  RestoreDefaultStates();
  OnStatesRestored();
  return D3D_OK;
}

HRESULT D3D8DeviceBase::Present(const void* sourceRect, const void* destRect, HWND destWindow,
                                const void* dirtyRegion) {
  if (sourceRect != nullptr || destRect != nullptr || destWindow != nullptr ||
      dirtyRegion != nullptr) {
    return D3DERR_INVALIDCALL;
  }
  return OnPresent();
}

HRESULT D3D8DeviceBase::BeginScene() {
  if (_isInScene) {
    return D3DERR_INVALIDCALL;
  }
  HRESULT result = OnBeginScene();
  _isInScene = SUCCEEDED(result);
  return result;
}

HRESULT D3D8DeviceBase::EndScene() {
  if (!_isInScene) {
    return D3DERR_INVALIDCALL;
  }
  HRESULT result = OnEndScene();
  // A scene whose end failed stays open, so EndScene can be called again but BeginScene is
  // refused.
  if (SUCCEEDED(result)) {
    _isInScene = false;
  }
  return result;
}

HRESULT D3D8DeviceBase::Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color,
                              float z, DWORD) {
  // A count without rectangles is refused. So is any stencil clear, which is why the stencil value
  // has no name.
  if ((count > 0 && rects == nullptr) || (flags & D3DCLEAR_STENCIL) != 0) {
    return D3DERR_INVALIDCALL;
  }
  return OnClear(rects == nullptr ? 0 : count, rects, flags, color, z);
}

// Maps a state to its stored matrix, or null for a state that is not kept. Texture states 16 to 23
// map to stages 0 to 7, so 18 gives _textureMatrices[2].
D3DXMATRIX* D3D8DeviceBase::TransformSlot(D3DTRANSFORMSTATETYPE state) {
  switch (state) {
    case D3DTS_WORLD:
      return &_world;
    case D3DTS_VIEW:
      return &_view;
    case D3DTS_PROJECTION:
      return &_projection;
    default:
      if (state >= D3DTS_TEXTURE0 && state < D3DTS_TEXTURE0 + static_cast<int>(D3D_MAX_TEXTURE_STAGES)) {
        return &_textureMatrices[state - D3DTS_TEXTURE0];
      }
      return nullptr;
  }
}

// The state must be one that TransformSlot knows, as the result is dereferenced unchecked. The
// cast only reuses the lookup, which changes nothing.
const D3DXMATRIX& D3D8DeviceBase::TransformOf(D3DTRANSFORMSTATETYPE state) const {
  return *const_cast<D3D8DeviceBase*>(this)->TransformSlot(state);
}

HRESULT D3D8DeviceBase::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) {
  D3DXMATRIX* slot = TransformSlot(state);
  if (slot == nullptr || matrix == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  // The hook takes the matrix as given and the resulting one; for a plain set they are the same.
  HRESULT result = OnTransform("SetTransform", state, *matrix, *matrix);
  if (SUCCEEDED(result)) {
    *slot = *matrix;
  }
  return result;
}

HRESULT D3D8DeviceBase::GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) {
  D3DXMATRIX* slot = TransformSlot(state);
  if (slot == nullptr || matrix == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  *matrix = *slot;
  return D3D_OK;
}

HRESULT D3D8DeviceBase::MultiplyTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) {
  D3DXMATRIX* slot = TransformSlot(state);
  if (slot == nullptr || matrix == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  D3DXMATRIX given(*matrix);
  // With row vectors the left matrix acts first. If the current one moves x by 5 and the given one
  // doubles it, x = 1 becomes 2 and then 7. The slot keeps its old value until the hook has
  // accepted the product.
  D3DXMATRIX product = given * *slot;
  HRESULT result = OnTransform("MultiplyTransform", state, *matrix, product);
  if (SUCCEEDED(result)) {
    *slot = product;
  }
  return result;
}

HRESULT D3D8DeviceBase::SetClipPlane(DWORD index, const float* plane) {
  // The limit also keeps the index inside the stored planes.
  if (plane == nullptr || index >= ClipPlaneLimit()) {
    return D3DERR_INVALIDCALL;
  }
  HRESULT result = OnClipPlane(index, plane);
  if (SUCCEEDED(result)) {
    std::memcpy(_clipPlanes[index], plane, sizeof _clipPlanes[index]);
  }
  return result;
}

HRESULT D3D8DeviceBase::GetClipPlane(DWORD index, float* plane) {
  if (plane == nullptr || index >= ClipPlaneLimit()) {
    return D3DERR_INVALIDCALL;
  }
  std::memcpy(plane, _clipPlanes[index], sizeof _clipPlanes[index]);
  return D3D_OK;
}

HRESULT D3D8DeviceBase::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
  // The bound is the table size, not the list of named states: 159 passes although it has no name,
  // 160 does not.
  if (state < 0 || state >= D3DRS_TABLE_SIZE) {
    return D3DERR_INVALIDCALL;
  }
  HRESULT result = OnRenderState(state, value);
  if (SUCCEEDED(result)) {
    _renderStates[state] = value;
  }
  return result;
}

HRESULT D3D8DeviceBase::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) {
  if (state < 0 || state >= D3DRS_TABLE_SIZE || value == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  *value = _renderStates[state];
  return D3D_OK;
}

HRESULT D3D8DeviceBase::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) {
  if (stage >= D3D_MAX_TEXTURE_STAGES || type < 0 || type >= D3DTSS_TABLE_SIZE) {
    return D3DERR_INVALIDCALL;
  }
  HRESULT result = OnTextureStageState(stage, type, value);
  if (SUCCEEDED(result)) {
    _stageStates[stage][type] = value;
  }
  return result;
}

HRESULT D3D8DeviceBase::GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) {
  if (stage >= D3D_MAX_TEXTURE_STAGES || type < 0 || type >= D3DTSS_TABLE_SIZE || value == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  *value = _stageStates[stage][type];
  return D3D_OK;
}

HRESULT D3D8DeviceBase::SetTexture(DWORD stage, IDirect3DBaseTexture8* texture) {
  D3D8MemoryTexture* memoryTexture = static_cast<D3D8MemoryTexture*>(texture);
  // The pointer is only looked up, not dereferenced, so a texture of another device or one already
  // forgotten is refused without touching it. Null is allowed and unbinds the stage.
  if (stage >= D3D_MAX_TEXTURE_STAGES ||
      (memoryTexture != nullptr && _liveTextures.count(memoryTexture) == 0)) {
    return D3DERR_INVALIDCALL;
  }
  HRESULT result = OnTexture(stage, memoryTexture);
  if (FAILED(result)) {
    return result;
  }
  // The new reference is taken before the old one is dropped. Otherwise, binding the same texture
  // again could destroy it when the slot held its last reference.
  if (memoryTexture != nullptr) {
    memoryTexture->AddRef();
  }
  D3D8MemoryTexture* previous = _textures[stage];
  _textures[stage] = memoryTexture;
  if (previous != nullptr) {
    previous->Release();
  }
  return D3D_OK;
}

HRESULT D3D8DeviceBase::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage,
                                      D3DFORMAT format, D3DPOOL pool, IDirect3DTexture8** texture) {
  if (texture == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  *texture = nullptr;
  // The number is used up only on success, so a refused request leaves it for the next resource.
  // Textures and buffers share one sequence.
  int id = _nextResourceId;
  // The hook comes before the checks below, so it also hears of requests that are then refused.
  HRESULT result = OnCreateTexture(width, height, levels, usage, format, pool, id);
  if (FAILED(result)) {
    return result;
  }
  bool isFormatKnown = format == D3DFMT_A8R8G8B8 || format == D3DFMT_X8R8G8B8;
  // Zeroed first: if the query fails and writes nothing, both maximums are 0 and every size is
  // refused.
  D3DCAPS8 caps{};
  OnGetDeviceCaps(&caps);
  // A level count of 0 is accepted like 1.
  if (width == 0 || height == 0 || levels > 1 || !isFormatKnown || width > caps.MaxTextureWidth ||
      height > caps.MaxTextureHeight) {
    return D3DERR_INVALIDCALL;
  }
  ++_nextResourceId;
  D3D8MemoryTexture* created = new D3D8MemoryTexture(this, id, width, height, usage, format, pool);
  // The live set takes no reference, so it does not keep the texture alive.
  _liveTextures.insert(created);
  *texture = created;
  return D3D_OK;
}

HRESULT D3D8DeviceBase::CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                           IDirect3DVertexBuffer8** buffer) {
  if (buffer == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  *buffer = nullptr;
  int id = _nextResourceId;
  HRESULT result = OnCreateVertexBuffer(length, usage, fvf, pool, id);
  if (FAILED(result)) {
    return result;
  }
  // As with textures, the hook has already seen the request when an empty buffer is refused.
  if (length == 0) {
    return D3DERR_INVALIDCALL;
  }
  ++_nextResourceId;
  D3D8MemoryVertexBuffer* created = new D3D8MemoryVertexBuffer(this, id, length, usage, fvf, pool);
  _liveBuffers.insert(created);
  *buffer = created;
  return D3D_OK;
}

HRESULT D3D8DeviceBase::SetVertexShader(DWORD fvf) {
  // A format without a position or with unknown bits has size 0 and never becomes current.
  if ((fvf & D3DFVF_XYZ) == 0 || VertexSizeOf(fvf) == 0) {
    return D3DERR_INVALIDCALL;
  }
  HRESULT result = OnVertexShader(fvf);
  if (SUCCEEDED(result)) {
    _fvf = fvf;
  }
  return result;
}

HRESULT D3D8DeviceBase::SetStreamSource(UINT stream, IDirect3DVertexBuffer8* buffer, UINT stride) {
  D3D8MemoryVertexBuffer* memoryBuffer = static_cast<D3D8MemoryVertexBuffer*>(buffer);
  // Stream 0 is the only one. A null buffer unbinds it, and DrawPrimitive then fails until another
  // is set.
  if (stream != 0 || (memoryBuffer != nullptr && _liveBuffers.count(memoryBuffer) == 0)) {
    return D3DERR_INVALIDCALL;
  }
  HRESULT result = OnStreamSource(stream, memoryBuffer, stride);
  if (FAILED(result)) {
    return result;
  }
  // Reference first, release last, for the same reason as in SetTexture.
  if (memoryBuffer != nullptr) {
    memoryBuffer->AddRef();
  }
  D3D8MemoryVertexBuffer* previous = _stream;
  _stream = memoryBuffer;
  _streamStride = stride;
  if (previous != nullptr) {
    previous->Release();
  }
  return D3D_OK;
}

HRESULT D3D8DeviceBase::DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) {
  UINT vertexCount = VertexCountOf(type, primitiveCount);
  UINT vertexSize = VertexSizeOf(_fvf);
  if (_stream == nullptr || vertexCount == 0 || vertexSize == 0 || _streamStride < vertexSize) {
    return D3DERR_INVALIDCALL;
  }
  // The last vertex needs only its own bytes, not a full stride. Start 2, 3 vertices, stride 24
  // and size 20 end at (2 + 3 - 1) * 24 + 20 = 116. The sum is 64-bit because large arguments
  // would wrap in 32 bits and pass the check.
  uint64_t end = (static_cast<uint64_t>(startVertex) + vertexCount - 1) * _streamStride + vertexSize;
  if (end > _stream->GetLength()) {
    return D3DERR_INVALIDCALL;
  }
  // Already moved to the start vertex, so OnDraw must not add startVertex again.
  const BYTE* first = _stream->GetData() + static_cast<size_t>(startVertex) * _streamStride;
  return OnDraw({"DrawPrimitive", type, startVertex, primitiveCount, first, vertexCount,
                 _streamStride, _fvf});
}

HRESULT D3D8DeviceBase::DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount,
                                        const void* vertices, UINT stride) {
  UINT vertexCount = VertexCountOf(type, primitiveCount);
  UINT vertexSize = VertexSizeOf(_fvf);
  // The length of user memory cannot be checked; the caller must supply vertexCount vertices at
  // this stride.
  if (vertices == nullptr || vertexCount == 0 || vertexSize == 0 || stride < vertexSize) {
    return D3DERR_INVALIDCALL;
  }
  // Drawing from user memory unbinds the stream, as Direct3D does.
  if (_stream != nullptr) {
    D3D8MemoryVertexBuffer* previous = _stream;
    _stream = nullptr;
    previous->Release();
  }
  return OnDraw({"DrawPrimitiveUP", type, 0, primitiveCount, static_cast<const BYTE*>(vertices),
                 vertexCount, stride, _fvf});
}

// Ten triangles take 30 vertices as a list but 12 as a strip or fan. An unknown type gives 0,
// which the draws refuse.
UINT VertexCountOf(D3DPRIMITIVETYPE type, UINT primitiveCount) {
  // Without this, an empty strip or fan would still count 1 or 2 vertices.
  if (primitiveCount == 0) {
    return 0;
  }
  switch (type) {
    case D3DPT_POINTLIST:
      return primitiveCount;
    case D3DPT_LINELIST:
      return primitiveCount * 2;
    case D3DPT_LINESTRIP:
      return primitiveCount + 1;
    case D3DPT_TRIANGLELIST:
      return primitiveCount * 3;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN:
      return primitiveCount + 2;
  }
  return 0;
}

// Adds up the parts in the format, or returns 0 when it cannot be sized. Position, normal and one
// texture coordinate pair (0x112) make 12 + 12 + 8 = 32 bytes.
UINT VertexSizeOf(DWORD fvf) {
  const DWORD known = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEXCOUNT_MASK;
  if ((fvf & ~known) != 0 || (fvf & D3DFVF_XYZ) == 0) {
    return 0;
  }
  UINT size = 12;
  size += (fvf & D3DFVF_NORMAL) ? 12 : 0;
  size += (fvf & D3DFVF_DIFFUSE) ? 4 : 0;
  size += (fvf & D3DFVF_SPECULAR) ? 4 : 0;
  // The field holds a count, not flags: 0x200 means two pairs of floats, 16 bytes.
  size += ((fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT) * 8;
  return size;
}

}  // namespace platform
