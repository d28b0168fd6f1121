// The Direct3D 8-shaped device drawn with OpenGL 2.1 fixed function in an SDL window.
#define GL_GLEXT_PROTOTYPES 1
#include "platform/D3D8GL.h"

#include <SDL.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "platform/D3D8DeviceBase.h"
#include "platform/D3D8GLMapping.h"
#include "platform/FloatBits.h"
#include "platform/FloatTrapGuard.h"
#include "platform/GLWindow.h"
#include "platform/TestDriver.h"

namespace platform {
namespace {

bool HasExtension(const char* name) {
  const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  if (extensions == nullptr) {
    return false;
  }
  std::string list = std::string(" ") + extensions + " ";
  return list.find(std::string(" ") + name + " ") != std::string::npos;
}

// Switches a capability or a client array only when it differs from what GL was last sent
// (sent: -1 unknown, 0 off, 1 on).
void SetCapability(GLenum capability, int& sent, bool on) {
  if (sent != static_cast<int>(on)) {
    on ? glEnable(capability) : glDisable(capability);
    sent = on;
  }
}

void SetClientArray(GLenum array, int& sent, bool on) {
  if (sent != static_cast<int>(on)) {
    on ? glEnableClientState(array) : glDisableClientState(array);
    sent = on;
  }
}

// Whether a swap leaves the frame's drawing unsubmitted. SDL's offscreen driver draws into an EGL
// pbuffer, whose swap does nothing: no flush, no wait. Mesa's software rasterizer then bins the draws of
// every frame into one scene that nothing submits (a clear does not start a new one), and memory grows
// with each frame by the area it draws, some 160 KiB a frame on the sample game's first screen. A real
// window's swap submits the frame and waits for an earlier one, which bounds what is queued.
bool SwapLeavesFrameQueued() {
  return std::strcmp(GetVideoDriverName(), "offscreen") == 0;
}

class GLDevice final : public D3D8DeviceBase {
 public:
  GLDevice(SDL_Window* window, SDL_GLContext context, const D3DPRESENT_PARAMETERS& parameters)
      : D3D8DeviceBase(parameters), _window(window), _context(context),
        _finishBeforeSwap(SwapLeavesFrameQueued()) {
    ReadCaps();
    glFogi(GL_FOG_COORD_SRC, GL_FOG_COORD);
    glHint(GL_FOG_HINT, GL_NICEST);
    glShadeModel(GL_SMOOTH);
    glDisable(GL_LIGHTING);
    glDisable(GL_DITHER);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glEnableClientState(GL_VERTEX_ARRAY);
    ApplyPresentation(parameters);
    OnStatesRestored();
  }

  bool ReadBack(std::vector<D3DCOLOR>& pixels, int& width, int& height);

