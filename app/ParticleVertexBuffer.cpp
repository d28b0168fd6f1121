// The particle system's shared vertex buffer, made once the render device exists.
#include "app/ParticleVertexBuffer.h"

#include "app/RenderDevice.h"

DeviceVertexBuffer particleVertexBuffer;

void CreateParticleVertexBuffer() {
  // A buffer of an earlier device (only tests make several) is let go before the new one is made.
  if (particleVertexBuffer.vertexBuffer != nullptr) {
    particleVertexBuffer.vertexBuffer->Release();
    particleVertexBuffer.vertexBuffer = nullptr;
  }
  particleVertexBuffer.vertexCount = PARTICLE_BUFFER_VERTICES;
  particleVertexBuffer.vertices.resize(PARTICLE_BUFFER_VERTICES);
  Render::device.CreateVertexBuffer(particleVertexBuffer, PARTICLE_BUFFER_VERTICES);
}
