// Direct3D 8 state values turned into their OpenGL fixed-function counterparts.
#pragma once

#include "platform/D3D8.h"
#include "platform/D3DX8.h"

namespace platform {

// OpenGL enums are returned as plain unsigned ints so that this header needs no GL header.
unsigned GLBlendFactor(DWORD blend);
unsigned GLCompareFunction(DWORD compare);
unsigned GLPrimitiveMode(D3DPRIMITIVETYPE type);
unsigned GLTextureWrap(DWORD address);
unsigned GLTextureFilter(DWORD filter);

// The matrix that follows Direct3D's projection so that OpenGL rasterises the same pixels: shifts
// by half a pixel (Direct3D pixel centres sit at integers) and maps clip z from 0..w to -w..w.
D3DXMATRIX GLProjectionAdjust(int backBufferWidth, int backBufferHeight);

// Direct3D's texture transform for 2D coordinates takes (u, v, 1, 0), its translation in the 3rd
// row; OpenGL's takes (s, t, 0, 1), so the translation moves to the 4th row.
D3DXMATRIX GLTextureMatrix(const D3DMATRIX& matrix, DWORD transformFlags);

// One side (colour or alpha) of a texture stage as GL_COMBINE settings.
struct GLCombineSide {
  unsigned mode;        // GL_REPLACE, GL_MODULATE, GL_ADD, GL_ADD_SIGNED or GL_SUBTRACT
  unsigned sources[2];  // GL_PRIMARY_COLOR, GL_TEXTURE or GL_CONSTANT
  unsigned operands[2]; // GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR, GL_SRC_ALPHA, ...
  float scale;          // 1, 2 or 4
};
GLCombineSide GLCombineFor(DWORD op, DWORD arg1, DWORD arg2, bool isAlpha);

// A D3DCOLOR as four floats in red, green, blue, alpha order.
void GLColorOf(D3DCOLOR color, float rgba[4]);

}  // namespace platform
