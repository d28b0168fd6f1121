// RenderDevice: the colour, alpha and matrix stacks, where a rectangle lands on the screen under the
// world transform, and the clip rectangles made of user clip planes.
#include "app/RenderDevice.h"

#include <algorithm>

#include "core/AssertionFailed.h"

// Replaces red, green and blue but multiplies the alpha into what is in force, so a colour inside
// a faded block fades with it. An alpha of 255 would change nothing and skips the alpha stack;
// _alphaUseStack records that choice for PopColor. Alpha 128 over opaque pushes about 0.502 and
// gives the byte 128.
void RenderDevice::PushColor(const Color& color) {
  if (color.alpha != 255) {
    PushAlpha(color.alpha * 0.003921569f);
    _alphaUseStack.push(true);
  } else {
    _alphaUseStack.push(false);
  }
  // Saved after PushAlpha, so the stored colour already carries the new alpha byte. PopColor
  // relies on this.
  _colorStack.push(_currentColor);
  _currentColor = (_currentColor & 0xFF000000u) | D3DCOLOR_ARGB(0, color.red, color.green, color.blue);
}

void RenderDevice::PopColor() {
  Assert(!_colorStack.empty());
  // The colour comes back first. Its alpha byte then matches the top of the alpha stack, as
  // PopAlpha checks before it restores the outer alpha.
  _currentColor = _colorStack.top();
  _colorStack.pop();
  Assert(!_alphaUseStack.empty());
  if (_alphaUseStack.top()) {
    PopAlpha();
  }
  _alphaUseStack.pop();
}

void RenderDevice::CheckAlphaTop() const {
  float oldFloatAlpha = _alphaStack.top();
  Assert(0.0f <= oldFloatAlpha && oldFloatAlpha <= 1.0f);
  int oldIntAlpha = static_cast<int>(_currentColor >> 24);
  Assert(0 <= oldIntAlpha && oldIntAlpha <= 255);
  // The conversion has to be the one in SetAlphaByteFromTop. For 0.5 truncation gives 127, and
  // rounding on one side only would give 128 and fail.
  Assert(oldIntAlpha == (int)(255 * oldFloatAlpha));
}

void RenderDevice::SetAlphaByteFromTop() {
  float newFloatAlpha = _alphaStack.top();
  int newIntAlpha = (int)(255 * newFloatAlpha);
  Assert(0 <= newIntAlpha && newIntAlpha <= 255);
  _currentColor = (_currentColor & 0x00FFFFFFu) | (static_cast<D3DCOLOR>(newIntAlpha) << 24);
}

// Multiplies the exact float, not the byte, so truncation does not build up over nested levels:
// 0.5 twice gives 0.25 and the byte 63.
void RenderDevice::PushAlpha(float multiplier) {
  Assert(0.0f <= multiplier && multiplier <= 1.0f);
  Assert(!_alphaStack.empty());
  CheckAlphaTop();
  float newFloatAlpha = _alphaStack.top() * multiplier;
  Assert(0.0f <= newFloatAlpha && newFloatAlpha <= 1.0f);
  _alphaStack.push(newFloatAlpha);
  SetAlphaByteFromTop();
}

// Goes back to the stored value instead of dividing, so even a multiplier of 0 can be undone.
void RenderDevice::PopAlpha() {
  Assert(!_alphaStack.empty());
  CheckAlphaTop();
  _alphaStack.pop();
  // The bottom 1.0 is never popped.
  Assert(!_alphaStack.empty());
  SetAlphaByteFromTop();
}

D3DTRANSFORMSTATETYPE RenderDevice::CurrentTransform() const {
  if (_matrixMode != 0 && _matrixMode != 1) {
    Assert(false);
  }
  return _matrixMode == 1 ? D3DTS_TEXTURE0 : D3DTS_WORLD;
}

// The mode and the stack pointer change together, since PushMatrix and PopMatrix use both. An
// unknown mode changes neither.
void RenderDevice::SetMatrixMode(int mode) {
  if (mode == 0) {
    _currentMatrixStack = &_worldMatrixStack;
  } else if (mode == 1) {
    _currentMatrixStack = &_textureMatrixStack;
  } else {
    Assert(false);
    return;
  }
  _matrixMode = mode;
}

