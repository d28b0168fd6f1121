// The shared set-up of the image loader tests: buffers, a temporary data folder, a fresh pair flag.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/ImageLoader.h"
#include "core/AssertionFailed.h"
#include "core/DataFolder.h"
#include "support/DeviceTestSupport.h"
#include "support/RunFolder.h"
#include "support/TempFolder.h"

class ImageLoaderTestBase : public ::testing::Test {
 protected:
  // A byte no decoder writes by chance, so that stale or stray pixels show.
  static constexpr BYTE STALE = 0xCD;

  void SetUp() override {
    testsupport::MakeImageBuffers();
    std::memset(imageBuffer, STALE, IMAGE_BUFFER_SIZE);
    Core::dataFolder = _folder.Path();
    ImageLoader::_jpegPairFirst = false;
  }
  void TearDown() override {
    Core::dataFolder = testsupport::RunFolder();
    ImageLoader::_jpegPairFirst = false;
  }

  std::string File(const std::string& name) const { return _folder.File(name); }

  // Loads inside a catch scope; returns the failure's message, or "" when the load succeeded.
  std::string TryLoad(const std::string& name, Image& image) {
    try {
      AssertionCatchScope scope;
      LoadImage(image, name);
      return "";
    } catch (const AssertionFailedException& e) {
      return e.Message().empty() ? "(empty message)" : e.Message();
    }
  }

  // The first count bytes of the shared image buffer.
  static std::vector<BYTE> Pixels(size_t count) { return std::vector<BYTE>(imageBuffer, imageBuffer + count); }

  std::string Log() const { return _folder.Read("log.htm"); }

  testsupport::TempFolder _folder;
};
