// Direct3DCreate8 and the factory behind it (OpenGL unless a test installs another).
#include "platform/D3D8.h"
#include "platform/D3D8GL.h"

namespace platform {
namespace {

Direct3DFactory& CurrentFactory() {
  static Direct3DFactory factory;
  return factory;
}

}  // namespace

Direct3DFactory SetDirect3DFactory(Direct3DFactory factory) {
  Direct3DFactory previous = CurrentFactory();
  CurrentFactory() = std::move(factory);
  return previous;
}

}  // namespace platform

IDirect3D8* Direct3DCreate8(UINT sdkVersion) {
  if (sdkVersion != D3D_SDK_VERSION) {
    return nullptr;
  }
  const platform::Direct3DFactory& factory = platform::CurrentFactory();
  return factory ? factory(sdkVersion) : platform::CreateGLDirect3D8();
}
