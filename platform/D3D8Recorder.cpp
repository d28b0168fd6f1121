// A Direct3D 8-shaped device that records its calls instead of drawing.
#include "platform/D3D8Recorder.h"

#include <algorithm>

#include "platform/D3D8DeviceBase.h"

namespace platform {

// Stands in for a Direct3D object and its device by writing calls to a shared D3DRecordLog and
// answering with the results the log prescribes. RecordingDirect3D creates RecordingDevice
// objects, and both append to the same log, so calls on the object, its devices and their
// resources form one sequence. Most device hooks go through Result, which records first and then
// looks up the answer, so a call told to fail still appears in the log. The name functions and
// ToString turn the entries into readable text.
const char* RenderStateName(DWORD state) {
  switch (state) {
    case D3DRS_ZENABLE: return "D3DRS_ZENABLE";
    case D3DRS_ZWRITEENABLE: return "D3DRS_ZWRITEENABLE";
    case D3DRS_ALPHATESTENABLE: return "D3DRS_ALPHATESTENABLE";
    case D3DRS_SRCBLEND: return "D3DRS_SRCBLEND";
    case D3DRS_DESTBLEND: return "D3DRS_DESTBLEND";
    case D3DRS_CULLMODE: return "D3DRS_CULLMODE";
    case D3DRS_ZFUNC: return "D3DRS_ZFUNC";
    case D3DRS_ALPHAREF: return "D3DRS_ALPHAREF";
    case D3DRS_ALPHAFUNC: return "D3DRS_ALPHAFUNC";
    case D3DRS_ALPHABLENDENABLE: return "D3DRS_ALPHABLENDENABLE";
    case D3DRS_FOGENABLE: return "D3DRS_FOGENABLE";
    case D3DRS_FOGCOLOR: return "D3DRS_FOGCOLOR";
    case D3DRS_FOGTABLEMODE: return "D3DRS_FOGTABLEMODE";
    case D3DRS_FOGSTART: return "D3DRS_FOGSTART";
    case D3DRS_FOGEND: return "D3DRS_FOGEND";
    case D3DRS_FOGDENSITY: return "D3DRS_FOGDENSITY";
    case D3DRS_TEXTUREFACTOR: return "D3DRS_TEXTUREFACTOR";
    case D3DRS_WRAP0: return "D3DRS_WRAP0";
    case D3DRS_LIGHTING: return "D3DRS_LIGHTING";
    case D3DRS_CLIPPLANEENABLE: return "D3DRS_CLIPPLANEENABLE";
    default: return nullptr;
  }
}

// Null means the value has no name here, and ToString then prints the number.
const char* TextureStageStateName(DWORD type) {
  switch (type) {
    case D3DTSS_COLOROP: return "D3DTSS_COLOROP";
    case D3DTSS_COLORARG1: return "D3DTSS_COLORARG1";
    case D3DTSS_COLORARG2: return "D3DTSS_COLORARG2";
    case D3DTSS_ALPHAOP: return "D3DTSS_ALPHAOP";
    case D3DTSS_ALPHAARG1: return "D3DTSS_ALPHAARG1";
    case D3DTSS_ALPHAARG2: return "D3DTSS_ALPHAARG2";
    case D3DTSS_ADDRESSU: return "D3DTSS_ADDRESSU";
    case D3DTSS_ADDRESSV: return "D3DTSS_ADDRESSV";
    case D3DTSS_MAGFILTER: return "D3DTSS_MAGFILTER";
    case D3DTSS_MINFILTER: return "D3DTSS_MINFILTER";
    case D3DTSS_MIPFILTER: return "D3DTSS_MIPFILTER";
    case D3DTSS_TEXTURETRANSFORMFLAGS: return "D3DTSS_TEXTURETRANSFORMFLAGS";
    default: return nullptr;
  }
}

const char* TransformStateName(DWORD state) {
  switch (state) {
    case D3DTS_VIEW: return "D3DTS_VIEW";
    case D3DTS_PROJECTION: return "D3DTS_PROJECTION";
    case D3DTS_TEXTURE0: return "D3DTS_TEXTURE0";
    case D3DTS_WORLD: return "D3DTS_WORLD";
    default: return nullptr;
  }
}

// Only the integer arguments are printed: SetTransform shows its state but not its matrix, and a
// draw does not show its vertices. A stage state reads like "SetTextureStageState(0,
// D3DTSS_COLOROP, 4)", where the second argument is the named one.
std::string D3DCall::ToString() const {
  // The argument that names a state, by call.
  int namedArg = -1;
  const char* (*namer)(DWORD) = nullptr;
  if (name == "SetRenderState" || name == "GetRenderState") {
    namedArg = 0, namer = RenderStateName;
  } else if (name == "SetTextureStageState") {
    namedArg = 1, namer = TextureStageStateName;
  } else if (name == "SetTransform" || name == "MultiplyTransform" || name == "GetTransform") {
    namedArg = 0, namer = TransformStateName;
  }
  std::string text = name + "(";
  for (size_t i = 0; i < args.size(); ++i) {
    // For calls without a named argument namedArg stays -1, which no index equals, so the null
    // namer is never called.
    const char* symbol = static_cast<int>(i) == namedArg ? namer(static_cast<DWORD>(args[i])) : nullptr;
    text += (i > 0 ? ", " : "") + (symbol != nullptr ? std::string(symbol) : std::to_string(args[i]));
  }
  return text + ")";
}

// The key is the name exactly as recorded, such as "IDirect3DTexture8::LockRect" for a texture
// lock. A name without an entry succeeds.
HRESULT D3DRecordLog::ResultFor(const std::string& name) const {
  auto found = _failures.find(name);
  return found == _failures.end() ? D3D_OK : found->second;
}

std::vector<std::string> D3DRecordLog::Names() const {
  std::vector<std::string> names;
  for (const D3DCall& call : calls) {
    names.push_back(call.name);
  }
  return names;
}

std::vector<std::string> D3DRecordLog::Lines() const {
  std::vector<std::string> lines;
  for (const D3DCall& call : calls) {
    lines.push_back(call.ToString());
  }
  return lines;
}

size_t D3DRecordLog::Count(const std::string& name) const {
  return static_cast<size_t>(std::count_if(calls.begin(), calls.end(),
                                           [&](const D3DCall& call) { return call.name == name; }));
}

const D3DCall* D3DRecordLog::Last(const std::string& name) const {
  for (auto call = calls.rbegin(); call != calls.rend(); ++call) {
    if (call->name == name) {
      // The pointer leads into the calls vector, so the next recorded call or Clear may invalidate
      // it.
      return &*call;
    }
  }
  return nullptr;
}

namespace {

std::vector<float> MatrixValues(const D3DMATRIX& matrix) {
  // Relies on the 16 floats lying side by side in memory, row after row.
  return std::vector<float>(&matrix.m[0][0], &matrix.m[0][0] + 16);
}

// The public overrides record calls before handing them to the base class or answer the resources'
// notifications; the protected ones are the hooks in which a drawing device would do its work.
class RecordingDevice final : public D3D8DeviceBase {
 public:
  RecordingDevice(std::shared_ptr<D3DRecordLog> log, const D3DPRESENT_PARAMETERS& parameters)
      : D3D8DeviceBase(parameters), _log(std::move(log)) {}

