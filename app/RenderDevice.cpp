// RenderDevice: construction, device creation, capability tests, fixed states, loss, reset and release.
#include "app/RenderDevice.h"

#include <cstring>

#include "app/ParticleVertexBuffer.h"
#include "core/AssertionFailed.h"
#include "core/Bool.h"
#include "core/Float.h"
#include "core/HtmlLog.h"
#include "core/Int.h"
#include "storage/PermanentStorage.h"

// A check whose reported text is given apart from the code that performs it.
#define ASSERT_AS(condition, text)                                  \
  do {                                                              \
    if (__builtin_expect(!(condition), 0)) {                        \
      ::CheckFailed("Assertion failed", (text), __FILE__, __LINE__); \
    }                                                               \
  } while (false)

namespace Render {
// Opens Direct3D, creates the device, gives it a fixed set of render states, and later handles its
// loss, reset and release. Create fills the present parameters from the display mode and window,
// makes the device, then runs InitStates; SetWindowed refills the same parameters and runs
// InitStates again. IsDeviceLost is the poll that triggers such a reset. The methods that talk to
// the device need a successful Create first, except Reset and Release, which check for themselves.
RenderDevice device;
}  // namespace Render

namespace {

// One row of the state table. The text names the exact call, because the loop that applies the
// rows has one condition for them all and could not tell which state was refused.
struct FixedState {
  D3DRENDERSTATETYPE state;
  DWORD value;
  const char* text;
};

}  // namespace

// Makes no Direct3D call. The current matrix stack points at the world stack to agree with matrix
// mode 0; the two must change together.
RenderDevice::RenderDevice()
    : _d3dDevice(nullptr),
      _d3d(nullptr),
      _displayMode{},
      _windowed(1),
      _presentParameters{},
      _isCreated(false),
      _hWnd(nullptr),
      _currentMatrixStack(&_worldMatrixStack),
      _matrixMode(0),
      _currentColor(0xFFFFFFFF),
      _lastTexture(nullptr),
      _isIn2DMode(false),
      _nClipPlanes(0),
      _powerOfTwoTexturesRequired(false) {
  // The bottom entry 1.0 agrees with the alpha byte 0xFF of the initial _currentColor, and gives
  // the stack a top before anything is pushed.
  _alphaStack.push(1.0f);
  _worldMatrixStack.reserve(8);
  _textureMatrixStack.reserve(8);
}

RenderDevice::~RenderDevice() = default;

void RenderDevice::OpenDirect3D() {
  // Release clears _d3d, so a later Create opens Direct3D again and reads the display mode afresh.
  if (_d3d != nullptr) {
    return;
  }
  _d3d = Direct3DCreate8(D3D_SDK_VERSION);
  if (_d3d != nullptr) {
    _d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &_displayMode);
  }
}

void RenderDevice::Create(HWND window, bool fullScreen) {
  OpenDirect3D();
  Assert(_d3d != NULL);
  _hWnd = window;
  std::memset(&_presentParameters, 0, sizeof _presentParameters);
  _windowed = fullScreen ? 0 : 1;
  // Reads _displayMode and _hWnd, so both must be set before this call.
  SetPresentParameters(_windowed);
  HRESULT result = _d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window,
                                      D3DCREATE_SOFTWARE_VERTEXPROCESSING, &_presentParameters,
                                      &_d3dDevice);
  if (result != D3D_OK) {
    // After a failure _isCreated stays false, which makes a later Reset do nothing.
    _d3dDevice = nullptr;
    switch (result) {
      case D3DERR_INVALIDCALL: ReportError("CreateDevice returned D3DERR_INVALIDCALL"); break;
      case D3DERR_NOTAVAILABLE: ReportError("CreateDevice returned D3DERR_NOTAVAILABLE"); break;
      case D3DERR_OUTOFVIDEOMEMORY: ReportError("CreateDevice returned D3DERR_OUTOFVIDEOMEMORY"); break;
      default: ReportError("CreateDevice return code " + Int::ToString(result)); break;
    }
    return;
  }
  InitStates();
  CreateParticleVertexBuffer();
  _isCreated = true;
}

