// Direct3D 8 state values turned into their OpenGL fixed-function counterparts.
#include "platform/D3D8GLMapping.h"

#include <GL/gl.h>

namespace platform {

// Translates Direct3D 8 state values, matrices and colours into the values OpenGL's fixed function
// takes. The functions keep no state and make no OpenGL calls, so they may run in any order and
// without a current context. The enum lookups answer an unlisted value with a fallback instead of
// an error. Texture stages take the longest path: GLCombineFor has ArgumentOf resolve both
// arguments, then adjusts the result for the operation.
unsigned GLBlendFactor(DWORD blend) {
  switch (blend) {
    case D3DBLEND_ZERO: return GL_ZERO;
    case D3DBLEND_ONE: return GL_ONE;
    case D3DBLEND_SRCCOLOR: return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR: return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA: return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA: return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA: return GL_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR: return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR: return GL_ONE_MINUS_DST_COLOR;
    default: return GL_ONE;
  }
}

unsigned GLCompareFunction(DWORD compare) {
  switch (compare) {
    case D3DCMP_NEVER: return GL_NEVER;
    case D3DCMP_LESS: return GL_LESS;
    case D3DCMP_EQUAL: return GL_EQUAL;
    case D3DCMP_LESSEQUAL: return GL_LEQUAL;
    case D3DCMP_GREATER: return GL_GREATER;
    case D3DCMP_NOTEQUAL: return GL_NOTEQUAL;
    case D3DCMP_GREATEREQUAL: return GL_GEQUAL;
    default: return GL_ALWAYS;
  }
}

unsigned GLPrimitiveMode(D3DPRIMITIVETYPE type) {
  switch (type) {
    case D3DPT_POINTLIST: return GL_POINTS;
    case D3DPT_LINELIST: return GL_LINES;
    case D3DPT_LINESTRIP: return GL_LINE_STRIP;
    case D3DPT_TRIANGLELIST: return GL_TRIANGLES;
    case D3DPT_TRIANGLESTRIP: return GL_TRIANGLE_STRIP;
    case D3DPT_TRIANGLEFAN: return GL_TRIANGLE_FAN;
  }
  // Reached only by a value outside the six cases, which then draws as a triangle list.
  return GL_TRIANGLES;
}

unsigned GLTextureWrap(DWORD address) {
  switch (address) {
    case D3DTADDRESS_CLAMP: return GL_CLAMP_TO_EDGE;
    case D3DTADDRESS_MIRROR: return GL_MIRRORED_REPEAT;
    default: return GL_REPEAT;
  }
}

// Anything but linear, including no filter at all, becomes nearest; no mipmapped filter is ever
// returned.
unsigned GLTextureFilter(DWORD filter) {
  return filter == D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST;
}

D3DXMATRIX GLProjectionAdjust(int backBufferWidth, int backBufferHeight) {
  // Half a pixel is 1/width of the -1..1 range; Direct3D rows grow downwards, OpenGL's upwards.
  float dx = 1.0f / static_cast<float>(backBufferWidth);
  float dy = -1.0f / static_cast<float>(backBufferHeight);
  // For row vectors this gives x + dx·w, y + dy·w and 2z - w. The shift is scaled by w, so it is
  // still half a pixel after the perspective divide. A clip z of 0.25w becomes -0.5w.
  return D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2, 0, dx, dy, -1, 1);
}

D3DXMATRIX GLTextureMatrix(const D3DMATRIX& m, DWORD transformFlags) {
  if (transformFlags == D3DTTFF_DISABLE) {
    return D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
  }
  // Any flag other than disable is treated as a 2D transform, and the third column is dropped.
  // With no scaling, u = 0.25 and _31 = 0.5 give s = 0.75.
  return D3DXMATRIX(m._11, m._12, 0, 0, m._21, m._22, 0, 0, 0, 0, 1, 0, m._31, m._32, 0, 1);
}

namespace {

void ArgumentOf(DWORD arg, bool isAlpha, unsigned& source, unsigned& operand) {
  switch (arg & D3DTA_SELECTMASK) {
    case D3DTA_TEXTURE: source = GL_TEXTURE; break;
    case D3DTA_TFACTOR: source = GL_CONSTANT; break;
    default: source = GL_PRIMARY_COLOR; break;  // diffuse, and the current colour of stage 0
  }
  bool complement = (arg & D3DTA_COMPLEMENT) != 0;
  // OpenGL's alpha combiner accepts only alpha operands, so the alpha side takes them whatever the
  // flags say; the colour side does so only when alpha is replicated.
  if (isAlpha || (arg & D3DTA_ALPHAREPLICATE) != 0) {
    operand = complement ? GL_ONE_MINUS_SRC_ALPHA : GL_SRC_ALPHA;
  } else {
    operand = complement ? GL_ONE_MINUS_SRC_COLOR : GL_SRC_COLOR;
  }
}

}  // namespace

GLCombineSide GLCombineFor(DWORD op, DWORD arg1, DWORD arg2, bool isAlpha) {
  // Modulate at scale 1 is the starting point, so the plain modulate and unknown operations need
  // no further change.
  GLCombineSide side{GL_MODULATE, {0, 0}, {0, 0}, 1.0f};
  ArgumentOf(arg1, isAlpha, side.sources[0], side.operands[0]);
  ArgumentOf(arg2, isAlpha, side.sources[1], side.operands[1]);
  switch (op) {
    case D3DTOP_DISABLE:
      side.mode = GL_REPLACE;
      // A disabled stage passes the diffuse colour through, whatever arguments were set for it.
      ArgumentOf(D3DTA_DIFFUSE, isAlpha, side.sources[0], side.operands[0]);
      break;
    case D3DTOP_SELECTARG1: side.mode = GL_REPLACE; break;
    case D3DTOP_SELECTARG2:
      side.mode = GL_REPLACE;
      // GL_REPLACE reads source 0 only, so the second argument has to move there.
      side.sources[0] = side.sources[1];
      side.operands[0] = side.operands[1];
      break;
    case D3DTOP_MODULATE2X: side.scale = 2.0f; break;
    case D3DTOP_MODULATE4X: side.scale = 4.0f; break;
    case D3DTOP_ADD: side.mode = GL_ADD; break;
    case D3DTOP_ADDSIGNED: side.mode = GL_ADD_SIGNED; break;
    case D3DTOP_SUBTRACT: side.mode = GL_SUBTRACT; break;
    default: break;  // modulate, and any operation this layer does not know
  }
  return side;
}

// 0x80FF0040 gives red 1.0, green 0, blue 64/255 (about 0.25) and alpha 128/255 (about 0.5).
void GLColorOf(D3DCOLOR color, float rgba[4]) {
  rgba[0] = static_cast<float>((color >> 16) & 0xFF) / 255.0f;
  rgba[1] = static_cast<float>((color >> 8) & 0xFF) / 255.0f;
  rgba[2] = static_cast<float>(color & 0xFF) / 255.0f;
  rgba[3] = static_cast<float>((color >> 24) & 0xFF) / 255.0f;
}

}  // namespace platform