  ULONG Release() override {
    std::shared_ptr<D3DRecordLog> log = _log;  // the device may be gone after the next line
    ULONG left = D3D8DeviceBase::Release();
    // Logged after the base call because the remaining count is known only then. Whatever is
    // recorded while the device goes away therefore comes before this entry. It uses the local
    // pointer, not Record, since the members may no longer exist.
    log->calls.push_back({"Release", {static_cast<int64_t>(left)}, {}, {}, 0});
    return left;
  }
  HRESULT GetDeviceCaps(D3DCAPS8* caps) override {
    // Record logs the call once; Failure only looks the result up again, so a refused call does
    // not leave a second entry. The base class is not reached in that case.
    return Record("GetDeviceCaps", {}) ? D3D8DeviceBase::GetDeviceCaps(caps) : Failure("GetDeviceCaps");
  }
  HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) override {
    return Record("GetTransform", {state}) ? D3D8DeviceBase::GetTransform(state, matrix)
                                           : Failure("GetTransform");
  }
  HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) override {
    return Record("GetRenderState", {state}) ? D3D8DeviceBase::GetRenderState(state, value)
                                             : Failure("GetRenderState");
  }
  HRESULT OnLockTexture(D3D8MemoryTexture* texture) override {
    // The trailing 0 is the level, the only one a memory texture lets through to this point. A
    // failure set for this name makes LockRect return it without locking.
    return Result("IDirect3DTexture8::LockRect", {texture->GetId(), 0});
  }
  HRESULT OnUnlockTexture(D3D8MemoryTexture* texture) override {
    return Result("IDirect3DTexture8::UnlockRect", {texture->GetId(), 0});
  }
  HRESULT OnLockVertexBuffer(D3D8MemoryVertexBuffer* buffer, UINT offset, UINT size) override {
    return Result("IDirect3DVertexBuffer8::Lock", {buffer->GetId(), offset, size});
  }
  HRESULT OnUnlockVertexBuffer(D3D8MemoryVertexBuffer* buffer) override {
    return Result("IDirect3DVertexBuffer8::Unlock", {buffer->GetId()});
  }
  void OnResourceReleased(const char* kind, int id, ULONG left) override {
    // The kind completes the name, as in "IDirect3DTexture8::Release". The result is ignored,
    // because a release cannot be refused.
    Record(std::string(kind) + "::Release", {id, static_cast<int64_t>(left)});
  }

