// The field's fonts on the device, as the sample lists give them: "boom" from the fonts folder, and the
// scores' font as its alias.
#pragma once

#include "app/RenderDevice.h"
#include "game/match3/FieldFonts.h"
#include "support/FontFolderFixture.h"

namespace match3test {

// The current directory's "fonts/boom" must be there (FontFolderFixture::CopySampleFont).
inline void AddFieldFontsOnce() {
  testsupport::AddFontOnce(fieldfonts::BOOM, 1);
  if (!Render::device.DoesFontExist(fieldfonts::SCORES)) {
    Render::device.AddFontAlias(fieldfonts::SCORES, fieldfonts::BOOM);
  }
}

}  // namespace match3test