 protected:
  HRESULT OnGetDeviceCaps(D3DCAPS8* caps) override {
    *caps = _caps;
    return D3D_OK;
  }
  HRESULT OnReset(const D3DPRESENT_PARAMETERS& parameters) override {
    FloatTrapGuard guard;
    ApplyPresentation(parameters);
    return D3D_OK;
  }
  void OnStatesRestored() override;
  HRESULT OnPresent() override {
    FloatTrapGuard guard;
    PresentDrive drive = DriveOnPresent(this);
    if (_finishBeforeSwap) {
      // A flush alone bounds it too, but leaves frames in flight: some 15 MiB more at the peak.
      glFinish();
    }
    SDL_GL_SwapWindow(_window);
    return D3D_OK;
  }
  HRESULT OnClear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z) override;
  HRESULT OnTransform(const char*, D3DTRANSFORMSTATETYPE state, const D3DMATRIX&,
                      const D3DMATRIX& result) override {
    // The same matrix again (every 2D frame sets its projection) changes nothing GL holds.
    _transformsDirty = _transformsDirty || std::memcmp(&result, &TransformOf(state), sizeof result) != 0;
    return D3D_OK;
  }
  HRESULT OnClipPlane(DWORD index, const float* plane) override;
  HRESULT OnRenderState(D3DRENDERSTATETYPE state, DWORD value) override {
    // GL already holds the current value: creation and Reset send every state.
    if (value != GetRenderStateValue(state)) {
      FloatTrapGuard guard;
      ApplyRenderState(state, value);
    }
    return D3D_OK;
  }
  HRESULT OnTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) override {
    // Binding a texture sets the whole stage again; only a real change makes GL revalidate.
    if (stage == 0 && value != GetStageStateValue(0, type)) {
      _stageDirty = true;
      _transformsDirty = _transformsDirty || type == D3DTSS_TEXTURETRANSFORMFLAGS;
    }
    return D3D_OK;
  }
  HRESULT OnTexture(DWORD, D3D8MemoryTexture*) override { return D3D_OK; }
  HRESULT OnCreateTexture(UINT, UINT, UINT, DWORD, D3DFORMAT, D3DPOOL, int) override {
    return D3D_OK;
  }
  HRESULT OnCreateVertexBuffer(UINT, DWORD, DWORD, D3DPOOL, int) override { return D3D_OK; }
  HRESULT OnVertexShader(DWORD) override { return D3D_OK; }
  HRESULT OnStreamSource(UINT, D3D8MemoryVertexBuffer*, UINT) override { return D3D_OK; }
  HRESULT OnLockTexture(D3D8MemoryTexture* texture) override {
    if (!texture->HasPixels()) {
      ReadTextureBack(texture);
    }
    return D3D_OK;
  }
  HRESULT OnUnlockTexture(D3D8MemoryTexture* texture) override;
  HRESULT OnDraw(const D3D8DrawCall& draw) override;
  void OnTextureDetaching(D3D8MemoryTexture* texture) override {
    if (!texture->HasPixels() && texture->DeviceHandle() != 0) {
      ReadTextureBack(texture);
    }
  }
  void OnTextureDestroyed(D3D8MemoryTexture* texture) override {
    if (texture->DeviceHandle() != 0) {
      FloatTrapGuard guard;
      GLuint name = texture->DeviceHandle();
      _sent.boundTexture = _sent.boundTexture == name ? 0 : _sent.boundTexture;
      glDeleteTextures(1, &name);
      texture->DeviceHandle() = 0;
    }
  }
  void OnShutdown() override {
    FloatTrapGuard guard;
    SDL_GL_DeleteContext(_context);
    _context = nullptr;
  }

 private:
  void ReadCaps();
  void ApplyPresentation(const D3DPRESENT_PARAMETERS& parameters);
  void ApplyRenderState(D3DRENDERSTATETYPE state, DWORD value);
  void ApplyTransforms();
  void ApplyStage0();
  void ApplySampler(D3D8MemoryTexture* texture);
  void BindForUpload(D3D8MemoryTexture* texture);
  void ReadTextureBack(D3D8MemoryTexture* texture);
  void SetVertexArrays(const D3D8DrawCall& draw);

  SDL_Window* _window;
  SDL_GLContext _context;
  const bool _finishBeforeSwap;  // the swap does not bound the frames queued (SwapLeavesFrameQueued)
  D3DCAPS8 _caps{};
  int _viewport[4] = {0, 0, 0, 0};
  bool _transformsDirty = true;
  bool _stageDirty = true;
  // What GL last got, so that an unchanged value is not sent again; forgotten at creation and
  // Reset (the context, or code outside the device, may have changed anything).
  struct SentState {
    GLuint boundTexture = 0;
    int texturing = -1, colorArray = -1, textureCoordArray = -1, fog = -1;
  } _sent;
  std::vector<BYTE> _colors;
  std::vector<float> _fogCoordinates;
};

void GLDevice::ReadCaps() {
  GLint maxTextureSize = 0, maxClipPlanes = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
  glGetIntegerv(GL_MAX_CLIP_PLANES, &maxClipPlanes);
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  bool npot = (version != nullptr && version[0] >= '2') || HasExtension("GL_ARB_texture_non_power_of_two");
  _caps.DeviceType = D3DDEVTYPE_HAL;
  _caps.TextureCaps = npot ? 0 : D3DPTEXTURECAPS_POW2;
  _caps.MaxTextureWidth = static_cast<DWORD>(maxTextureSize);
  _caps.MaxTextureHeight = static_cast<DWORD>(maxTextureSize);
  _caps.MaxUserClipPlanes = static_cast<DWORD>(maxClipPlanes);
}

