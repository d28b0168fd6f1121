// RenderDevice: the engine's one Direct3D 8 device, its fixed states, 2D drawing, stacks and clipping.
#pragma once

#include <map>
#include <stack>
#include <string>
#include <vector>

#include "app/D3DFont.h"
#include "app/DeviceVertex.h"
#include "app/TextBoxListener.h"
#include "core/Color.h"
#include "core/Point.h"
#include "core/Rect.h"
#include "platform/D3D8.h"
#include "platform/D3DX8.h"

class BitmapFont;
class OldTexture;
struct DeviceVertexBuffer;

// Which sides of a clip rectangle clip: corner 1 is (x, y), 2 (x, y + height), 3 (x + width,
// y + height), 4 (x + width, y); so edge12 is the left side, edge23 the top, and so on.
struct ClipSides {
  bool edge12, edge23, edge34, edge41;
};

const ClipSides CLIP_LEFT = {true, false, false, false};
const ClipSides CLIP_TOP = {false, true, false, false};
const ClipSides CLIP_RIGHT = {false, false, true, false};
const ClipSides CLIP_BOTTOM = {false, false, false, true};
const ClipSides CLIP_LEFT_RIGHT = {true, false, true, false};
const ClipSides CLIP_TOP_BOTTOM = {false, true, false, true};
const ClipSides CLIP_ALL = {true, true, true, true};

class RenderDevice {
 public:
  static constexpr int MAX_CLIP_PLANES = 6;

  // Cheap: the Direct3D object is made when the device is first created, so that a program that
  // only links the engine never starts video.
  RenderDevice();
  ~RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  // Creation, reset and states.
  void Create(HWND window, bool fullScreen);
  void InitStates();
  void SetPresentParameters(int windowed);
  void Reset();
  void SetWindowed(int windowed);
  bool IsDeviceLost();
  void Release();
  bool PowerOfTwoTexturesRequired() const { return _powerOfTwoTexturesRequired; }
  void GetFogColor(Color& color);
  void SetFogColor(const Color& color);

  // Scene and 2D mode.
  void BeginScene();
  void EndScene();
  void Begin2D();
  void End2D();

  // Quads in the current colour, with whatever texture stage 0 holds.
  void DrawRect(int x, int y, int width, int height);
  void DrawRect(const Rect& rect);
  void DrawTexturedRect(const Rect& rect, float uLeft, float uRight, float vBottom, float vTop);
  void DrawUntexturedRect(int x, int y, int width, int height);
  void DrawTurnedRect(const Rect& rect, int turns);
  void DrawTurnedTexturedRect(const Rect& rect, float uLeft, float uRight, float vBottom, float vTop,
                              int turns);
  void DrawVertexArray(const DeviceVertexBuffer& buffer);
  // The rectangle with texture coordinates 0..uEnd and 0..vEnd: the image part of a padded texture.
  void DrawRectScaled(int x, int y, int width, int height, float uEnd, float vEnd);
  // Free corners in strip order: bottom-left, bottom-right, top-left, top-right for an upright quad.
  void DrawQuad(const D3DXVECTOR3& p1, const D3DXVECTOR3& p2, const D3DXVECTOR3& p3, const D3DXVECTOR3& p4,
                float uStart, float uEnd, float vStart, float vEnd);
  // As DrawQuad with a colour per corner; each corner's alpha is scaled by the current alpha,
  // (a * current) >> 8, and the current red, green and blue are not used.
  void DrawColoredQuad(const D3DXVECTOR3& p1, const D3DXVECTOR3& p2, const D3DXVECTOR3& p3,
                       const D3DXVECTOR3& p4, const Color& c1, const Color& c2, const Color& c3,
                       const Color& c4, float uStart, float uEnd, float vStart, float vEnd);

  // Textures, blending and vertex buffers.
  void BindTexture(const OldTexture& texture);
  void BindAlphaTexture(const OldTexture& texture);
  // The device texture that BindTexture bound last, for code that unbinds and binds it again.
  IDirect3DTexture8* GetLastTexture() const { return _lastTexture; }
  void EnableTexture(bool enable);
  // The blending modes: source alpha over inverse source alpha (0 and 1), and source alpha added (2).
  static constexpr int BLEND_NORMAL = 0;
  static constexpr int BLEND_ADDITIVE = 2;
  void SetBlendMode(int kind);
  void EnableAlphaBlend(bool enable);
  void CreateTexture(OldTexture* tex);
  void ReleaseTexture(OldTexture* tex);
  void CreateVertexBuffer(DeviceVertexBuffer& buffer, int count);
  void FillVertexBuffer(DeviceVertexBuffer& buffer);
  void DrawVertexBuffer(DeviceVertexBuffer& buffer);

  // Colour and alpha stacks.
  void PushColor(const Color& color);
  void PopColor();
  void PushAlpha(float multiplier);
  void PopAlpha();
  // The colour every draw gives its vertices: the top of the colour and alpha stacks.
  D3DCOLOR GetCurrentColor() const { return _currentColor; }

