// Device tests: the vertex they draw with, a position, a colour and one pair of texture coordinates.
#pragma once

#include "platform/D3D8.h"

namespace platformtest {

struct Vertex {
  float x, y, z;
  D3DCOLOR diffuse;
  float u, v;
};
constexpr DWORD FVF = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;

}  // namespace platformtest