void RenderDevice::InitStates() {
  Assert(_d3dDevice != NULL);
  D3DCAPS8 d3dCaps;
  // The query itself runs inside the check, so Assert must evaluate its argument in every build;
  // d3dCaps is filled nowhere else.
  Assert(_d3dDevice->GetDeviceCaps(&d3dCaps) == D3D_OK);
  Assert(d3dCaps.MaxUserClipPlanes >= MAX_CLIP_PLANES);
  bool pow2 = (d3dCaps.TextureCaps & D3DPTEXTURECAPS_POW2) != 0;
  bool conditional = (d3dCaps.TextureCaps & D3DPTEXTURECAPS_NONPOW2CONDITIONAL) != 0;
  Core::log.Write("Textures pow2: " + Bool::ToString(pow2) + " conditional non-pow2: " +
                  Bool::ToString(conditional));
  // Conditional support counts as enough: pow2 alone gives true, pow2 together with the
  // conditional flag gives false.
  _powerOfTwoTexturesRequired = pow2 && !conditional;
  // The stored setting can only turn padding on; it cannot turn it off for a device that needs it.
  if (PermanentStorage::GetGlobalBoolOrDef("force pow2", false) && !_powerOfTwoTexturesRequired) {
    Core::log.Write("Forcing pow2 by Storage");
    _powerOfTwoTexturesRequired = true;
  }
  DWORD maxTextureWidth = d3dCaps.MaxTextureWidth;
  DWORD maxTextureHeight = d3dCaps.MaxTextureHeight;
  Assert(maxTextureWidth >= 1024 && maxTextureHeight >= 1024);

  static const FixedState FIXED_STATES[] = {
      {D3DRS_CULLMODE, D3DCULL_NONE,
       "_d3dDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE) == D3D_OK"},
      {D3DRS_LIGHTING, FALSE, "_d3dDevice->SetRenderState(D3DRS_LIGHTING, FALSE) == D3D_OK"},
      {D3DRS_ZENABLE, TRUE, "_d3dDevice->SetRenderState(D3DRS_ZENABLE, TRUE) == D3D_OK"},
      {D3DRS_ZWRITEENABLE, FALSE, "_d3dDevice->SetRenderState(D3DRS_ZWRITEENABLE, FALSE) == D3D_OK"},
      {D3DRS_ALPHATESTENABLE, TRUE,
       "_d3dDevice->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE) == D3D_OK"},
      {D3DRS_WRAP0, 0, "_d3dDevice->SetRenderState(D3DRS_WRAP0, 0) == D3D_OK"},
      {D3DRS_FOGENABLE, FALSE, "_d3dDevice->SetRenderState(D3DRS_FOGENABLE, FALSE) == D3D_OK"},
      // In the fog texts, fogStart and fogEnd are the floats 0 and 1 whose bit patterns are passed.
      {D3DRS_FOGSTART, Float::BitsOf(0.0f),
       "_d3dDevice->SetRenderState(D3DRS_FOGSTART, *(DWORD*)&fogStart) == D3D_OK"},
      {D3DRS_FOGEND, Float::BitsOf(1.0f),
       "_d3dDevice->SetRenderState(D3DRS_FOGEND, *(DWORD*)&fogEnd) == D3D_OK"},
      {D3DRS_FOGTABLEMODE, D3DFOG_LINEAR,
       "_d3dDevice->SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_LINEAR) == D3D_OK"},
      {D3DRS_FOGCOLOR, D3DCOLOR_XRGB(1, 47, 141),
       "_d3dDevice->SetRenderState(D3DRS_FOGCOLOR, D3DCOLOR_XRGB(1, 47, 141)) == D3D_OK"},
  };
  for (const FixedState& fixed : FIXED_STATES) {
    ASSERT_AS(_d3dDevice->SetRenderState(fixed.state, fixed.value) == D3D_OK, fixed.text);
  }
}