void GLDevice::ApplyPresentation(const D3DPRESENT_PARAMETERS& parameters) {
  SDL_GL_SetSwapInterval(parameters.FullScreen_PresentationInterval == D3DPRESENT_INTERVAL_IMMEDIATE ? 0 : 1);
  // The back buffer keeps its size; a larger drawable (full screen) shows it letterboxed.
  int drawableWidth = 0, drawableHeight = 0;
  SDL_GL_GetDrawableSize(_window, &drawableWidth, &drawableHeight);
  int width = static_cast<int>(parameters.BackBufferWidth);
  int height = static_cast<int>(parameters.BackBufferHeight);
  if (drawableWidth > 0 && drawableHeight > 0 && (drawableWidth != width || drawableHeight != height)) {
    double scale = std::min(static_cast<double>(drawableWidth) / width,
                            static_cast<double>(drawableHeight) / height);
    int shownWidth = static_cast<int>(width * scale), shownHeight = static_cast<int>(height * scale);
    _viewport[0] = (drawableWidth - shownWidth) / 2;
    _viewport[1] = (drawableHeight - shownHeight) / 2;
    _viewport[2] = shownWidth;
    _viewport[3] = shownHeight;
  } else {
    _viewport[0] = 0;
    _viewport[1] = 0;
    _viewport[2] = width;
    _viewport[3] = height;
  }
  glViewport(_viewport[0], _viewport[1], _viewport[2], _viewport[3]);
  glDepthRange(0.0, 1.0);
  _transformsDirty = true;
}

void GLDevice::OnStatesRestored() {
  FloatTrapGuard guard;
  for (int state = 0; state < D3DRS_TABLE_SIZE; ++state) {
    ApplyRenderState(static_cast<D3DRENDERSTATETYPE>(state),
                     GetRenderStateValue(static_cast<D3DRENDERSTATETYPE>(state)));
  }
  for (DWORD plane = 0; plane < ClipPlaneLimit(); ++plane) {
    OnClipPlane(plane, ClipPlaneOf(plane));
  }
  _transformsDirty = true;
  _stageDirty = true;
  _sent = SentState();
}

void GLDevice::ApplyRenderState(D3DRENDERSTATETYPE state, DWORD value) {
  auto enable = [](GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); };
  switch (state) {
    case D3DRS_ZENABLE: enable(GL_DEPTH_TEST, value != 0); break;
    case D3DRS_ZWRITEENABLE: glDepthMask(value != 0 ? GL_TRUE : GL_FALSE); break;
    case D3DRS_ZFUNC: glDepthFunc(GLCompareFunction(value)); break;
    case D3DRS_ALPHATESTENABLE: enable(GL_ALPHA_TEST, value != 0); break;
    case D3DRS_ALPHAREF:
      glAlphaFunc(GLCompareFunction(GetRenderStateValue(D3DRS_ALPHAFUNC)),
                  static_cast<float>(value & 0xFF) / 255.0f);
      break;
    case D3DRS_ALPHAFUNC:
      glAlphaFunc(GLCompareFunction(value),
                  static_cast<float>(GetRenderStateValue(D3DRS_ALPHAREF) & 0xFF) / 255.0f);
      break;
    case D3DRS_ALPHABLENDENABLE: enable(GL_BLEND, value != 0); break;
    case D3DRS_SRCBLEND:
      glBlendFunc(GLBlendFactor(value), GLBlendFactor(GetRenderStateValue(D3DRS_DESTBLEND)));
      break;
    case D3DRS_DESTBLEND:
      glBlendFunc(GLBlendFactor(GetRenderStateValue(D3DRS_SRCBLEND)), GLBlendFactor(value));
      break;
    case D3DRS_CULLMODE:
      // Direct3D's screen y runs down, so its clockwise is OpenGL's counter-clockwise.
      enable(GL_CULL_FACE, value != D3DCULL_NONE);
      glFrontFace(GL_CCW);
      glCullFace(value == D3DCULL_CW ? GL_FRONT : GL_BACK);
      break;
    case D3DRS_FOGCOLOR: {
      float rgba[4];
      GLColorOf(value, rgba);
      glFogfv(GL_FOG_COLOR, rgba);
      break;
    }
    case D3DRS_FOGTABLEMODE:
      glFogi(GL_FOG_MODE, value == D3DFOG_EXP ? GL_EXP : value == D3DFOG_EXP2 ? GL_EXP2 : GL_LINEAR);
      break;
    // Fog distances and density are floats carried as their bits.
    case D3DRS_FOGSTART: glFogf(GL_FOG_START, FloatFromBits(value)); break;
    case D3DRS_FOGEND: glFogf(GL_FOG_END, FloatFromBits(value)); break;
    case D3DRS_FOGDENSITY: glFogf(GL_FOG_DENSITY, FloatFromBits(value)); break;
    case D3DRS_TEXTUREFACTOR: {
      float rgba[4];
      GLColorOf(value, rgba);
      glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, rgba);
      break;
    }
    case D3DRS_CLIPPLANEENABLE:
      for (DWORD plane = 0; plane < ClipPlaneLimit(); ++plane) {
        enable(GL_CLIP_PLANE0 + plane, (value >> plane) & 1u);
      }
      break;
    default:
      break;  // fog switch is read at draw time; lighting stays off (vertices carry their colour)
  }
}

