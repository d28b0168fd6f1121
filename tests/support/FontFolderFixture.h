// The recording render device in a temporary current directory with a "fonts" folder, where the game
// reads its fonts from, and the sample font to copy there.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "app/BitmapFont.h"
#include "app/RenderDevice.h"
#include "core/CurrentDirectory.h"
#include "support/RenderDeviceFixture.h"
#include "support/TempFolder.h"

namespace testsupport {

// Hands "fonts/<name>" to the device unless it has a font of that name already: the device keeps
// every font it is given for the process's life.
inline void AddFontOnce(const std::string& name, int track) {
  if (!Render::device.DoesFontExist(name)) {
    ObjectSmartPointer<BitmapFont> font(new BitmapFont(name, track));
    Render::device.AddFont(font._object);
  }
}

}  // namespace testsupport

class FontFolderFixture : public RenderDeviceFixture {
 protected:
  void SetUp() override {
    RenderDeviceFixture::SetUp();
    _previousDirectory = CurrentDirectory();
    ASSERT_EQ(::mkdir(_folder.File("fonts").c_str(), 0755), 0);
    ASSERT_EQ(::chdir(_folder.Path().c_str()), 0);
    CreateDevice();
  }

  void TearDown() override {
    ASSERT_EQ(::chdir(_previousDirectory.c_str()), 0);
    RenderDeviceFixture::TearDown();
  }

  // Copies the sample font (data/fonts/boom) into the fonts folder under the given name.
  void CopySampleFont(const std::string& name) {
    for (const char* extension : {".png", ".txt"}) {
      std::string bytes = testsupport::ReadWholeFile(std::string(QUENBOR_SOURCE_DIR) + "/data/fonts/boom" + extension);
      ASSERT_FALSE(bytes.empty());
      _folder.Write("fonts/" + name + extension, bytes);
    }
  }

  std::string _previousDirectory;
};
