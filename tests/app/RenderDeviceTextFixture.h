// The recording render device with our generated bitmap fonts in a "fonts" folder of the current directory.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "BitmapFontMaker.h"
#include "core/CurrentDirectory.h"
#include "core/ObjectSmartPointer.h"
#include "app/BitmapFont.h"
#include "support/FailureCapture.h"
#include "support/RenderDeviceFixture.h"

class RenderDeviceTextFixture : public RenderDeviceFixture {
 protected:
  void SetUp() override {
    RenderDeviceFixture::SetUp();
    _previousDirectory = CurrentDirectory();
    // Fonts are read from "fonts\" below the current directory, as the game reads them.
    ASSERT_EQ(::mkdir(_folder.File("fonts").c_str(), 0755), 0);
    ASSERT_EQ(::chdir(_folder.Path().c_str()), 0);
    CreateDevice();
  }

  void TearDown() override {
    ASSERT_EQ(::chdir(_previousDirectory.c_str()), 0);
    RenderDeviceFixture::TearDown();
  }

  // Writes fonts/<name>.png and .txt from our glyph patterns; the device keeps every font it is
  // given for the process's life, so each test names its fonts apart.
  fontmaker::MadeFont WriteFont(const std::string& name, const fontmaker::FontStyle& style) {
    fontmaker::MadeFont made = fontmaker::MakeFont(style);
    std::string error;
    EXPECT_TRUE(fontmaker::WriteFontFiles(made, _folder.File("fonts/"), name, error)) << error;
    return made;
  }

  void WriteDescription(const std::string& name, const std::string& text) {
    _folder.Write("fonts/" + name + ".txt", text);
  }

  static ObjectSmartPointer<BitmapFont> LoadFont(const std::string& name, int track) {
    return ObjectSmartPointer<BitmapFont>(new BitmapFont(name, track));
  }

  // A unique font name for the running test.
  static std::string TestFontName(const std::string& suffix = "") {
    return std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + suffix;
  }

  std::string _previousDirectory;
};