HRESULT GLDevice::OnClipPlane(DWORD index, const float* plane) {
  FloatTrapGuard guard;
  // OpenGL keeps planes in eye space, through the modelview at this call. The modelview holds only
  // the world transform, so with the identity here the plane is in world space, as Direct3D's is.
  GLdouble equation[4] = {plane[0], plane[1], plane[2], plane[3]};
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glClipPlane(GL_CLIP_PLANE0 + index, equation);
  glPopMatrix();
  return D3D_OK;
}

HRESULT GLDevice::OnClear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z) {
  if (DriveSkipsRasterising()) {
    return D3D_OK;
  }
  FloatTrapGuard guard;
  GLbitfield mask = 0;
  if (flags & D3DCLEAR_TARGET) {
    float rgba[4];
    GLColorOf(color, rgba);
    glClearColor(rgba[0], rgba[1], rgba[2], rgba[3]);
    mask |= GL_COLOR_BUFFER_BIT;
  }
  if (flags & D3DCLEAR_ZBUFFER) {
    glClearDepth(z);
    glDepthMask(GL_TRUE);  // a clear writes depth whatever the write switch says
    mask |= GL_DEPTH_BUFFER_BIT;
  }
  glEnable(GL_SCISSOR_TEST);
  if (count == 0) {
    glScissor(_viewport[0], _viewport[1], _viewport[2], _viewport[3]);
    glClear(mask);
  }
  int height = static_cast<int>(GetPresentParameters().BackBufferHeight);
  for (DWORD i = 0; i < count; ++i) {
    // Rectangles are in back-buffer pixels from the top; OpenGL counts rows from the bottom.
    const D3DRECT& r = rects[i];
    glScissor(_viewport[0] + r.x1, _viewport[1] + height - r.y2, r.x2 - r.x1, r.y2 - r.y1);
    glClear(mask);
  }
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GetRenderStateValue(D3DRS_ZWRITEENABLE) != 0 ? GL_TRUE : GL_FALSE);
  return D3D_OK;
}

void GLDevice::BindForUpload(D3D8MemoryTexture* texture) {
  GLuint name = texture->DeviceHandle();
  if (name == 0) {
    glGenTextures(1, &name);
    texture->DeviceHandle() = name;
    std::memset(texture->appliedSampler, 0, sizeof texture->appliedSampler);
  }
  if (_sent.boundTexture != name) {
    glBindTexture(GL_TEXTURE_2D, name);
    _sent.boundTexture = name;
  }
}

// The driver keeps its own copy of every uploaded texture, so the CPU copy is given up after each
// upload and read back from the driver only when a lock asks for it, which the engine does seldom
// (a storage that takes its pixels back into memory as it unloads). An X8 texture reads back with an
// opaque fourth byte.
HRESULT GLDevice::OnUnlockTexture(D3D8MemoryTexture* texture) {
  FloatTrapGuard guard;
  bool uploaded = texture->DeviceHandle() != 0;
  BindForUpload(texture);
  if (!uploaded || !texture->WasLockReadOnly()) {
    // Pixels are B, G, R, A bytes; an X8 format ignores the fourth and reads as opaque.
    GLint internalFormat = texture->GetFormat() == D3DFMT_X8R8G8B8 ? GL_RGB8 : GL_RGBA8;
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, static_cast<GLsizei>(texture->GetWidth()),
                 static_cast<GLsizei>(texture->GetHeight()), 0, GL_BGRA, GL_UNSIGNED_BYTE,
                 texture->GetPixels());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    _stageDirty = true;
  }
  texture->DropPixels();
  return D3D_OK;
}