 protected:
  HRESULT OnTestCooperativeLevel() override {
    Record("TestCooperativeLevel", {});
    // The answer comes from the log's cooperativeLevel, so a failure set with FailCall has no
    // effect here. Changing the field between calls can play a device being lost and coming back.
    return _log->cooperativeLevel;
  }
  // Does not record, since GetDeviceCaps above has already logged the call.
  HRESULT OnGetDeviceCaps(D3DCAPS8* caps) override {
    *caps = _log->caps;
    return D3D_OK;
  }
  HRESULT OnReset(const D3DPRESENT_PARAMETERS& p) override {
    return Result("Reset", {p.Windowed, p.BackBufferWidth, p.BackBufferHeight, p.BackBufferFormat,
                            p.FullScreen_PresentationInterval});
  }
  HRESULT OnPresent() override { return Result("Present", {}); }
  HRESULT OnBeginScene() override { return Result("BeginScene", {}); }
  HRESULT OnEndScene() override { return Result("EndScene", {}); }
  // The rectangles are left out and only their count is kept. The depth goes to the values because
  // the arguments hold integers only.
  HRESULT OnClear(DWORD count, const D3DRECT*, DWORD flags, D3DCOLOR color, float z) override {
    return Result("Clear", {count, flags, color}, {z});
  }
  HRESULT OnTransform(const char* name, D3DTRANSFORMSTATETYPE state, const D3DMATRIX& given,
                      const D3DMATRIX&) override {
    // The name is passed in, so one hook can serve several calls, and a failure is looked up under
    // that name. The matrix logged is the one given by the caller, not the second one the hook
    // receives.
    return Result(name, {state}, MatrixValues(given));
  }
  HRESULT OnClipPlane(DWORD index, const float* plane) override {
    return Result("SetClipPlane", {index}, std::vector<float>(plane, plane + 4));
  }
  HRESULT OnRenderState(D3DRENDERSTATETYPE state, DWORD value) override {
    return Result("SetRenderState", {state, value});
  }
  HRESULT OnTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) override {
    return Result("SetTextureStageState", {stage, type, value});
  }
  HRESULT OnTexture(DWORD stage, D3D8MemoryTexture* texture) override {
    // Id 0 stands for no texture, which is unambiguous because real ids start at 1.
    return Result("SetTexture", {stage, texture != nullptr ? texture->GetId() : 0});
  }
  HRESULT OnCreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                          D3DPOOL pool, int id) override {
    return Result("CreateTexture", {width, height, levels, usage, format, pool, id});
  }
  HRESULT OnCreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool, int id) override {
    return Result("CreateVertexBuffer", {length, usage, fvf, pool, id});
  }
  HRESULT OnVertexShader(DWORD fvf) override { return Result("SetVertexShader", {fvf}); }
  HRESULT OnStreamSource(UINT stream, D3D8MemoryVertexBuffer* buffer, UINT stride) override {
    return Result("SetStreamSource", {stream, buffer != nullptr ? buffer->GetId() : 0, stride});
  }
  HRESULT OnDraw(const D3D8DrawCall& draw) override;

 private:
  // Records the call and tells whether it goes ahead (no failure was asked for).
  bool Record(const std::string& name, std::vector<int64_t> args, std::vector<float> values = {}) {
    _log->calls.push_back({name, std::move(args), std::move(values), {}, 0});
    // A success code other than D3D_OK also lets the call go ahead.
    return SUCCEEDED(_log->ResultFor(name));
  }
  HRESULT Failure(const std::string& name) const { return _log->ResultFor(name); }
  HRESULT Result(const std::string& name, std::vector<int64_t> args, std::vector<float> values = {}) {
    Record(name, std::move(args), std::move(values));
    // The lookup follows the recording, so failing calls are logged too.
    return _log->ResultFor(name);
  }

  // Shared with the RecordingDirect3D that made the device, so the log stays alive even if that
  // object is released first.
  std::shared_ptr<D3DRecordLog> _log;
};