void RenderDevice::SetPresentParameters(int windowed) {
  // Any other value leaves the parameters as they were.
  if (windowed != 0 && windowed != 1) {
    return;
  }
  D3DPRESENT_PARAMETERS& p = _presentParameters;
  p.BackBufferWidth = 800;
  p.BackBufferHeight = 600;
  // In a window, Direct3D 8 needs the back buffer to match the desktop's format, which is why the
  // display mode is read first.
  p.BackBufferFormat = _displayMode.Format;
  // Direct3D takes 0 as one back buffer.
  p.BackBufferCount = 0;
  p.MultiSampleType = D3DMULTISAMPLE_NONE;
  p.SwapEffect = D3DSWAPEFFECT_DISCARD;
  p.hDeviceWindow = _hWnd;
  p.Windowed = windowed == 1 ? TRUE : FALSE;
  p.EnableAutoDepthStencil = TRUE;
  p.AutoDepthStencilFormat = D3DFMT_D16;
  p.Flags = 0;
  p.FullScreen_RefreshRateInHz = 0;
  // Direct3D 8 accepts only the default interval in a window; full screen presents without waiting
  // for the vertical retrace.
  p.FullScreen_PresentationInterval =
      windowed == 1 ? D3DPRESENT_INTERVAL_DEFAULT : D3DPRESENT_INTERVAL_IMMEDIATE;
}

void RenderDevice::Reset() {
  if (!_isCreated) {
    return;
  }
  SetWindowed(_windowed);
}

void RenderDevice::SetWindowed(int windowed) {
  _windowed = windowed;
  SetPresentParameters(_windowed);
  _d3dDevice->Reset(&_presentParameters);
  // A reset puts every render state back to Direct3D's defaults, so the fixed states are applied
  // again. The capabilities and the stored padding setting are read again with them.
  InitStates();
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  // Only the device's transforms are set here; the saved entries on the matrix stacks stay as they
  // are.
  _d3dDevice->SetTransform(D3DTS_WORLD, &identity);
  _d3dDevice->SetTransform(D3DTS_PROJECTION, &identity);
  _d3dDevice->SetTransform(D3DTS_TEXTURE0, &identity);
}

// True only while the device is lost and cannot be reset yet, so the caller should skip drawing
// and ask again later. Once a reset is possible it is done here and the answer is false. The
// device must exist, as the pointer is not checked.
bool RenderDevice::IsDeviceLost() {
  HRESULT level = _d3dDevice->TestCooperativeLevel();
  if (level == D3DERR_DEVICELOST) {
    return true;
  }
  if (level == D3DERR_DEVICENOTRESET) {
    Reset();
  }
  return false;
}

void RenderDevice::Release() {
  // The pointers are cleared so that a released device is never used again by mistake.
  if (_d3dDevice != nullptr) {
    // The device goes before the Direct3D object that made it. Each pointer is tested and cleared,
    // so a second call releases nothing.
    _d3dDevice->Release();
    _d3dDevice = nullptr;
  }
  if (_d3d != nullptr) {
    _d3d->Release();
    _d3d = nullptr;
  }
  _isCreated = false;
  _lastTexture = nullptr;
}

// Unpacks the device's 0xAARRGGBB value from the low byte up. The colour set by InitStates, red 1,
// green 47, blue 141, is 0xFF012F8D and comes back as those numbers with alpha 255.
void RenderDevice::GetFogColor(Color& color) {
  DWORD dw = 0;
  Assert(_d3dDevice->GetRenderState(D3DRS_FOGCOLOR, &dw) == D3D_OK);
  color.blue = static_cast<BYTE>(dw & 0xFF);
  color.green = static_cast<BYTE>((dw >> 8) & 0xFF);
  color.red = static_cast<BYTE>((dw >> 16) & 0xFF);
  color.alpha = static_cast<BYTE>((dw >> 24) & 0xFF);
}

// Lasts until the next InitStates, which puts the table's fog colour back, so a colour set here
// must be set again after a reset.
void RenderDevice::SetFogColor(const Color& color) {
  Assert(_d3dDevice->SetRenderState(D3DRS_FOGCOLOR, D3DCOLOR_ARGB(color.alpha, color.red, color.green,
                                                                   color.blue)) == D3D_OK);
}
