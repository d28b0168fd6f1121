// The recording render device with our generated bitmap fonts in a "fonts" folder of the current directory.
#pragma once

#include <string>

#include "BitmapFontMaker.h"
#include "core/ObjectSmartPointer.h"
#include "app/BitmapFont.h"
#include "support/FailureCapture.h"
#include "support/FontFolderFixture.h"

class RenderDeviceTextFixture : public FontFolderFixture {
 protected:
  // Writes fonts/<name>.png and .txt from our ASCII glyph patterns, whose image the tables of these
  // tests were written against; the device keeps every font it is given for the process's life, so
  // each test names its fonts apart.
  fontmaker::MadeFont WriteFont(const std::string& name, const fontmaker::FontStyle& style) {
    fontmaker::MadeFont made = fontmaker::MakeFont(style, fontmaker::AsciiCodes());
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
};
