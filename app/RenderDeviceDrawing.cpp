// RenderDevice: the scene bracket, 2D mode, quads, texture binding, blending, device textures, vertex buffers.
#include <cstring>

#include "app/OldTexture.h"
#include "app/ParticleVertexBuffer.h"
#include "app/RenderDevice.h"
#include "core/AssertionFailed.h"

namespace {

constexpr D3DCOLOR CLEAR_COLOR = 0xFF3C3C3C;
// The stride of every draw and buffer here. It has to agree with the layout that DEVICE_VERTEX_FVF
// declares.
constexpr UINT VERTEX_SIZE = sizeof(DeviceVertex);

// Texture coordinates of the four strip corners (lower left, lower right, upper left, upper right)
// for each quarter turn of the coordinates uLeft..uRight and vBottom..vTop.
void TurnedCoordinates(float uLeft, float uRight, float vBottom, float vTop, int turns, float uv[8]) {
  // The row is the number of clockwise quarter turns, seen with y pointing up. In row 1 the upper
  // left corner gets (uLeft, vBottom), so the picture's lower left has moved to the upper left.
  const float corners[4][4][2] = {
      {{uLeft, vBottom}, {uRight, vBottom}, {uLeft, vTop}, {uRight, vTop}},
      {{uRight, vBottom}, {uRight, vTop}, {uLeft, vBottom}, {uLeft, vTop}},
      {{uRight, vTop}, {uLeft, vTop}, {uRight, vBottom}, {uLeft, vBottom}},
      {{uLeft, vTop}, {uLeft, vBottom}, {uRight, vTop}, {uRight, vBottom}},
  };
  // The index is not checked here; DrawTurnedTexturedRect lets only 0 to 3 through. One row is
  // eight floats, the size of uv.
  std::memcpy(uv, corners[turns], sizeof corners[turns]);
}

}  // namespace

// Every push of the previous frame must have been popped by now: the alpha stack holds just its
// bottom entry and the other two are empty. EndScene checks the same, so an unbalanced push or pop
// shows up within its frame.
void RenderDevice::BeginScene() {
  Assert(_alphaStack.size() == 1);
  Assert(_colorStack.size() == 0);
  Assert(_alphaUseStack.size() == 0);
  _d3dDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, CLEAR_COLOR, 1.0f, 0);
  _d3dDevice->BeginScene();
  if (_textBoxListener != nullptr) {
    // The listener is optional. It hears of the new frame before PrintString can report any text
    // in it.
    _textBoxListener->FrameBegun();
  }
}

void RenderDevice::EndScene() {
  Assert(_alphaStack.size() == 1);
  Assert(_colorStack.size() == 0);
  Assert(_alphaUseStack.size() == 0);
  _d3dDevice->EndScene();
  _d3dDevice->Present(nullptr, nullptr, nullptr, nullptr);
}

// Sets up a space of 800 by 600 units with y pointing up. For x = 0 the projection gives -1.00125,
// half a pixel left of the edge, and x = 0.5 gives exactly -1. Depth runs from 0 at z = -1000 to 1
// at z = 1000, so flat quads at z = 0 land at 0.5. The identity view is also what PushClipRect
// demands.
void RenderDevice::Begin2D() {
  Assert(!_isIn2DMode);
  // 2/800, 2/600 and 1/2000, shifted by half a pixel so that texels meet pixels one to one.
  D3DXMATRIX projection(0.0025f, 0, 0, 0, 0, 0.0033333334f, 0, 0, 0, 0, 0.0005f, 0, -1.00125f,
                        -0.99833333f, 0.5f, 1);
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  _d3dDevice->SetTransform(D3DTS_PROJECTION, &projection);
  _d3dDevice->SetTransform(D3DTS_WORLD, &identity);
  _d3dDevice->SetTransform(D3DTS_VIEW, &identity);
  _isIn2DMode = true;
}

// Only the flag changes. The three transforms stay as Begin2D set them, so 3D drawing afterwards
// has to set its own.
void RenderDevice::End2D() {
  Assert(_isIn2DMode);
  _isIn2DMode = false;
}