  // Matrix stacks: mode 0 works on D3DTS_WORLD, mode 1 on D3DTS_TEXTURE0.
  void SetMatrixMode(int mode);
  void PushMatrix();
  void PopMatrix();
  void LoadIdentity();
  void Translate(float x, float y, float z);
  void Rotate(const D3DXVECTOR3* axis, float degrees);
  // The axis out of the screen: Rotate about it turns a picture in the screen's plane.
  static inline const D3DXVECTOR3 Z_AXIS{0.0f, 0.0f, 1.0f};
  // The screen's vertical axis: half a turn about it mirrors a picture left to right.
  static inline const D3DXVECTOR3 Y_AXIS{0.0f, 1.0f, 0.0f};
  void Scale(float s);
  void ScaleXYZ(float sx, float sy, float sz);
  // The screen box (origin at the lower left, y up) of the rectangle left..right, bottom..top of the
  // current drawing coordinates under the current world transform: the smallest box holding its corners.
  TextBox ScreenBox(float left, float bottom, float right, float top) const;

  // Clip rectangles made of user clip planes.
  void PushClipRect(const Rect& window, ClipSides sides);
  void PopClipRect();
  static void OrientPlane(float plane[4], float x, float y, float z);

  // Fonts and text (8-bit codes; at most STRING_BUFFER_GLYPHS visible glyphs in one text).
  static constexpr int STRING_BUFFER_GLYPHS = 100;
  // A name used twice, an alias of a name not added before, a glyph code above 255, a glyph for the
  // blank and two of one code are data errors in words; so is an unknown name in the lookups.
  void AddFont(const BitmapFont* font);
  void AddFontAlias(const std::string& newName, const std::string& oldName);
  bool DoesFontExist(const std::string& name) const;
  void SetCurrentFont(const std::string& font_name);
  void SetCurrentAlphaFont(const std::string& font_name);
  int GetFontHeight(const std::string& fontName) const;
  int GetStringWidth(const std::string& text, const std::string& fontName) const;
  static int MeasureString(const std::string& text, const D3DFont& font);
  // Glyph quads of the current font from the origin (0, 0) into _stringBufferData; returns _stringWidth.
  int PrepareString(const std::string& text);
  // align: 0 left, 1 right, 2 centre; the vertical centring offset is not scaled.
  void PrintString(int x, int y, const std::string& text, float scale, int align, bool centreVertically);
  void PrintString(const Point& position, const std::string& text, float scale, int align,
                   bool centreVertically);
  // The listener told of each PrintString with visible glyphs; null (the default) for none. Not owned.
  void SetTextBoxListener(TextBoxListener* listener) { _textBoxListener = listener; }
  // Per visible glyph: left and right of the glyph, 0 and the font height.
  void GetCharExtents(const std::string& text, const std::string& fontName,
                      std::vector<CharExtent>& out) const;

  // Public: texture classes and controls call the Direct3D device directly.
  IDirect3DDevice8* _d3dDevice;

  // Public: callers with their own transform draw _stringGlyphCount × 2 triangles from the buffer.
  DeviceVertex _stringBufferData[STRING_BUFFER_GLYPHS * 6] = {};
  int _stringGlyphCount = 0;
  int _stringWidth = 0;
  D3DFont* _currentFont = nullptr;

 private:
  // The font of that name; an unknown name is a data error ("Font x not found"), and null.
  const D3DFont* FindFont(const std::string& name) const;
  // Makes the Direct3D object and reads the display mode, once.
  void OpenDirect3D();
  // One quad as a four-vertex strip: corners (x, y), (x + w, y), (x, y + h), (x + w, y + h).
  void DrawStrip(float left, float bottom, float right, float top, const float uv[8]);
  // Four vertices as one two-triangle strip in the vertex format of DeviceVertex.
  void DrawStrip(const DeviceVertex quad[4]);
  // Checks the top of the alpha stack against the alpha byte of the current colour.
  void CheckAlphaTop() const;
  void SetAlphaByteFromTop();
  void SetClipPlaneEnable();
  D3DTRANSFORMSTATETYPE CurrentTransform() const;
  // Tells the listener where the prepared string's glyphs land under the current world transform.
  void TellTextBox(const std::string& text);

  IDirect3D8* _d3d;
  D3DDISPLAYMODE _displayMode;
  int _windowed;
  D3DPRESENT_PARAMETERS _presentParameters;
  bool _isCreated;
  HWND _hWnd;
  std::vector<D3DXMATRIX> _worldMatrixStack;
  std::vector<D3DXMATRIX> _textureMatrixStack;
  std::vector<D3DXMATRIX>* _currentMatrixStack;
  int _matrixMode;
  D3DCOLOR _currentColor;
  IDirect3DTexture8* _lastTexture;
  std::stack<float, std::vector<float>> _alphaStack;
  std::stack<D3DCOLOR, std::vector<D3DCOLOR>> _colorStack;
  std::stack<bool, std::vector<bool>> _alphaUseStack;
  bool _isIn2DMode;
  int _nClipPlanes;
  std::stack<int, std::vector<int>> _clipPlanesStack;
  bool _powerOfTwoTexturesRequired;
  std::map<std::string, D3DFont> _fonts;
  TextBoxListener* _textBoxListener = nullptr;
};

namespace Render {
// The one render device, built by static initialisation.
extern RenderDevice device;
}  // namespace Render