HRESULT RecordingDevice::OnDraw(const D3D8DrawCall& draw) {
  std::vector<int64_t> args = {draw.type};
  // Only this call has a start vertex among its arguments; for other draws the primitive count
  // follows the type directly.
  if (std::string(draw.name) == "DrawPrimitive") {
    args.push_back(draw.startVertex);
  }
  args.push_back(draw.primitiveCount);
  args.push_back(draw.stride);
  // The last vertex counts with its own size, not the full stride, so that no bytes past it are
  // read. Four vertices of 24 bytes at stride 32 take 3 × 32 + 24 = 120 bytes.
  size_t bytes = static_cast<size_t>(draw.vertexCount - 1) * draw.stride + VertexSizeOf(draw.fvf);
  // The vertices are copied, so the entry stays valid when the caller reuses its memory.
  _log->calls.push_back({draw.name, std::move(args), {},
                         std::vector<BYTE>(draw.vertices, draw.vertices + bytes), draw.stride});
  return _log->ResultFor(draw.name);
}

class RecordingDirect3D final : public IDirect3D8 {
 public:
  explicit RecordingDirect3D(std::shared_ptr<D3DRecordLog> log) : _log(std::move(log)) {}

  ULONG AddRef() override { return ++_refCount; }
  ULONG Release() override {
    ULONG left = --_refCount;
    // Must come before the delete, which destroys the _log member.
    _log->calls.push_back({"IDirect3D8::Release", {static_cast<int64_t>(left)}, {}, {}, 0});
    if (left == 0) {
      delete this;
    }
    return left;
  }
  HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) override {
    _log->calls.push_back({"GetAdapterDisplayMode", {adapter}, {}, {}, 0});
    if (mode == nullptr) {
      return D3DERR_INVALIDCALL;
    }
    *mode = _log->displayMode;
    return _log->ResultFor("GetAdapterDisplayMode");
  }
  HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND, DWORD flags,
                       D3DPRESENT_PARAMETERS* p, IDirect3DDevice8** device) override {
    // A call with a null pointer is turned away before it is logged, unlike in
    // GetAdapterDisplayMode, which logs first.
    if (device == nullptr || p == nullptr) {
      return D3DERR_INVALIDCALL;
    }
    _log->calls.push_back({"CreateDevice",
                           {adapter, type, flags, p->Windowed, p->BackBufferWidth, p->BackBufferHeight,
                            p->BackBufferFormat, p->FullScreen_PresentationInterval},
                           {}, {}, 0});
    *device = nullptr;
    // The result comes from createDeviceResult rather than FailCall. The caller's pointer has been
    // nulled by now, so a failure leaves no stale device in it.
    if (FAILED(_log->createDeviceResult)) {
      return _log->createDeviceResult;
    }
    *device = new RecordingDevice(_log, *p);
    return D3D_OK;
  }

 private:
  // Private, so that the object can end only through Release.
  ~RecordingDirect3D() override = default;

  std::shared_ptr<D3DRecordLog> _log;
  // Starts at 1: the caller of CreateRecordingDirect3D8 owns the first reference and gives it back
  // with Release.
  ULONG _refCount = 1;
};

}  // namespace

// The log must not be null, as the methods use it without checking.
IDirect3D8* CreateRecordingDirect3D8(std::shared_ptr<D3DRecordLog> log) {
  return new RecordingDirect3D(std::move(log));
}

}  // namespace platform