void GLDevice::ReadTextureBack(D3D8MemoryTexture* texture) {
  FloatTrapGuard guard;
  BYTE* pixels = texture->RestorePixels();
  if (texture->DeviceHandle() == 0) {
    return;  // never uploaded: nothing was dropped either
  }
  BindForUpload(texture);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
}

void GLDevice::ApplyTransforms() {
  D3DXMATRIX world = TransformOf(D3DTS_WORLD);
  D3DXMATRIX projection = TransformOf(D3DTS_VIEW) * TransformOf(D3DTS_PROJECTION) *
                          GLProjectionAdjust(static_cast<int>(GetPresentParameters().BackBufferWidth),
                                             static_cast<int>(GetPresentParameters().BackBufferHeight));
  D3DXMATRIX texture = GLTextureMatrix(TransformOf(D3DTS_TEXTURE0),
                                       GetStageStateValue(0, D3DTSS_TEXTURETRANSFORMFLAGS));
  // A row-major matrix for row vectors has the memory layout of OpenGL's column-major one.
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixf(&projection.m[0][0]);
  glMatrixMode(GL_TEXTURE);
  glLoadMatrixf(&texture.m[0][0]);
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixf(&world.m[0][0]);
  _transformsDirty = false;
}

void GLDevice::ApplySampler(D3D8MemoryTexture* texture) {
  DWORD wanted[4] = {GetStageStateValue(0, D3DTSS_MINFILTER), GetStageStateValue(0, D3DTSS_MAGFILTER),
                     GetStageStateValue(0, D3DTSS_ADDRESSU), GetStageStateValue(0, D3DTSS_ADDRESSV)};
  if (std::memcmp(wanted, texture->appliedSampler, sizeof wanted) == 0) {
    return;
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLTextureFilter(wanted[0]));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLTextureFilter(wanted[1]));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GLTextureWrap(wanted[2]));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GLTextureWrap(wanted[3]));
  std::memcpy(texture->appliedSampler, wanted, sizeof wanted);
}

void GLDevice::ApplyStage0() {
  D3D8MemoryTexture* texture = GetBoundTexture(0);
  DWORD colorOp = GetStageStateValue(0, D3DTSS_COLOROP);
  // No texture, or a disabled stage: the vertex colour alone.
  if (texture == nullptr || texture->DeviceHandle() == 0 || colorOp == D3DTOP_DISABLE) {
    SetCapability(GL_TEXTURE_2D, _sent.texturing, false);
    return;
  }
  SetCapability(GL_TEXTURE_2D, _sent.texturing, true);
  if (_sent.boundTexture != texture->DeviceHandle()) {
    glBindTexture(GL_TEXTURE_2D, texture->DeviceHandle());
    _sent.boundTexture = texture->DeviceHandle();
  }
  ApplySampler(texture);
  if (!_stageDirty) {
    return;
  }
  GLCombineSide rgb = GLCombineFor(colorOp, GetStageStateValue(0, D3DTSS_COLORARG1),
                                   GetStageStateValue(0, D3DTSS_COLORARG2), false);
  GLCombineSide alpha = GLCombineFor(GetStageStateValue(0, D3DTSS_ALPHAOP),
                                     GetStageStateValue(0, D3DTSS_ALPHAARG1),
                                     GetStageStateValue(0, D3DTSS_ALPHAARG2), true);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
  glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, rgb.mode);
  glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, alpha.mode);
  const GLenum rgbSources[2] = {GL_SRC0_RGB, GL_SRC1_RGB}, rgbOperands[2] = {GL_OPERAND0_RGB, GL_OPERAND1_RGB};
  const GLenum alphaSources[2] = {GL_SRC0_ALPHA, GL_SRC1_ALPHA},
               alphaOperands[2] = {GL_OPERAND0_ALPHA, GL_OPERAND1_ALPHA};
  for (int i = 0; i < 2; ++i) {
    glTexEnvi(GL_TEXTURE_ENV, rgbSources[i], rgb.sources[i]);
    glTexEnvi(GL_TEXTURE_ENV, rgbOperands[i], rgb.operands[i]);
    glTexEnvi(GL_TEXTURE_ENV, alphaSources[i], alpha.sources[i]);
    glTexEnvi(GL_TEXTURE_ENV, alphaOperands[i], alpha.operands[i]);
  }
  glTexEnvf(GL_TEXTURE_ENV, GL_RGB_SCALE, rgb.scale);
  glTexEnvf(GL_TEXTURE_ENV, GL_ALPHA_SCALE, alpha.scale);
  _stageDirty = false;
}