// The corners go in strip order: lower left, lower right, upper left, upper right. The current
// colour is copied into the vertices, so PushColor and PushAlpha must come before the call.
void RenderDevice::DrawStrip(float left, float bottom, float right, float top, const float uv[8]) {
  DeviceVertex quad[4] = {{left, bottom, 0.0f, _currentColor, uv[0], uv[1]},
                          {right, bottom, 0.0f, _currentColor, uv[2], uv[3]},
                          {left, top, 0.0f, _currentColor, uv[4], uv[5]},
                          {right, top, 0.0f, _currentColor, uv[6], uv[7]}};
  DrawStrip(quad);
}

// Four strip vertices make two triangles. DrawPrimitiveUP reads the array during the call, so a
// local array will do; it also clears stream 0, which is why DrawVertexBuffer sets its stream each
// time.
void RenderDevice::DrawStrip(const DeviceVertex quad[4]) {
  _d3dDevice->SetVertexShader(DEVICE_VERTEX_FVF);
  _d3dDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, VERTEX_SIZE);
}

// Coordinates start at 0 in the lower left and end at uEnd and vEnd, for a picture that fills part
// of its texture: 100 texels of 128 need uEnd = 0.78125.
void RenderDevice::DrawRectScaled(int x, int y, int width, int height, float uEnd, float vEnd) {
  const float uv[8] = {0.0f, 0.0f, uEnd, 0.0f, 0.0f, vEnd, uEnd, vEnd};
  DrawStrip(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + width),
            static_cast<float>(y + height), uv);
}

// The points are in strip order, not round the outline: p3 lies above p1 and p4 above p2. Passing
// them in outline order would fold the quad over itself.
void RenderDevice::DrawQuad(const D3DXVECTOR3& p1, const D3DXVECTOR3& p2, const D3DXVECTOR3& p3,
                            const D3DXVECTOR3& p4, float uStart, float uEnd, float vStart, float vEnd) {
  DeviceVertex quad[4] = {{p1.x, p1.y, p1.z, _currentColor, uStart, vStart},
                          {p2.x, p2.y, p2.z, _currentColor, uEnd, vStart},
                          {p3.x, p3.y, p3.z, _currentColor, uStart, vEnd},
                          {p4.x, p4.y, p4.z, _currentColor, uEnd, vEnd}};
  DrawStrip(quad);
}

// Each corner takes its red, green and blue from its own colour, and the device interpolates
// between them. Of the current colour only the alpha counts, so an enclosing PushAlpha still fades
// the quad.
void RenderDevice::DrawColoredQuad(const D3DXVECTOR3& p1, const D3DXVECTOR3& p2, const D3DXVECTOR3& p3,
                                   const D3DXVECTOR3& p4, const Color& c1, const Color& c2, const Color& c3,
                                   const Color& c4, float uStart, float uEnd, float vStart, float vEnd) {
  const uint32_t currentAlpha = _currentColor >> 24;
  auto corner = [currentAlpha](const Color& c) {
    // Dividing by 256 through the shift keeps the product within a byte: 128 with 255 gives 127,
    // and 255 with 255 gives 254.
    return (c.GetD3DColor() & 0x00FFFFFFu) | (((c.alpha * currentAlpha) >> 8) << 24);
  };
  DeviceVertex quad[4] = {{p1.x, p1.y, p1.z, corner(c1), uStart, vStart},
                          {p2.x, p2.y, p2.z, corner(c2), uEnd, vStart},
                          {p3.x, p3.y, p3.z, corner(c3), uStart, vEnd},
                          {p4.x, p4.y, p4.z, corner(c4), uEnd, vEnd}};
  DrawStrip(quad);
}

// Stretches the whole of the bound texture over the rectangle; it binds nothing itself.
void RenderDevice::DrawRect(int x, int y, int width, int height) {
  static const float UNIT[8] = {0, 0, 1, 0, 0, 1, 1, 1};
  DrawStrip(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + width),
            static_cast<float>(y + height), UNIT);
}

void RenderDevice::DrawRect(const Rect& rect) {
  DrawRect(rect.x, rect.y, rect.width, rect.height);
}

void RenderDevice::DrawTexturedRect(const Rect& rect, float uLeft, float uRight, float vBottom,
                                    float vTop) {
  DrawTurnedTexturedRect(rect, uLeft, uRight, vBottom, vTop, 0);
}

void RenderDevice::DrawUntexturedRect(int x, int y, int width, int height) {
  // The texture stays unbound after the call. _lastTexture is untouched, so EnableTexture(true)
  // brings the previous one back.
  _d3dDevice->SetTexture(0, nullptr);
  DrawRect(x, y, width, height);
}

