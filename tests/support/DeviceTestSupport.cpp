// Image buffers, storage folder and OpenGL window set-up shared by the render device tests.
#include "support/DeviceTestSupport.h"

#include "app/Image.h"
#include "app/RenderDevice.h"
#include "core/DataFolder.h"
#include "platform/D3D8GL.h"
#include "platform/GLWindow.h"
#include "support/RunFolder.h"

namespace testsupport {

void MakeImageBuffers() {
  // Only imageBuffer is tested, because the two buffers are made together; later calls keep both
  // as they are.
  if (imageBuffer == nullptr) {
    imageBuffer = new BYTE[IMAGE_BUFFER_SIZE];
    decodeBuffer = new BYTE[IMAGE_BUFFER_SIZE];
  }
}

void StorageFolderTest::SetUp() {
  MakeImageBuffers();
  _folder.Write("Storage.xml", "<Storage><Globals/><ActivePlayer name=\"Tester\"/></Storage>");
  // Has to come before Load, which reads the Storage.xml just written to this folder.
  Core::dataFolder = _folder.Path();
  PermanentStorage::Load();
}

void StorageFolderTest::TearDown() {
  // Unloading saves, so it has to happen while the data folder is still the temporary one;
  // otherwise the save would land in the run folder.
  PermanentStorage::Unload();
  Core::dataFolder = testsupport::RunFolder();
}

void GLDeviceTest::OpenWindow(const char* title) {
  _window = platform::CreateGLWindow(title, 800, 600, false);
  ASSERT_NE(_window, nullptr);
  ASSERT_STREQ(platform::GetVideoDriverName(), "offscreen");
}

void GLDeviceTest::ReleaseDeviceAndWindow() {
  Render::device.Release();
  platform::DestroyGLWindow(_window);
}

void GLDeviceTest::BeginScene2D() {
  Render::device.Create(_window, false);
  Render::device.BeginScene();
  Render::device.Begin2D();
  Render::device.EnableAlphaBlend(true);
  Render::device.SetBlendMode(0);
}

void GLDeviceTest::EndScene2D() {
  // Closes in the reverse order of BeginScene2D, the 2D part before the scene.
  Render::device.End2D();
  Render::device.EndScene();
}

void GLDeviceTest::ReadBack() {
  int width = 0, height = 0;
  ASSERT_TRUE(platform::ReadBackBufferPixels(Render::device._d3dDevice, _pixels, width, height));
  // At() counts on exactly this size: it reads (0, 0) from index 599 * 800 = 479200, the start of
  // the bottom row.
  ASSERT_EQ(width, 800);
  ASSERT_EQ(height, 600);
}

}  // namespace testsupport