void GLDevice::SetVertexArrays(const D3D8DrawCall& draw) {
  const BYTE* base = draw.vertices;
  size_t offset = 12 + ((draw.fvf & D3DFVF_NORMAL) ? 12 : 0);
  glVertexPointer(3, GL_FLOAT, static_cast<GLsizei>(draw.stride), base);
  if (draw.fvf & D3DFVF_DIFFUSE) {
    // Vertex colours are B, G, R, A bytes; OpenGL 2.1 wants R, G, B, A.
    _colors.resize(static_cast<size_t>(draw.vertexCount) * 4);
    for (UINT i = 0; i < draw.vertexCount; ++i) {
      const BYTE* bgra = base + static_cast<size_t>(i) * draw.stride + offset;
      BYTE* rgba = &_colors[static_cast<size_t>(i) * 4];
      rgba[0] = bgra[2];
      rgba[1] = bgra[1];
      rgba[2] = bgra[0];
      rgba[3] = bgra[3];
    }
    SetClientArray(GL_COLOR_ARRAY, _sent.colorArray, true);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, _colors.data());
    offset += 4;
  } else {
    SetClientArray(GL_COLOR_ARRAY, _sent.colorArray, false);
    glColor4ub(255, 255, 255, 255);
  }
  offset += (draw.fvf & D3DFVF_SPECULAR) ? 4 : 0;
  if (draw.fvf & D3DFVF_TEXCOUNT_MASK) {
    SetClientArray(GL_TEXTURE_COORD_ARRAY, _sent.textureCoordArray, true);
    glTexCoordPointer(2, GL_FLOAT, static_cast<GLsizei>(draw.stride), base + offset);
  } else {
    SetClientArray(GL_TEXTURE_COORD_ARRAY, _sent.textureCoordArray, false);
  }
}

HRESULT GLDevice::OnDraw(const D3D8DrawCall& draw) {
  // The states stay marked as unsent, so the next frame that is rasterised sends them.
  if (DriveSkipsRasterising()) {
    return D3D_OK;
  }
  FloatTrapGuard guard;
  if (_transformsDirty) {
    ApplyTransforms();
  }
  ApplyStage0();
  SetVertexArrays(draw);
  // Table fog works on the depth after projection (0 near, 1 far); OpenGL fogs by eye distance,
  // so each vertex gets that depth as its fog coordinate.
  bool fog = GetRenderStateValue(D3DRS_FOGENABLE) != 0 && GetRenderStateValue(D3DRS_FOGTABLEMODE) != D3DFOG_NONE;
  if (fog) {
    D3DXMATRIX all = TransformOf(D3DTS_WORLD) * TransformOf(D3DTS_VIEW) * TransformOf(D3DTS_PROJECTION);
    _fogCoordinates.resize(draw.vertexCount);
    for (UINT i = 0; i < draw.vertexCount; ++i) {
      float p[3];
      std::memcpy(p, draw.vertices + static_cast<size_t>(i) * draw.stride, sizeof p);
      float z = p[0] * all._13 + p[1] * all._23 + p[2] * all._33 + all._43;
      float w = p[0] * all._14 + p[1] * all._24 + p[2] * all._34 + all._44;
      _fogCoordinates[i] = w != 0.0f ? z / w : z;
    }
    if (_sent.fog != 1) {
      glEnable(GL_FOG);
      glEnableClientState(GL_FOG_COORD_ARRAY);
      _sent.fog = 1;
    }
    glFogCoordPointer(GL_FLOAT, 0, _fogCoordinates.data());
  } else if (_sent.fog != 0) {
    glDisable(GL_FOG);
    glDisableClientState(GL_FOG_COORD_ARRAY);
    _sent.fog = 0;
  }
  glDrawArrays(GLPrimitiveMode(draw.type), 0, static_cast<GLsizei>(draw.vertexCount));
  return D3D_OK;
}