void RenderDevice::DrawTurnedRect(const Rect& rect, int turns) {
  DrawTurnedTexturedRect(rect, 0.0f, 1.0f, 0.0f, 1.0f, turns);
}

// Draws nothing for a turn count outside 0 to 3, which would index past the coordinate table.
void RenderDevice::DrawTurnedTexturedRect(const Rect& rect, float uLeft, float uRight, float vBottom,
                                          float vTop, int turns) {
  if (turns < 0 || turns > 3) {
    return;
  }
  float uv[8];
  TurnedCoordinates(uLeft, uRight, vBottom, vTop, turns, uv);
  // A quarter turn lays the picture on its side: the quad's sides swap.
  bool sideways = turns == 1 || turns == 3;
  // The lower left corner stays where it is. A rectangle of 100 by 40 at (10, 20) turned once
  // covers x from 10 to 50 and y from 20 to 120.
  int width = sideways ? rect.height : rect.width;
  int height = sideways ? rect.width : rect.height;
  DrawStrip(static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.x + width),
            static_cast<float>(rect.y + height), uv);
}

// Draws from the vertices in memory, not from the device's vertex buffer. The depth test is
// switched on and left on for whatever is drawn next.
void RenderDevice::DrawVertexArray(const DeviceVertexBuffer& buffer) {
  _d3dDevice->SetRenderState(D3DRS_ZENABLE, TRUE);
  _d3dDevice->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
  _d3dDevice->SetVertexShader(DEVICE_VERTEX_FVF);
  // A strip of n vertices has n - 2 triangles, so 5 vertices give 3. With fewer than two the
  // unsigned count would wrap to a huge number.
  if (buffer.vertexCount >= 3) {
    _d3dDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, static_cast<UINT>(buffer.vertexCount - 2),
                                buffer.vertices.data(), VERTEX_SIZE);
  }
}

void RenderDevice::BindTexture(const OldTexture& texture) {
  // Kept so that EnableTexture can switch texturing off and on again without the OldTexture.
  // ReleaseTexture clears it when that texture goes.
  _lastTexture = texture._tex;
  _d3dDevice->SetTexture(0, texture._tex);
  // Only the value 1 clamps at the edges; every other value repeats the texture.
  DWORD address = texture._address == 1 ? D3DTADDRESS_CLAMP : D3DTADDRESS_WRAP;
  DWORD filter = texture._filter == 0 ? D3DTEXF_POINT : D3DTEXF_LINEAR;
  _d3dDevice->SetTextureStageState(0, D3DTSS_ADDRESSU, address);
  _d3dDevice->SetTextureStageState(0, D3DTSS_ADDRESSV, address);
  _d3dDevice->SetTextureStageState(0, D3DTSS_MAGFILTER, filter);
  _d3dDevice->SetTextureStageState(0, D3DTSS_MINFILTER, filter);
  _d3dDevice->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  _d3dDevice->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_NONE);
  // Two coordinates pass through the texture matrix, so Translate and Scale in matrix mode 1
  // affect what is drawn with this texture.
  _d3dDevice->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
  _d3dDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  // Modulate multiplies the texture's colour with the second argument, add sums the two. The
  // second argument is not set here.
  _d3dDevice->SetTextureStageState(0, D3DTSS_COLOROP,
                                   texture._modulate != 0 ? D3DTOP_MODULATE : D3DTOP_ADD);
}

// Takes the colour from the vertices instead of the texture, while the texture still shapes the
// alpha. The colour operation and the address modes are not set and stay as the last BindTexture
// left them.
void RenderDevice::BindAlphaTexture(const OldTexture& texture) {
  _lastTexture = texture._tex;
  _d3dDevice->SetTexture(0, texture._tex);
  DWORD filter = texture._filter == 0 ? D3DTEXF_POINT : D3DTEXF_LINEAR;
  _d3dDevice->SetTextureStageState(0, D3DTSS_MAGFILTER, filter);
  _d3dDevice->SetTextureStageState(0, D3DTSS_MINFILTER, filter);
  _d3dDevice->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
  _d3dDevice->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_NONE);
  _d3dDevice->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
  _d3dDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
}

