// StartupProgressControl: counting load-screen updates and clipping the bar's texture to their share.
#include "controls/StartupProgressControl.h"

#include <algorithm>

#include "app/RenderDevice.h"
#include "core/AssertionFailed.h"
#include "storage/PermanentVariable.h"

// Counts updates against a stored total and, when drawn, clips the texture to the share reached.
StartupProgressControl::StartupProgressControl(WeakObjectSmartPointer<Control> parent,
                                               WeakObjectSmartPointer<XmlElement> xe)
    : SingleTextureControl(parent, xe),
      _updateCount(0),
      _total(new PermanentVariableOrDef<Global, int>("Number of UpdateLoadScreen calls", 1)) {}

// The floor of 1 also keeps the division in Draw from having a zero divisor.
int StartupProgressControl::GetTotal() { return std::max(_total->GetValue(), 1); }

void StartupProgressControl::Update(float) {
  Assert(_updateCount >= 0);
  ++_updateCount;
  Assert(_updateCount > 0);
  // Further updates leave the bar full: with a total of 40, the 41st puts the count back to 40.
  _updateCount = std::min(_updateCount, GetTotal());
}

void StartupProgressControl::Draw() {
  const Rect texture = GetTextureRectangle();
  // Multiplying first keeps the fraction: 10 of 40 updates on a 200 pixel texture give 2000 / 40 =
  // 50, while 10 / 40 alone would be 0.
  const int width = _updateCount * texture.width / GetTotal();
  if (width > 0) {
    const Point at = GetAbsolutePosition();
    Render::device.PushClipRect(Rect(at.x, at.y, width, texture.height), CLIP_ALL);
    DrawTexture();
    Render::device.PopClipRect();
  }
}