bool GLDevice::ReadBack(std::vector<D3DCOLOR>& pixels, int& width, int& height) {
  FloatTrapGuard guard;
  width = _viewport[2];
  height = _viewport[3];
  pixels.resize(static_cast<size_t>(width) * height);
  glFinish();
  glReadBuffer(GL_BACK);
  // B, G, R, A bytes are one little-endian ARGB word. Rows come bottom up and are turned round in
  // place, so that a capture costs one frame's pixels rather than two.
  glReadPixels(_viewport[0], _viewport[1], width, height, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
  for (int row = 0; row < height / 2; ++row) {
    std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(row) * width,
                     pixels.begin() + static_cast<std::ptrdiff_t>(row + 1) * width,
                     pixels.begin() + static_cast<std::ptrdiff_t>(height - 1 - row) * width);
  }
  if (GetPresentParameters().BackBufferFormat != D3DFMT_A8R8G8B8) {
    for (D3DCOLOR& pixel : pixels) {
      pixel |= 0xFF000000u;
    }
  }
  return true;
}

class GLDirect3D final : public IDirect3D8 {
 public:
  GLDirect3D() : _hasVideo(AcquireVideo()) {}

  ULONG AddRef() override { return ++_refCount; }
  ULONG Release() override {
    ULONG left = --_refCount;
    if (left == 0) {
      delete this;
    }
    return left;
  }

  HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) override {
    if (mode == nullptr || adapter != D3DADAPTER_DEFAULT) {
      return D3DERR_INVALIDCALL;
    }
    *mode = {0, 0, 0, D3DFMT_X8R8G8B8};
    FloatTrapGuard guard;
    SDL_DisplayMode desktop;
    if (!_hasVideo || SDL_GetDesktopDisplayMode(0, &desktop) != 0) {
      return D3DERR_NOTAVAILABLE;
    }
    mode->Width = static_cast<UINT>(desktop.w);
    mode->Height = static_cast<UINT>(desktop.h);
    mode->RefreshRate = static_cast<UINT>(desktop.refresh_rate);
    mode->Format = SDL_BITSPERPIXEL(desktop.format) == 16 ? D3DFMT_R5G6B5 : D3DFMT_X8R8G8B8;
    return D3D_OK;
  }

  HRESULT CreateDevice(UINT adapter, D3DDEVTYPE, HWND focusWindow, DWORD,
                       D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice8** device) override {
    if (device == nullptr || parameters == nullptr || adapter != D3DADAPTER_DEFAULT) {
      return D3DERR_INVALIDCALL;
    }
    *device = nullptr;
    HWND target = parameters->hDeviceWindow != nullptr ? parameters->hDeviceWindow : focusWindow;
    if (target == nullptr || parameters->BackBufferWidth == 0 || parameters->BackBufferHeight == 0) {
      return D3DERR_INVALIDCALL;
    }
    FloatTrapGuard guard;
    SDL_Window* window = reinterpret_cast<SDL_Window*>(target);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
      return D3DERR_NOTAVAILABLE;
    }
    if (SDL_GL_MakeCurrent(window, context) != 0) {
      SDL_GL_DeleteContext(context);
      return D3DERR_NOTAVAILABLE;
    }
    *device = new GLDevice(window, context, *parameters);
    return D3D_OK;
  }

 private:
  ~GLDirect3D() override {
    if (_hasVideo) {
      ReleaseVideo();
    }
  }

  ULONG _refCount = 1;
  bool _hasVideo;
};

}  // namespace

IDirect3D8* CreateGLDirect3D8() {
  return new GLDirect3D();
}

bool ReadBackBufferPixels(IDirect3DDevice8* device, std::vector<D3DCOLOR>& pixels, int& width,
                          int& height) {
  GLDevice* glDevice = dynamic_cast<GLDevice*>(device);
  return glDevice != nullptr && glDevice->ReadBack(pixels, width, height);
}

}  // namespace platform