void RenderDevice::EnableTexture(bool enable) {
  // With no remembered texture, enabling has the same effect as disabling.
  _d3dDevice->SetTexture(0, enable ? _lastTexture : nullptr);
}

// Sets only the blend factors; EnableAlphaBlend decides whether they are used. Kinds 0 and 1 mix
// by source alpha, kind 2 adds the alpha-weighted source to what is there. Other kinds leave the
// factors alone.
void RenderDevice::SetBlendMode(int kind) {
  if (kind == 0 || kind == 1) {
    _d3dDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    _d3dDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  } else if (kind == 2) {
    _d3dDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    _d3dDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
  }
}

void RenderDevice::EnableAlphaBlend(bool enable) {
  _d3dDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, enable ? TRUE : FALSE);
}

// Makes a texture with a single level and fills it from imageBuffer, which must hold this image's
// pixels at the time of the call. Both formats take 4 bytes a texel, so the image needs 4
// components. The managed pool lets Direct3D restore the texture after a device reset.
void RenderDevice::CreateTexture(OldTexture* tex) {
  D3DFORMAT texFormat = tex->image.alphaChannel ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
  Assert(_d3dDevice->CreateTexture(tex->image.width, tex->image.height, 1, 0, texFormat,
                                   D3DPOOL_MANAGED, &tex->_tex) == D3D_OK);
  D3DLOCKED_RECT locked;
  if (tex->_tex->LockRect(0, &locked, nullptr, 0) != D3D_OK) {
    return;
  }
  // Rows of the image are width × 4 bytes apart; a padded texture row is filled row by row.
  size_t rowBytes = static_cast<size_t>(tex->image.width) * tex->image.components;
  BYTE* target = static_cast<BYTE*>(locked.pBits);
  // The driver chooses the pitch. For a width of 100 a pitch of 400 allows one copy, while with
  // 512 a single copy would shift every row after the first.
  if (static_cast<size_t>(locked.Pitch) == rowBytes) {
    std::memcpy(target, imageBuffer, rowBytes * tex->image.height);
  } else {
    for (int row = 0; row < tex->image.height; ++row) {
      std::memcpy(target + static_cast<size_t>(row) * locked.Pitch, imageBuffer + row * rowBytes,
                  rowBytes);
    }
  }
  tex->_tex->UnlockRect(0);
}

void RenderDevice::ReleaseTexture(OldTexture* tex) {
  // The holder's pointer is cleared, so that its destructor and a second release find nothing.
  if (tex->_tex != nullptr) {
    // EnableTexture(true) must not bind a texture that is gone.
    if (_lastTexture == tex->_tex) {
      _lastTexture = nullptr;
    }
    tex->_tex->Release();
    tex->_tex = nullptr;
  }
}

// Reserves room for count vertices without writing any. The count must cover the vertexCount that
// FillVertexBuffer copies later.
void RenderDevice::CreateVertexBuffer(DeviceVertexBuffer& buffer, int count) {
  _d3dDevice->CreateVertexBuffer(static_cast<UINT>(count) * VERTEX_SIZE, 0, DEVICE_VERTEX_FVF,
                                 D3DPOOL_MANAGED, &buffer.vertexBuffer);
}

// Copies the vertices from memory to the device. DrawVertexBuffer reads only the device's copy, so
// a changed vertex shows after another fill. If the lock fails, the old contents stay.
void RenderDevice::FillVertexBuffer(DeviceVertexBuffer& buffer) {
  UINT bytes = static_cast<UINT>(buffer.vertexCount) * VERTEX_SIZE;
  BYTE* data = nullptr;
  if (buffer.vertexBuffer->Lock(0, bytes, &data, 0) != D3D_OK) {
    return;
  }
  std::memcpy(data, buffer.vertices.data(), bytes);
  buffer.vertexBuffer->Unlock();
}

void RenderDevice::DrawVertexBuffer(DeviceVertexBuffer& buffer) {
  _d3dDevice->SetVertexShader(DEVICE_VERTEX_FVF);
  _d3dDevice->SetStreamSource(0, buffer.vertexBuffer, VERTEX_SIZE);
  // This is a list, not a strip as in DrawVertexArray: three vertices a triangle, and a remainder
  // is not drawn, so 10 vertices give 3 triangles.
  _d3dDevice->DrawPrimitive(D3DPT_TRIANGLELIST, 0, static_cast<UINT>(buffer.vertexCount / 3));
}