// The device holds the current matrix and the stack only the saved ones. The current matrix stays
// in force after the push.
void RenderDevice::PushMatrix() {
  D3DXMATRIX current;
  _d3dDevice->GetTransform(CurrentTransform(), &current);
  _currentMatrixStack->push_back(current);
}

// Must run in the same matrix mode as its push, because the selected stack and the device
// transform both follow the mode.
void RenderDevice::PopMatrix() {
  Assert(!_currentMatrixStack->empty());
  _d3dDevice->SetTransform(CurrentTransform(), &_currentMatrixStack->back());
  _currentMatrixStack->pop_back();
}

// All four corners are transformed, as any of them can be outermost after a turn. Turned by 90
// degrees about z, the box from (0, 0) to (10, 4) becomes x from -4 to 0 and y from 0 to 10. View
// and projection are not applied.
TextBox RenderDevice::ScreenBox(float left, float bottom, float right, float top) const {
  D3DXMATRIX world;
  _d3dDevice->GetTransform(D3DTS_WORLD, &world);
  // Starts inside out, so the first corner sets all four bounds.
  TextBox box = {1e9f, 1e9f, -1e9f, -1e9f};
  for (const float x : {left, right}) {
    for (const float y : {bottom, top}) {
      const float screenX = x * world._11 + y * world._21 + world._41;
      const float screenY = x * world._12 + y * world._22 + world._42;
      box = {std::min(box.left, screenX), std::min(box.bottom, screenY), std::max(box.right, screenX),
             std::max(box.top, screenY)};
    }
  }
  return box;
}

void RenderDevice::LoadIdentity() {
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  _d3dDevice->SetTransform(CurrentTransform(), &identity);
}

// MultiplyTransform puts the new matrix before the current one, so the latest call acts on the
// vertices first. After Translate(100, 0, 0) and Scale(2), x = 5 lands at 110.
void RenderDevice::Translate(float x, float y, float z) {
  if (CurrentTransform() == D3DTS_TEXTURE0) {
    // A 2D texture translation replaces the texture matrix; z has no effect.
    D3DXMATRIX translation(1, 0, 0, 0, 0, 1, 0, 0, x, y, 1, 0, 0, 0, 0, 1);
    _d3dDevice->SetTransform(D3DTS_TEXTURE0, &translation);
    return;
  }
  D3DXMATRIX translation;
  D3DXMatrixTranslation(&translation, x, y, z);
  _d3dDevice->MultiplyTransform(D3DTS_WORLD, &translation);
}

void RenderDevice::Rotate(const D3DXVECTOR3* axis, float degrees) {
  D3DXMATRIX rotation;
  // The factor is pi / 180, since D3DX expects radians.
  D3DXMatrixRotationAxis(&rotation, axis, degrees * 0.017453292f);
  _d3dDevice->MultiplyTransform(CurrentTransform(), &rotation);
}

void RenderDevice::Scale(float s) {
  if (CurrentTransform() == D3DTS_TEXTURE0) {
    // The scale replaces the previous one; the translation stays.
    D3DXMATRIX current;
    _d3dDevice->GetTransform(D3DTS_TEXTURE0, &current);
    D3DXMATRIX scaled(s, 0, 0, 0, 0, s, 0, 0, current._31, current._32, s, 0, 0, 0, 0, s);
    _d3dDevice->SetTransform(D3DTS_TEXTURE0, &scaled);
    return;
  }
  D3DXMATRIX scaling;
  D3DXMatrixScaling(&scaling, s, s, s);
  _d3dDevice->MultiplyTransform(D3DTS_WORLD, &scaling);
}

// Multiplies in both modes, whereas Scale replaces the texture scale.
void RenderDevice::ScaleXYZ(float sx, float sy, float sz) {
  D3DXMATRIX scaling;
  D3DXMatrixScaling(&scaling, sx, sy, sz);
  _d3dDevice->MultiplyTransform(CurrentTransform(), &scaling);
}
