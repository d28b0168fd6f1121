// The particle system's shared vertex buffer: its holder type and the one global holder.
#pragma once

#include <vector>

#include "app/DeviceVertex.h"
#include "platform/D3D8.h"

// A device vertex buffer with a copy of its vertices in memory and the count of vertices to draw.
struct DeviceVertexBuffer {
  IDirect3DVertexBuffer8* vertexBuffer = nullptr;  // written by RenderDevice::CreateVertexBuffer
  int vertexCount = 0;
  std::vector<DeviceVertex> vertices;
};

// 300 quads of 6 vertices: every particle system draws at most that many in one call.
constexpr int PARTICLE_BUFFER_VERTICES = 1800;

// The shared buffer of every particle system; lives until the program ends.
extern DeviceVertexBuffer particleVertexBuffer;

// Makes the shared buffer on the render device that has just been created.
void CreateParticleVertexBuffer();
