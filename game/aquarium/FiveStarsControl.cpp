// FiveStarsControl: reading the rating and drawing the row of stars.
#include "game/aquarium/FiveStarsControl.h"

#include <algorithm>

#include "core/AssertionFailed.h"
#include "core/DataChecks.h"
#include "graphics/ResourceManager.h"

// Draws a fixed rating as a row of full and empty stars. The constructor reads the rating, held to
// 1 to 5, and works out the row's left offset once from the textures, so Draw only steps along the
// row.
FiveStarsControl::FiveStarsControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : MouseTransparentControl(parent, xe),
      _enabledStarsAmount(ReadAttribute(xe, "enabledStarsAmount", Between(1, 5))),
      _enabledStar(Core::resourceManager.GetTexture("hint_star_enabled").GetPointer()),
      _disabledStar(Core::resourceManager.GetTexture("hint_star_disabled").GetPointer()) {
  const int widest = std::max(_enabledStar->GetRectangle().width, _disabledStar->GetRectangle().width);
  // With a wider star of 30 pixels the row is 30 + 4 * 25 = 130 wide and starts 65 to the left.
  _offsetX = (widest + (STARS - 1) * STAR_STEP) / 2;
}

void FiveStarsControl::Draw() {
  const Point at = GetAbsolutePosition();
  for (int i = 0; i < STARS; ++i) {
    const UsingPointer<Texture>& star = i < _enabledStarsAmount ? _enabledStar : _disabledStar;
    star->Draw(at.x - _offsetX + i * STAR_STEP, at.y);
  }
}
