// The render device on the recording Direct3D object, with the storage loaded in a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Image.h"
#include "app/RenderDevice.h"
#include "platform/D3D8Recorder.h"
#include "support/DeviceTestSupport.h"

class RenderDeviceFixture : public testsupport::StorageFolderTest {
 protected:
  void SetUp() override {
    StorageFolderTest::SetUp();
    _log = std::make_shared<platform::D3DRecordLog>();
    std::shared_ptr<platform::D3DRecordLog> log = _log;
    _previousFactory = platform::SetDirect3DFactory(
        [log](UINT) { return platform::CreateRecordingDirect3D8(log); });
  }

  void TearDown() override {
    Render::device.Release();
    platform::SetDirect3DFactory(_previousFactory);
    StorageFolderTest::TearDown();
  }

  // Creates the global device windowed and forgets the calls that creation made.
  void CreateDevice() {
    Render::device.Create(FAKE_WINDOW, false);
    _log->Clear();
  }

  // The log lines written so far, as the text of the file.
  std::string LogText() const { return _folder.Read("log.htm"); }

  static size_t Occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
      ++count;
    }
    return count;
  }

  // The vertices of the last DrawPrimitiveUP.
  std::vector<DeviceVertex> LastQuad() const {
    const platform::D3DCall* draw = _log->Last("DrawPrimitiveUP");
    return draw == nullptr ? std::vector<DeviceVertex>() : draw->VerticesAs<DeviceVertex>();
  }

  static inline HWND const FAKE_WINDOW = reinterpret_cast<HWND>(0x10);

  std::shared_ptr<platform::D3DRecordLog> _log;
  platform::Direct3DFactory _previousFactory;
};
