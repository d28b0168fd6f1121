// DeviceVertex: the one vertex format of all 2D drawing (position, diffuse colour, texture coordinates).
#pragma once

#include "platform/D3D8.h"

// The flexible vertex format of DeviceVertex: D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1.
constexpr DWORD DEVICE_VERTEX_FVF = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// 24 bytes; z is 0 for everything the render device builds, diffuse is its current colour.
struct DeviceVertex {
  float x, y, z;
  D3DCOLOR diffuse;
  float u, v;
};

static_assert(sizeof(DeviceVertex) == 24, "DeviceVertex must match the 24-byte vertex format");
