// A Direct3D 8-shaped device that records its calls instead of drawing, for unit tests.
#pragma once

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/D3D8.h"

namespace platform {

// One recorded call. Textures and vertex buffers appear by id (1, 2, ... in creation order; 0 is null).
struct D3DCall {
  std::string name;            // "SetRenderState", "IDirect3DTexture8::Release", ...
  std::vector<int64_t> args;   // the integer arguments in order
  std::vector<float> values;   // a matrix (16, row by row), a plane (4) or the clear depth
  std::vector<BYTE> vertices;  // draws: the vertices, stride bytes apart
  UINT stride = 0;

  // "SetRenderState(D3DRS_ZENABLE, 1)": states and transforms by name, the rest as numbers.
  std::string ToString() const;

  // The drawn vertices as records of the caller's vertex type.
  template <class Vertex>
  std::vector<Vertex> VerticesAs() const {
    std::vector<Vertex> result;
    for (size_t at = 0; stride > 0 && at + sizeof(Vertex) <= vertices.size(); at += stride) {
      Vertex vertex;
      std::memcpy(&vertex, &vertices[at], sizeof vertex);
      result.push_back(vertex);
    }
    return result;
  }
};

// The shared record and the behaviour the recording objects are told to show. It outlives them.
class D3DRecordLog {
 public:
  std::vector<D3DCall> calls;

  HRESULT createDeviceResult = D3D_OK;  // CreateDevice fails with this when it is a failure
  HRESULT cooperativeLevel = D3D_OK;    // what TestCooperativeLevel returns
  D3DCAPS8 caps{D3DDEVTYPE_HAL, 0, 0, 2048, 2048, 6};
  D3DDISPLAYMODE displayMode{1024, 768, 60, D3DFMT_X8R8G8B8};

  // Every later call of that name (as recorded) returns the result and changes nothing.
  void FailCall(const std::string& name, HRESULT result) { _failures[name] = result; }
  HRESULT ResultFor(const std::string& name) const;

  std::vector<std::string> Names() const;
  std::vector<std::string> Lines() const;
  size_t Count(const std::string& name) const;
  // The last call of that name, or null.
  const D3DCall* Last(const std::string& name) const;
  void Clear() { calls.clear(); }

 private:
  std::map<std::string, HRESULT> _failures;
};

// A Direct3D object whose devices, textures and vertex buffers record into the log. Locks give
// real memory; states and transforms are kept, so that reading them back works as on a device.
IDirect3D8* CreateRecordingDirect3D8(std::shared_ptr<D3DRecordLog> log);

const char* RenderStateName(DWORD state);
const char* TextureStageStateName(DWORD type);
const char* TransformStateName(DWORD state);

}  // namespace platform
